#include "objects/motion/register_motion_objects.h"

#include "objects/motion/animation/dg_obj_animation.h"
#include "objects/motion/float/dg_obj_float.h"
#include "objects/motion/rotate/dg_obj_rotate.h"
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"
#include "objects/motion/skew/dg_obj_skew.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"
#include "objects/support/registered_kinds.h"

namespace kv::test {
namespace {

TEST(MotionObjects, TheRegisteredCodesAreTheListOfKinds)
{
    ExpectRegisteredKinds(&registerMotionObjects, {
        {2, &Makes<TDGObjFloat>, true},
        {8, &Makes<TDGObjRotate>, true},
        {9, &Makes<TDGObjScaleRotate>, true},
        {12, &Makes<TDGObjSprite>, true},
        {26, &Makes<TDGObjSpriteEx>, true},
        {41, &Makes<TDGObjSkew>, true},
        {59, &Makes<TDGObjAnimation>, false},
    });
}

}  // namespace
}  // namespace kv::test
