/*
 * Turns call arguments into scene objects, handles and integers, with null for what cannot be had.
 * The lookups go through SceneOf, so a call without a scene file gives null instead of reaching
 * for its object manager.
 */
#include "script/functions/scene_arguments.h"

#include "platform/rounding.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/formula_host.h"

namespace kv {

TDGScene* SceneOf(const TFunctionCall& call)
{
    return call.Scene().DGScene();
}

TDGObjectManager* HandlesOf(const TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    return scene ? &scene->ObjectManager() : nullptr;
}

TDGObjBase* SceneObject(const TFunctionCall& call, const TArgument& a)
{
    // The scene is asked for even though the argument already holds the object, so that no object
    // gets out where there is no scene file.
    return a.Kind == vkObject && SceneOf(call) ? a.Obj : nullptr;
}

int32_t Whole(const TArgument& a)
{
    return RoundHalfEven<int32_t>(a.Number());
}

TDibObject* PictureArg(const TFunctionCall& call, const TArgument& a)
{
    TDGObjectManager* handles = HandlesOf(call);
    return handles && a.IsNumber() ? handles->GetDib(Whole(a)) : nullptr;
}

}  // namespace kv
