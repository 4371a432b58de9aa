#include "script/interpreter/line_evaluate.h"

#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "script/formula/formula.h"
#include "script/functions/outside_text.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_item.h"
#include "script/variables/variable_list.h"

#include "script/macro/macro_commands.h"

#include <QDateTime>
#include <cmath>

namespace kv {
namespace {

// One operand's result before it is committed to the line's slots.
struct TOperand {
    TValueKind Kind = vkNone;
    double Value = 0;
    QString St;
    TDGObjBase* Obj = nullptr;
};

TOperand EvaluateOperand(const TFormula* formula, TMacroRun& run)
{
    TOperand result;
    if (formula)
        result.Kind = EvaluateFormula(run.Info(), *formula, result.Value, result.St, result.Obj);
    return result;
}

// A handle that names no living object reads as none already; most slots
// hold none, and emptying one costs more than asking.
[[gnu::always_inline]] inline void Drop(TDGObjRef& object)
{
    if (object)
        object.Reset();
}

[[gnu::always_inline]] inline void Commit(const TOperand& operand, double& number, QString& text,
                                          TDGObjRef& object, TScriptScene& scene)
{
    switch (operand.Kind) {
    case vkNumber:
    case vkBoolean:
        number = operand.Value;
        Drop(object);
        break;
    case vkText: text = operand.St; break;
    case vkObject:
        number = operand.Obj ? scene.ObjectIdentity(*operand.Obj) : 0;
        object = operand.Obj;
        break;
    default:
        number = operand.Value;
        text.clear();
        Drop(object);
        break;
    }
}

// A slot without an operand holds nothing.
[[gnu::always_inline]] inline void CommitSlot(const TFormula* formula, const TOperand& operand, double& number,
                                              QString& text, TDGObjRef& object, TScriptScene& scene)
{
    if (formula) {
        Commit(operand, number, text, object, scene);
        return;
    }
    number = 0;
    text.clear();
    Drop(object);
}

// The line's Name through its remembered lookup, in line where most
// lines look their variable up.
[[gnu::always_inline]] inline TVariableItem* LineVariable(TMacroRun& run, const TMacroItem& item)
{
    return item.NameLookup.Find(run.Variables, item.Name);
}

// The first operand's result into the line's first slot.
[[gnu::always_inline]] inline void CommitFirst(TMacroItem& item, TScriptScene& scene, const TOperand& first)
{
    CommitSlot(item.Formula1.get(), first, item.IPara1, item.SPara1, item.objPara1, scene);
    // Set makes variables of this kind; the sound commands tell a sound's
    // name from its index by it.
    item.FLastReturnType = first.Kind;
}

// A value into a variable, as its kind takes it: a Number variable given an
// object becomes an Object one.
[[gnu::always_inline]] inline void Store(TVariableItem& var, TScriptScene& scene, double value, const QString& st,
                                         TDGObjBase* obj)
{
    switch (var.VarType) {
    case vkNumber:
        var.Value = value;
        if (obj) {
            var.ObjValue = obj;
            var.VarType = vkObject;
        } else {
            Drop(var.ObjValue);
        }
        break;
    case vkText: var.StValue = st; break;
    case vkObject:
        var.ObjValue = obj;
        var.Value = obj ? scene.ObjectIdentity(*obj) : 0;
        break;
    default: break;
    }
}

// The "$" name of a "$v.Property" target.
QStringView VariablePart(const QString& name)
{
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QStringView(name) : QStringView(name).first(dot);
}

TDGObjBase* VariableObject(TMacroRun& run, QStringView name)
{
    const TVariableItem* var = FindVariable(run, name);
    return var && (var->VarType == vkNumber || var->VarType == vkObject) ? var->ObjValue.Get() : nullptr;
}

TDGObjBase* NamedTarget(TMacroItem& item, TMacroRun& run)
{
    switch (item.Fnc0) {
    case pnValue1:
    case pnValue2:
    case pnValue3: return run.Scene.GlobalObject[size_t(item.Fnc0 - pnValue1)].Get();
    case pnEventValue1:
    case pnEventValue2: return run.Scene.EventValues().Object.Get();
    case FncPlainVariable: return VariableObject(run, item.Name);
    default: break;
    }
    switch (item.objStyle0) {
    case osThis: return run.Obj();
    case osCurrent: return run.Scene.CurrentObj();
    case osVariable: return VariableObject(run, VariablePart(item.Name));
    default: return item.Obj0.Get();
    }
}

// An object that Bury removed is gone for scripts already, though it lives
// until the next action pass: commands on it do nothing.
TDGObjBase* ResolveTarget(TMacroItem& item, TMacroRun& run)
{
    TDGObjBase* obj = NamedTarget(item, run);
    return obj && !obj->WillDeleted() ? obj : nullptr;
}

}  // namespace

TLineTarget Evaluate(TMacroItem& item, TMacroRun& run)
{
    TLineTarget result;
    // Set and Random store into a plain variable by name; they need no object.
    const bool storesVariable =
        item.Fnc0 == FncPlainVariable && (item.Command == mcSet || item.Command == mcRandom);
    if (!storesVariable)
        result.Obj = ResolveTarget(item, run);
    const TOperand first = EvaluateOperand(item.Formula1.get(), run);
    const TOperand second = EvaluateOperand(item.Formula2.get(), run);
    if (!run.Alive())
        return {};
    CommitFirst(item, run.Scene, first);
    CommitSlot(item.Formula2.get(), second, item.IPara2, item.SPara2, item.objPara2, run.Scene);
    result.Kind1 = first.Kind;
    return result;
}

bool SetPlainVariable(TMacroItem& item, TMacroRun& run)
{
    Q_ASSERT(item.Command == mcSet && item.Fnc0 == FncPlainVariable && !item.Formula2);
    const TOperand first = EvaluateOperand(item.Formula1.get(), run);
    if (!item.FirstRunsNoScript() && !run.Alive())
        return false;
    // Only evaluating a line and copying one write its second slot, and a
    // line without a second operand never fills it: it stays empty as the
    // line was made, so the first slot alone is committed.
    if (first.Kind != vkNumber && first.Kind != vkBoolean) {
        CommitFirst(item, run.Scene, first);
        StoreSetVariable(item, run, nullptr);
        return true;
    }
    // A number, the most common Set of all, committed as CommitFirst
    // commits it and, into a Number variable that is there already, stored
    // as StoreSetVariable would store it.
    item.IPara1 = first.Value;
    Drop(item.objPara1);
    item.FLastReturnType = first.Kind;
    TVariableItem* var = LineVariable(run, item);
    if (!var || var->VarType != vkNumber) {
        StoreSetVariable(item, run, nullptr);
        return true;
    }
    var->Value = first.Value;
    Drop(var->ObjValue);
    var->Outside = false;
    return true;
}

void StoreSetVariable(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    const TValueKind kind = VarKindOfResult(item.FLastReturnType);
    // Only a text can carry outside text; a number or an object never
    // runs as script, so the formula is not walked for them.
    if (TVariableItem* var = SetVariable(run, item, kind, item.IPara1, item.SPara1, item.objPara1.Get()))
        var->Outside = kind == vkText && ReadsOutsideText(item.Formula1.get(), run.Info(target));
}

bool EvaluateFirst(TMacroItem& item, TMacroRun& run, TValueKind& kind)
{
    const TOperand first = EvaluateOperand(item.Formula1.get(), run);
    if (!item.FirstRunsNoScript() && !run.Alive())
        return false;
    Commit(first, item.IPara1, item.SPara1, item.objPara1, run.Scene);
    if (!item.Formula1)
        item.IPara1 = 0;
    kind = first.Kind;
    return true;
}

bool ConditionHolds(const TMacroItem& item, TValueKind kind)
{
    switch (kind) {
    case vkNone:
    case vkNumber:
    case vkBoolean: return item.IPara1 != 0;
    default: return true;
    }
}

TVariableItem* FindVariable(TMacroRun& run, QStringView name)
{
    return run.Variables.Find(name);
}

TVariableItem* FindVariable(TMacroRun& run, const TMacroItem& item)
{
    return LineVariable(run, item);
}

TVariableItem* SetVariable(TMacroRun& run, const TMacroItem& item, TValueKind create, double value,
                           const QString& st, TDGObjBase* obj)
{
    TVariableItem* var = LineVariable(run, item);
    if (!var) {
        if (create == vkNone)
            return nullptr;
        const QString& name = item.Name;
        const QString stored = name.startsWith(u'$') ? name : u'$' + name;
        var = run.Vars().AddVar(stored, create);
    }
    Store(*var, run.Scene, value, st, obj);
    return var;
}

int32_t GetSelectValue(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    TScriptScene& scene = run.Scene;
    switch (item.Fnc0) {
    case pnValue1:
    case pnValue2:
    case pnValue3: return scene.GlobalValue[size_t(item.Fnc0 - pnValue1)];
    case pnHour: return scene.CurrentDateTime().time().hour();
    case pnMinute: return scene.CurrentDateTime().time().minute();
    case pnSecond: return scene.CurrentDateTime().time().second();
    case pnMilisecond: return scene.CurrentDateTime().time().msec();
    case pnPositionX:
    case pnPositionY: return RoundHalfEven(std::abs(scene.SceneNumber(TPropertyNumber(item.Fnc0))));
    case pnEventValue1:
    case pnEventValue2:
    case pnCurrentX:
    case pnCurrentY:
    case pnThisIsSubScene:
    case pnEnableSizeX:
    case pnEnableSizeY:
    case pnIsPhone:
    case pnViewWidth:
    case pnViewHeight:
    case pnSceneWidth:
    case pnSceneHeight:
    case pnBoundLeft:
    case pnBoundTop:
    case pnBoundRight:
    case pnBoundBottom: return RoundHalfEven(scene.SceneNumber(TPropertyNumber(item.Fnc0)));
    case FncPlainVariable: {
        const TVariableItem* var = FindVariable(run, item);
        if (!var) {
            scene.MacroLog(QStringLiteral("Variable not found: ") + item.Name);
            return 0;
        }
        return var->VarType == vkNumber ? RoundHalfEven(var->Value) : 0;
    }
    default: break;
    }
    if (!target || item.Name.startsWith(u'@'))
        return 0;
    double value = 0;
    QString st;
    TDGObjBase* obj = nullptr;
    target->GetValue(item.Fnc0, value, st, obj);
    return RoundHalfEven(value);
}

}  // namespace kv
