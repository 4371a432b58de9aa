/*
 * Carries out one script line whose operands already lie in the item's slots, where Evaluate
 * commits them. ExecuteCommand deals with assignments and the commands of the run itself, then
 * offers the line to the target object through ObjectCommand, and last to the command families,
 * stopping at the first that claims it. Set and Random choose their destination by the item's
 * Fnc0: a global value, a scene property, a function result, a variable or a property of the
 * target. Scripts started from here run before the command returns, so they may change or free
 * objects it still uses.
 */
#include "script/interpreter/line_command.h"

#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "script/functions/outside_text.h"
#include "script/interpreter/commands/command_families.h"
#include "script/interpreter/commands/host_event_commands.h"
#include "script/interpreter/commands/sound_commands.h"
#include "script/interpreter/commands/task_commands.h"
#include "script/interpreter/event_variables.h"
#include "script/interpreter/line_evaluate.h"
#include "script/interpreter/macro_execute.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"
#include "script/variables/variable_item.h"
#include "script/variables/variable_list.h"

namespace kv {
namespace {

// Stores the first operand where Fnc0 points. Number, text and object are separate slots, and each
// destination takes the ones it can hold.
void SetTarget(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    TScriptScene& scene = run.Scene;
    switch (item.Fnc0) {
    case pnValue1:
    case pnValue2:
    case pnValue3: {
        // The property number gives the array index, so pnValue1 to pnValue3 must stay
        // consecutive: pnValue1 is index 0, pnValue3 index 2.
        const size_t i = size_t(item.Fnc0 - pnValue1);
        scene.GlobalValue[i] = RoundHalfEven(item.IPara1);
        // Evaluate empties objPara1 for a number, so setting a global to a number also clears the
        // object it held.
        scene.GlobalObject[i] = item.objPara1.Get();
        return;
    }
    case pnEventValue1:
    case pnEventValue2:
    case pnCurrentX:
    case pnCurrentY: scene.SetSceneNumber(TPropertyNumber(item.Fnc0), RoundHalfEven(item.IPara1)); return;
    case pnEventString:
    case pnDataPath:
    case pnScenePath: scene.SetSceneText(TPropertyNumber(item.Fnc0), item.SPara1); return;
    case pnODFField:
        scene.SetODFFieldInfo(target, item.Fieldname, RoundHalfEven(item.IPara1), item.SPara1);
        return;
    case pnResult:
        // A DoThread run has no frame: the top one belongs to another call.
        if (TUserFunctionResultInfo* frame = run.Threaded ? nullptr : scene.UserFunctionResultList().Top()) {
            // All three parts are written, whatever kind the result has. The frame is the function
            // call's own record, so a later Result line in the same call overwrites this one.
            frame->ufValue = item.IPara1;
            frame->ufStValue = item.SPara1;
            frame->ufObjValue = item.objPara1.Get();
        } else {
            scene.MacroLog(QStringLiteral("Error Result"));
        }
        return;
    // The variable is found by the line's name. The target serves only for working out whether the
    // stored text comes from outside.
    case FncPlainVariable: StoreSetVariable(item, run, target); return;
    default:
        // The other "@" values are read-only.
        if (target && !item.Name.startsWith(u'@'))
            target->SetValue(item.Fnc0, item.IPara1, item.SPara1, item.objPara1.Get());
        return;
    }
}

// Puts a random whole number between the two operands into the place Fnc0 names. With 10 and 20
// and a draw of 0.37 it is 10 + 4 = 14, the 3.7 being rounded; with 20 and 10 it is 20 - 4 = 16.
void RandomTarget(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    const double low = RoundHalfEven(item.IPara1);
    const double value = low + RoundHalfEven((item.IPara2 - item.IPara1) * run.Scene.Random());
    switch (item.Fnc0) {
    case pnValue1:
    case pnValue2:
    // Only the number changes; unlike Set, Random leaves the global's object alone.
    case pnValue3: run.Scene.GlobalValue[size_t(item.Fnc0 - pnValue1)] = RoundHalfEven(value); return;
    case pnEventValue1:
    case pnEventValue2: run.Scene.SetSceneNumber(TPropertyNumber(item.Fnc0), value); return;
    // The kind vkNone keeps SetVariable from creating a variable: Random fills one that exists and
    // otherwise does nothing.
    case FncPlainVariable: SetVariable(run, item, vkNone, value, item.SPara1, nullptr); return;
    default:
        if (target && !item.Name.startsWith(u'@'))
            target->SetValue(item.Fnc0, value, QString(), nullptr);
        return;
    }
}

// The Call commands run the target's script for the calling run's object:
// THIS stays what it was.
void CallScript(TMacroList* script, TMacroRun& run, uint8_t style)
{
    if (script)
        script->Execute(run.Obj(), style);
}

// The event style a Call command stands for. ObjectCommand uses it both to pick the target's
// script and to run it. CallOnUser has no case of its own and takes the default, so a new Call
// command needs one here.
uint8_t CallStyle(uint16_t command)
{
    switch (command) {
    case mcCallProc: return msProc;
    case mcCallOnClick: return msClick;
    case mcCallOnAction: return msAction;
    case mcCallMouseDown: return msMouseDown;
    case mcCallMouseUp: return msMouseUp;
    case mcCallDrop: return msDrop;
    case mcCallOnMove: return msMove;
    case mcCallOnEnd: return msEnd;
    case mcCallOnCollide: return msCollide;
    case mcCallOnSoundEnd: return msSoundEnd;
    default: return msUser;
    }
}

// The commands that act on the target object itself; false for any other.
bool ObjectCommand(TMacroItem& item, TMacroRun& run, TDGObjBase& t)
{
    const bool on = item.IPara1 != 0;
    switch (item.Command) {
    // The state is tested first, so showing a visible object does not go through ChangeVisible and
    // what follows from it. Hide, Active and Deactive do the same.
    case mcShow:
        if (!t.Visible())
            t.ChangeVisible(true);
        return true;
    case mcHide:
        if (t.Visible())
            t.ChangeVisible(false);
        return true;
    case mcSwapVisible: t.ChangeVisible(!t.Visible()); return true;
    case mcActive:
        if (!t.Active())
            t.ChangeActive(true);
        return true;
    case mcDeactive:
        if (t.Active())
            t.ChangeActive(false);
        return true;
    case mcSwapActive: t.ChangeActive(!t.Active()); return true;
    case mcDie: t.Die(); return true;
    case mcShowAndActive: {
        const TDGObjRef held(&t);
        if (!t.Visible())
            t.ChangeVisible(true);
        // Showing runs the object's OnShow script, which may free it.
        if (TDGObjBase* still = held.Get())
            still->ChangeActive(true);
        return true;
    }
    case mcSetXPos: t.SetXPos(float(item.IPara1)); return true;
    case mcSetYPos: t.SetYPos(float(item.IPara1)); return true;
    case mcSetDib: {
        const int32_t id = RoundHalfEven(item.IPara1);
        t.AssignDib(id, run.Scene.GetDib(id));
        return true;
    }
    case mcMakeFloat:
    case mcSwapFloat: {
        // MakeFloat takes the state from its operand, SwapFloat turns the present one round and
        // ignores the operand.
        const bool floats = item.Command == mcMakeFloat ? on : !t.FloatWhenClick();
        t.SetFloatWhenClick(floats);
        // An object that floats when clicked has to receive clicks, so switching this on also ends
        // ignoring them. Switching it off leaves that setting as it is.
        if (floats)
            t.ChangeIgnoreClick(false);
        return true;
    }
    case mcEnableEndEvent: t.EnableEndEvent = on; return true;
    case mcEnableOnClick: t.EnableClickEvent = on; return true;
    case mcEnableCollide: t.EnableCollideEvent = on; return true;
    case mcSwapCollide: t.SetCollision(!t.Collision()); return true;
    case mcBury: run.Scene.DeleteThis(&t); return true;
    case mcNewFrom:
        // While the scene is being designed no copy is made, yet the command counts as done and no
        // family is asked.
        if (!run.Scene.Designing())
            run.Scene.NewFrom(&t);
        return true;
    case mcFloat: t.Float(); return true;
    case mcTurnAnimation: t.TurnAnimation(item.SPara1, item.IPara2 != 0); return true;
    case mcPathFrom: t.PathFrom(item.objPara1.Get(), item.IPara2 != 0); return true;
    case mcCallProc:
    case mcCallOnClick:
    case mcCallOnAction:
    case mcCallMouseDown:
    case mcCallMouseUp:
    case mcCallDrop:
    case mcCallOnMove:
    case mcCallOnEnd:
    case mcCallOnCollide:
    case mcCallOnSoundEnd:
    case mcCallOnUser: {
        const uint8_t style = CallStyle(item.Command);
        // The script belongs to the target, but CallScript runs it for the calling run's object. A
        // null script is skipped there.
        CallScript(t.Macro(style), run, style);
        return true;
    }
    default: return false;
    }
}

}  // namespace

// The order matters: commands that work with a null target come first, then those that need an
// object, then the families.
void ExecuteCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    switch (item.Command) {
    case mcSet: SetTarget(item, run, target); return;
    case mcRandom: RandomTarget(item, run, target); return;
    case mcExecute:
        // The check walks the operand's formula, since SPara1 holds only the finished text and no
        // longer shows where it came from. It has to stand before ExecuteMacroText, which runs
        // that text as script.
        if (ReadsOutsideText(item.Formula1.get(), run.Info(target))) {
            run.Scene.MacroLog(QStringLiteral("Execute refused: its text comes from outside the scene's scripts"));
            return;
        }
        ExecuteMacroText(run.Scene, target, item.SPara1);
        return;
    case mcCallMainProc: CallScript(run.Scene.MainProcScript(), run, msSceneProc); return;
    case mcSetCurrent: run.Scene.SetCurrentObj(target); return;
    case mcSetFocus:
        // Without a target the command still has an effect: it sets the scene's focus to no
        // object.
        if (target)
            target->SetFocus();
        else
            run.Scene.SetFocus(nullptr);
        return;
    case mcLog:
        if (!item.Skipped())
            MacroLog(run.Scene, item.SPara1, item.IPara1);
        return;
    default: break;
    }
    // With a null target the object commands are not tried, and the line goes on to the families,
    // which receive the null.
    if (target && ObjectCommand(item, run, *target))
        return;
    // The first family to return true ends the search. These three claim their commands even where
    // the script has no scene file, while the order commands return false there and the search
    // goes on.
    if (ExecuteTaskCommand(item, run, target) || ExecuteHostEventCommand(item, run, target) ||
        ExecuteSoundCommand(item, run, target))
        return;
    if (ExecuteDrawingCommand(item, run, target) || ExecuteOrderCommand(item, run, target) ||
        ExecuteListCommand(item, run, target))
        return;
    // EndFor, Case, CaseElse and EndSelect met outside their scan do nothing.
}

}  // namespace kv
