/*
 * Carries out one drawing line through a single switch on its command, using operands already
 * evaluated into the item. Pictures are reached by handle through the scene's object manager, and
 * the rest goes straight to the scene.
 */
#include "platform/rounding.h"
#include "scene/handles/object_manager.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/commands/command_families.h"
#include "script/interpreter/commands/command_operands.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"

namespace kv {

bool ExecuteDrawingCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    TDGScene* scene = run.Scene.DGScene();
    if (!scene)
        return false;
    const float x = float(item.IPara1), y = float(item.IPara2);
    switch (item.Command) {
    case mcMoveTo: scene->MoveTo(target, x, y); break;
    case mcLineTo:
    case mcSmoothLineTo: scene->LineTo(target, x, y); break;
    case mcBarTo: scene->BarTo(target, x, y); break;
    // The colour is read from the double, not from x: a float would turn 16777217 into 16777216.
    case mcSetGraph: scene->SetGraphAttr(target, ColourOperand(item.IPara1), RoundHalfEven(item.IPara2)); break;
    case mcSetGraphOpacity: scene->SetGraphOpacity(RoundHalfEven<int16_t>(item.IPara1)); break;
    case mcDrawDib:
        // An unknown handle, 0 included, draws nothing, yet the line still counts as performed.
        if (TDibObject* dib = scene->ObjectManager().GetObjects<TDibObject>(TargetHandle(item, run)))
            scene->DrawDib(*dib, float(RoundHalfEven(item.IPara1)), float(RoundHalfEven(item.IPara2)));
        break;
    case mcFreeDib: scene->ObjectManager().FreeDib(TargetHandle(item, run)); break;
    case mcDrawDibItem: scene->DrawDibItem(RoundHalfEven(item.IPara1)); break;
    case mcReplaceDib: {
        // The picture table takes the picture over, so its handle goes: a
        // later FreeDib must not free what the table now shows.
        const int id = RoundHalfEven(item.IPara1);
        const int32_t handle = RoundHalfEven(item.IPara2);
        TDGObjectManager& held = scene->ObjectManager();
        // All is checked before TakeDib gives up the handle; otherwise a picture could leave the
        // manager with no table entry to receive it.
        if (handle != 0 && scene->GetDibEntry(id) && held.GetObjects<TDibObject>(handle))
            scene->ReplaceDibEntry(id, held.TakeDib(handle));
        break;
    }
    case mcDrawObject:
        if (TDGObjBase* other = item.objPara1.Get())
            scene->DrawObjectOn(target, other, item.IPara2 != 0);
        break;
    case mcInvalidate: scene->SetNeedDrawNow(); break;
    case mcShowCursor: scene->OnOffCursor(true); break;
    case mcHideCursor: scene->OnOffCursor(false); break;
    // Reached before anything in the scene was touched, so another family can still perform the
    // line.
    default: return false;
    }
    return true;
}

}  // namespace kv
