#pragma once

#include "scene/object/dg_obj_base.h"
#include "scene/object/scene_services.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"
#include "script/procedures/procedure_info.h"
#include "script/procedures/procedure_list.h"
#include "script/variables/variable_list.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kv::test {

// A playing scene of a few plain objects, as running scripts see it. Its
// clock moves on by ClockStep at every look, so a script that never ends
// meets its budget without the test waiting.
class TTestScriptScene final : public TScriptScene {
public:
    std::vector<std::unique_ptr<TDGObjBase>> objects;
    TProcedureList procs;
    TVariableList globals, appVars;
    TSceneEventValues events;
    TDGObjRef current;
    QStringList log;
    bool debugging = true;
    float graphX = 0, graphY = 0;  // the pen
    int64_t clock = 0, ClockStep = 0;
    std::function<void()> onProcessLoop;
    std::unique_ptr<TScriptMacroList> mainProc;
    TScriptMacroEngine engine{this};

    TDGObjBase& Add(const QString& name)
    {
        objects.push_back(std::make_unique<TDGObjBase>());
        objects.back()->SetObjName(name);
        objects.back()->ChangeVisible(true);
        return *objects.back();
    }
    TDGObjBase& Obj(const QString& name) { return *GetObjectName(name); }
    // The object freed at once, as an action pass frees it.
    void Free(const QString& name)
    {
        std::erase_if(objects, [&](const auto& o) { return o->ObjName() == name; });
    }
    // A script compiled and bound for obj; fails the test when it does not compile.
    std::unique_ptr<TScriptMacroList> Compile(const QString& text, TDGObjBase* obj = nullptr)
    {
        std::unique_ptr<TScriptMacroList> list = engine.Parse(text, true);
        if (list)
            list->Analyze(this, obj);
        return list;
    }
    // A procedure declared by header with a body, bound as the scene binds
    // its procedures when it starts playing: after the header, so that the
    // body may call its own procedure.
    void AddProc(const QString& header, const QString& body)
    {
        TProcedureInfo* proc = procs.AddProcedure(header);
        proc->piMacro = Compile(body);
    }

    TProcedureList& ProcList() override { return procs; }
    bool Debugging() const override { return debugging; }
    TDGObjBase* GetObjectName(QStringView name) override
    {
        for (auto& o : objects) {
            if (TDGObjBase::SameName(o->ObjName(), name))
                return o.get();
        }
        return nullptr;
    }
    TValueKind GetPropertyValue(TDGObjBase& o, int number, double& value, QString& st, TDGObjBase*& obj) override
    {
        return TValueKind(o.GetValue(uint16_t(number), value, st, obj));
    }
    double ObjectIdentity(const TDGObjBase& o) override { return o.ObjectNumber(); }
    TDGObjBase* CurrentObj() override { return current.Get(); }
    TValueKind GetODFFieldInfo(TDGObjBase*, const QString&, double&, QString&) override { return vkNone; }
    double SceneStateNumber(TPropertyNumber number) override
    {
        switch (number) {
        case pnEventValue1: return events.Value1;
        case pnEventValue2: return events.Value2;
        case pnCurrentX: return graphX;
        case pnCurrentY: return graphY;
        default: return 0;
        }
    }
    QString SceneText(TPropertyNumber) override { return events.String; }
    QDateTime CurrentDateTime() override { return {}; }
    const QLocale& Locale() override { return locale; }
    double Random() override { return 0.5; }

    bool Playing() const override { return true; }
    bool Designing() const override { return false; }
    TSceneEventValues& EventValues() override { return events; }
    void SetCurrentObj(TDGObjBase* obj) override { current = obj; }
    void SetSceneNumber(TPropertyNumber number, double value) override
    {
        switch (number) {
        case pnEventValue1: events.Value1 = value; return;
        case pnEventValue2: events.Value2 = value; return;
        case pnCurrentX: graphX = float(value); return;
        case pnCurrentY: graphY = float(value); return;
        default: return;
        }
    }
    void SetSceneText(TPropertyNumber, const QString& text) override { events.String = text; }
    void SetODFFieldInfo(TDGObjBase*, const QString&, double, const QString&) override {}
    TVariableList& GlobalVarList() override { return globals; }
    TVariableList* AppVarList() override { return &appVars; }
    void DeleteThis(TDGObjBase* obj) override { obj->MarkForDeletion(); }
    void NewFrom(TDGObjBase*) override {}
    void SetFocus(TDGObjBase*) override {}
    TDibObject* GetDib(int) override { return nullptr; }
    void ProcessLoop() override
    {
        if (onProcessLoop)
            onProcessLoop();
    }
    TMacroList* MainProcScript() override { return mainProc.get(); }
    QString SceneName() const override { return QStringLiteral("lesson.scn"); }
    void LogLine(const QString& line) override { log << line; }
    int64_t ElapsedMs() override { return clock += ClockStep; }

private:
    QLocale locale = QLocale::c();
};

// A variable as the tests compare it: a number in decimal, a text as it
// stands, an object as "obj:" and its name; "-" when there is none.
inline QString Shown(const TVariableList& vars, const QString& name)
{
    const TVariableItem* var = vars.GetVar(name);
    if (!var)
        return QStringLiteral("-");
    switch (var->VarType) {
    case vkText: return var->StValue;
    case vkObject: return QStringLiteral("obj:") + (var->ObjValue ? var->ObjValue->ObjName() : QString());
    default: return QString::number(var->Value);
    }
}

}  // namespace kv::test
