#include "objects/motion/register_motion_objects.h"

#include "objects/motion/animation/dg_obj_animation.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/support/registered_kinds.h"

namespace kv::test {
namespace {

TEST(MotionObjects, TheRegisteredCodesAreTheListOfKinds)
{
    ExpectRegisteredKinds(&registerMotionObjects, {
        {12, &Makes<TDGObjSprite>, true},
        {59, &Makes<TDGObjAnimation>, false},
    });
}

}  // namespace
}  // namespace kv::test
