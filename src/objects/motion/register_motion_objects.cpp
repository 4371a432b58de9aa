#include "objects/motion/register_motion_objects.h"

#include "objects/motion/animation/dg_obj_animation.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "scene/scene/object_registry.h"

namespace kv {

void registerMotionObjects(TObjectRegistry& r)
{
    // Read with their record's picture and draw a picture of the table.
    r.Add(TDGObjSprite::Kind, &TDGObjSprite::CreateBlank, true, true);
    // Animates another object's property and draws nothing.
    r.Add(TDGObjAnimation::Kind, &TDGObjAnimation::CreateBlank, false, false);
}

}  // namespace kv
