#include "platform/rounding.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/commands/command_families.h"
#include "script/interpreter/commands/command_operands.h"
#include "script/interpreter/macro_run.h"
#include "script/interpreter/script_scene.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"

namespace kv {
namespace {

// The z-order moves as the scene queues them: to the front, to the back,
// just above and just below another object.
enum TQueuedMove : uint8_t { omFront = 0, omBack = 1, omAbove = 2, omBelow = 3 };

// Moves wait for the next action pass: a script may run inside a pass that
// walks the very list being reordered.
void QueueMove(TDGScene& scene, TQueuedMove move, TDGObjBase* target, TDGObjBase* other)
{
    if (target)
        scene.PrepareMove(move, target, other);
}

}  // namespace

bool ExecuteOrderCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target)
{
    TDGScene* scene = run.Scene.DGScene();
    if (!scene)
        return false;
    const int32_t a = RoundHalfEven(item.IPara1), b = RoundHalfEven(item.IPara2);
    switch (item.Command) {
    case mcMoveFront: QueueMove(*scene, omFront, target, nullptr); break;
    case mcMoveBack: QueueMove(*scene, omBack, target, nullptr); break;
    case mcMoveAbove: QueueMove(*scene, omAbove, target, item.objPara1.Get()); break;
    case mcMoveBelow: QueueMove(*scene, omBelow, target, item.objPara1.Get()); break;
    case mcScroll: scene->Scroll(target, float(a), float(b)); break;
    case mcScrollTo: scene->ScrollTo(target, float(a), float(b)); break;
    case mcPlayFrames: scene->PlayFrames(target, a, b); break;
    case mcPlayFramesEx: scene->PlayFramesEx(target, a, b); break;
    case mcPathTo: scene->PathTo(target, float(item.IPara1), float(item.IPara2)); break;
    case mcFadeIn: scene->FadeIn(a, ColourOperand(item.IPara2)); break;
    case mcFadeOut: scene->FadeOut(a, ColourOperand(item.IPara2)); break;
    default: return false;
    }
    return true;
}

}  // namespace kv
