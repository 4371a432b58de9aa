#pragma once

#include "scene/object/dg_obj_base.h"
#include "script/functions/function_call.h"

#include <cstdint>

namespace kv {

class TDGObjectManager;
class TDGScene;
class TDibObject;

// What the functions that act on the running scene take from their calls.
// A host that stands in for a scene file has no scene objects either: there
// every object argument reads as none.

// The scene file of the call; null where a host stands in for one.
TDGScene* SceneOf(const TFunctionCall& call);
// The handle table of the call's scene; null without a scene file.
TDGObjectManager* HandlesOf(const TFunctionCall& call);
// The scene object an argument holds; null for another kind or no scene file.
TDGObjBase* SceneObject(const TFunctionCall& call, const TArgument& a);
// The object of an argument when its kind code is `kind`, as the capability
// its hook answers; null otherwise.
template <typename T>
T* KindOf(const TFunctionCall& call, const TArgument& a, uint8_t kind, T* (TDGObjBase::*hook)())
{
    TDGObjBase* obj = SceneObject(call, a);
    return obj && obj->Style() == kind ? (obj->*hook)() : nullptr;
}
// A number rounded for a service that takes an integer.
int32_t Whole(const TArgument& a);
// A script-held picture by handle (kind 2); null for another handle or kind.
TDibObject* PictureArg(const TFunctionCall& call, const TArgument& a);

// Kind codes of the object kinds that the functions reach by their hooks.
enum : uint8_t {
    KindCharacter = 29,
    KindLabel = 30,
    KindTracker = 34,
    KindDatabase = 38,
    KindListBox = 39,
    KindPathMover = 42,
    KindDataTable = 43,
    KindSoundPlayer = 45,
    KindExerciseHolder = 56,
};

}  // namespace kv
