#include "scene/scene/register_scene_objects.h"

#include "scene/object/dg_obj_group.h"
#include "scene/scene/object_registry.h"

namespace kv {

void registerSceneObjects(TObjectRegistry& r)
{
    // A group shows no picture of its own: its members draw theirs.
    r.Add(TDGObjGroup::Kind, &CreateBlankObject<TDGObjGroup>, false, false);
}

}  // namespace kv
