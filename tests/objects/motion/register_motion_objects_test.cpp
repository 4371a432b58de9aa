/*
 * Holds the kind codes that registerMotionObjects hands out against a table written by hand, each
 * code paired with the class expected for it. TMotionScene passes the same function to its
 * harness, so the scenes of the other motion tests rest on this registration too.
 */
#include "objects/motion/register_motion_objects.h"

#include "objects/motion/animation/dg_obj_animation.h"
#include "objects/motion/background/dg_obj_background.h"
#include "objects/motion/bright/dg_obj_bright.h"
#include "objects/motion/distort/dg_obj_distort.h"
#include "objects/motion/float/dg_obj_float.h"
#include "objects/motion/marker/dg_obj_marker.h"
#include "objects/motion/merge/dg_obj_merge.h"
#include "objects/motion/particle/dg_obj_particle.h"
#include "objects/motion/rotate/dg_obj_rotate.h"
#include "objects/motion/run_scale/dg_obj_run_scale.h"
#include "objects/motion/run_scroll/dg_obj_run_scroll.h"
#include "objects/motion/scale/dg_obj_scale.h"
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"
#include "objects/motion/skew/dg_obj_skew.h"
#include "objects/motion/sprite/dg_obj_sprite.h"
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"
#include "objects/motion/squares/dg_obj_squares.h"
#include "objects/motion/stars/dg_obj_stars.h"
#include "objects/support/registered_kinds.h"

namespace kv::test {
namespace {

// The codes stand as plain numbers and not as each class's Kind constant, so a constant that
// changes does not carry the expectation along with it. A kind added, dropped or renumbered on
// purpose needs its row here changed as well.
TEST(MotionObjects, TheRegisteredCodesAreTheListOfKinds)
{
    // Rows go by rising code, and the codes have gaps: 13 is followed by 19. Mind the paired
    // kinds, where the order is easy to swap: 6 is TDGObjDistortY and 7 TDGObjDistortX.
    ExpectRegisteredKinds(&registerMotionObjects,
                          {
                              {0, &Makes<TDGObjBackground>, false}, {2, &Makes<TDGObjFloat>, true},
                              {6, &Makes<TDGObjDistortY>, true},    {7, &Makes<TDGObjDistortX>, true},
                              {8, &Makes<TDGObjRotate>, true},      {9, &Makes<TDGObjScaleRotate>, true},
                              {10, &Makes<TDGObjRunHorz>, true},    {11, &Makes<TDGObjRunVert>, true},
                              {12, &Makes<TDGObjSprite>, true},     {13, &Makes<TDGObjScale>, true},
                              {19, &Makes<TDGObjBright>, true},     {20, &Makes<TDGObjRunScale>, true},
                              {21, &Makes<TDGObjMerge>, true},      {22, &Makes<TDGObjStars>, false},
                              {24, &Makes<TDGObjSquares>, false},   {26, &Makes<TDGObjSpriteEx>, true},
                              {28, &Makes<TDGObjMarker>, false},    {32, &Makes<TDGObjParticle>, false},
                              {41, &Makes<TDGObjSkew>, true},       {59, &Makes<TDGObjAnimation>, false},
                          });
}

}  // namespace
}  // namespace kv::test
