/*
 * Binds one parsed script line to a scene and writes it back as script text. The parser fills
 * Command, Name and the parameter texts; Analyze derives the target object, property number,
 * procedure and formulas from them, looking names up through FParent, which must be set first.
 * Decode reads just the command and the texts, so it works on a line that was never bound. A line
 * may be analyzed again, for instance after CopyFrom or for another scene.
 */
#include "script/macro/macro_item.h"

#include "graphics/text/case_fold.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "script/formula/formula.h"
#include "script/formula/formula_parser.h"
#include "script/formula/runs_no_script.h"
#include "script/functions/script_text.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_scene.h"
#include "script/macro/macro_text_format.h"
#include "script/procedures/procedure_list.h"

namespace kv {
namespace {

QStringView Trim(QStringView text)
{
    return TrimmedView(text, true, true);
}

}  // namespace

TMacroItem::TMacroItem() = default;
TMacroItem::~TMacroItem() = default;

// Formula1 and Formula2 are owned by their line, so Analyze compiles them anew from the copied
// parameter texts. Until then Obj0 and FProc still refer to what the source line was bound to.
void TMacroItem::CopyFrom(const TMacroItem& source)
{
    FOriginName = source.FOriginName;
    FProc = source.FProc;
    Command = source.Command;
    Name = source.Name;
    NameLookup = {};
    Parameter1 = source.Parameter1;
    Parameter2 = source.Parameter2;
    Obj0 = source.Obj0;
    StObj0 = source.StObj0;
    objStyle0 = source.objStyle0;
    Fnc0 = source.Fnc0;
    SPara1 = source.SPara1;
    SPara2 = source.SPara2;
    IPara1 = source.IPara1;
    IPara2 = source.IPara2;
    objPara1 = source.objPara1;
    objPara2 = source.objPara2;
    Fieldname = source.Fieldname;
    Comment = source.Comment;
}

std::unique_ptr<TFormula> TMacroItem::Compile(const QString& text) const
{
    if (text.isEmpty())
        return nullptr;
    std::unique_ptr<TFormula> formula = ParseFormula(text);
    formula->Prepare(FParent);
    return formula;
}

void TMacroItem::Analyze(TDGObjBase* obj)
{
    // Cleared before any return, because CURRENT, "$" and "@" targets never set Obj0: a line
    // analyzed again would otherwise keep the object of its former binding.
    Obj0.Reset();
    FFirstRunsNoScript = false;
    // Without a scene a Log line counts as not debugged. A skipped line returns below before its
    // operand is compiled.
    FSkipped = Command == mcLog && !(FParent && FParent->Debugging());
    // Nothing here needs a scene: a comment is plain text, and the first parameter of a
    // declaration is the name of a kind, not an expression.
    if (FSkipped || Command == mcComment || Name.startsWith(QStringLiteral("//")) || Command == mcVar ||
        Command == mcGlobal || Command == mcAppVar)
        return;
    if (Command == mcDo || Command == mcDoThread) {
        FProc = FParent ? FParent->ProcList().GetProc(Name) : nullptr;
        // The arguments are compiled as one call, whose argument holders the
        // procedure call binds to the declared parameters.
        const bool arguments = FProc && !Trim(Parameter1).isEmpty();
        // "Do Add 1, 2" has the Name "Add" and the Parameter1 "1, 2", so the text compiled is
        // "Proc(1, 2)". An unknown procedure gets no formula, whatever its arguments.
        Formula1 = arguments ? Compile(QStringLiteral("Proc(") + Parameter1 + u')') : nullptr;
        Formula2.reset();
        return;
    }
    // A Case line's operand is a literal list of numbers, never evaluated.
    Formula1 = Command == mcCase ? nullptr : Compile(Parameter1);
    FFirstRunsNoScript = Formula1 && RunsNoScript(*Formula1);
    Formula2 = Compile(Parameter2);
    if (Command == mcLog)
        return;
    // The parser leaves Name empty for the target NULL and for commands without a target, such as
    // If.
    if (Name.isEmpty()) {
        Fnc0 = 0;
        return;
    }
    // The first dot divides the designator: "Btn.Left" gives the object "Btn" and the part "Left".
    const qsizetype dot = Name.indexOf(u'.');
    const QStringView part = dot < 0 ? QStringView() : Trim(QStringView(Name).sliced(dot + 1));
    // "$v" alone is the variable itself and gets FncPlainVariable; "$v.Left" gets the number of
    // Left. Obj0 stays empty in both cases, since no object is looked up here.
    if (Name.startsWith(u'$')) {
        objStyle0 = osVariable;
        if (dot < 0)
            Fnc0 = FncPlainVariable;
        else
            ResolveProperty(part);
    } else if (Name.startsWith(u'@')) {
        // The name is looked up whole, with its "@", and no object is resolved for it.
        Fnc0 = uint16_t(GetPropIndex(Name));
    } else if (dot < 0) {
        ResolveObject(Name, obj);
        Fnc0 = 0;
    } else {
        ResolveObject(Trim(QStringView(Name).first(dot)), obj);
        ResolveProperty(part);
    }
}

// THIS and CURRENT are tested before the scene is asked, so an object of either name cannot be
// reached by it. CURRENT leaves Obj0 empty, as does a name the scene does not know.
void TMacroItem::ResolveObject(QStringView name, TDGObjBase* obj)
{
    if (SameAsciiCaseBlind(name, u"THIS")) {
        objStyle0 = osThis;
        Obj0 = obj;
    } else if (SameAsciiCaseBlind(name, u"CURRENT")) {
        objStyle0 = osCurrent;
    } else {
        objStyle0 = osNamed;
        Obj0 = FParent ? FParent->GetObjectName(name) : nullptr;
    }
}

void TMacroItem::ResolveProperty(QStringView part)
{
    // "Obj.$Price" stores "Price" in Fieldname, and Fnc0 then says that the target is a field and
    // not a numbered property.
    if (part.startsWith(u'$')) {
        Fieldname = part.sliced(1).toString();
        Fnc0 = pnODFField;
    } else if (!part.isEmpty()) {
        Fnc0 = uint16_t(GetPropIndex(part));
    }
}

QString TMacroItem::Decode() const
{
    if (Command == mcComment)
        return Name;
    const QString keyword = MacroCommandName(Command);
    const QString p1 = FormatMacroParam(Parameter1);
    const QString p2 = FormatMacroParam(Parameter2);
    const QString space = QStringLiteral(" ");
    QString text;
    switch (Command) {
    case mcIf:
    case mcWhile:
    case mcLoadScene:
    case mcLoadSubScene:
    case mcUntil:
    case mcCase:
    case mcLog: text = keyword + space + p1; break;
    case mcEndIf:
    case mcEndFor:
    case mcEndWhile:
    case mcBreak:
    case mcElse:
    case mcEndSelect:
    case mcCaseElse:
    case mcShowCursor:
    case mcHideCursor:
    case mcClearSubScene:
    case mcRepeat:
    case mcScenePause:
    case mcSceneResume:
    case mcInvalidate:
    case mcProcessLoop: text = keyword; break;
    case mcFor: text = keyword + space + Name + QStringLiteral(" = ") + p1 + QStringLiteral(" to ") + p2; break;
    // Both ways of writing an assignment come out alike: "Set $x 5" is written back as "$x := 5".
    case mcSet: text = FOriginName + QStringLiteral(" := ") + p1 + space + p2; break;
    case mcSelect:
    case mcFreeData:
    case mcFreeArray: text = keyword + space + Name; break;
    case mcVar:
    case mcGlobal:
    case mcAppVar:
    case mcDo:
    case mcDoThread: text = keyword + space + Name + space + p1; break;
    default:
        // NULL has to be written out for an empty target, or the parser would take the first
        // operand for the target when it reads the line again.
        text = keyword + space + (Name.isEmpty() ? QStringLiteral("NULL") : Name) + space + p1;
        if (!Parameter2.isEmpty())
            text += QStringLiteral(", ") + p2;
        break;
    }
    // Trimming drops the spaces left by empty operands. Comment is added afterwards because it
    // brings its own leading space: "Show Btn " and " //x" give "Show Btn //x".
    return Trim(text).toString() + Comment;
}

}  // namespace kv
