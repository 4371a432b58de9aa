/*
 * Fills the scene's object registry with the motion and effect kinds, one Add call for each class.
 * A row ties the class's Kind number to a function that makes a blank object of it. Only the
 * function's address is handed over, so no object is constructed here. The two flags that end a
 * row are both set for kinds that show a picture and both clear for the rest.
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
#include "scene/scene/object_registry.h"

namespace kv {

void registerMotionObjects(TObjectRegistry& r)
{
    // Read with their record's picture and draw a picture of the table.
    r.Add(TDGObjFloat::Kind, &CreateBlankObject<TDGObjFloat>, true, true);
    // The rotate object's TBlankObject constructor does not run its Create, so its turning step
    // and bounds begin at 0 there, not at the 5 and -5 to 5 of a default object.
    r.Add(TDGObjRotate::Kind, &CreateBlankObject<TDGObjRotate>, true, true);
    r.Add(TDGObjScaleRotate::Kind, &CreateBlankObject<TDGObjScaleRotate>, true, true);
    r.Add(TDGObjSprite::Kind, &CreateBlankObject<TDGObjSprite>, true, true);
    r.Add(TDGObjSpriteEx::Kind, &CreateBlankObject<TDGObjSpriteEx>, true, true);
    r.Add(TDGObjSkew::Kind, &CreateBlankObject<TDGObjSkew>, true, true);
    r.Add(TDGObjRunHorz::Kind, &CreateBlankObject<TDGObjRunHorz>, true, true);
    r.Add(TDGObjRunVert::Kind, &CreateBlankObject<TDGObjRunVert>, true, true);
    r.Add(TDGObjRunScale::Kind, &CreateBlankObject<TDGObjRunScale>, true, true);
    r.Add(TDGObjScale::Kind, &CreateBlankObject<TDGObjScale>, true, true);
    // Fetches its picture in every enabled tick as well as in drawing, hence both flags.
    r.Add(TDGObjMerge::Kind, &CreateBlankObject<TDGObjMerge>, true, true);
    r.Add(TDGObjBright::Kind, &CreateBlankObject<TDGObjBright>, true, true);
    r.Add(TDGObjDistortX::Kind, &CreateBlankObject<TDGObjDistortX>, true, true);
    r.Add(TDGObjDistortY::Kind, &CreateBlankObject<TDGObjDistortY>, true, true);
    // Animates another object's property and draws nothing.
    r.Add(TDGObjAnimation::Kind, &CreateBlankObject<TDGObjAnimation>, false, false);
    // Draw shapes of their own, or nothing.
    r.Add(TDGObjBackground::Kind, &CreateBlankObject<TDGObjBackground>, false, false);
    r.Add(TDGObjSquares::Kind, &CreateBlankObject<TDGObjSquares>, false, false);
    r.Add(TDGObjMarker::Kind, &CreateBlankObject<TDGObjMarker>, false, false);
    // The emitter's own Draw is empty: what appears are clones of other scene objects, drawn by
    // their own kinds, so it needs no picture.
    r.Add(TDGObjParticle::Kind, &CreateBlankObject<TDGObjParticle>, false, false);
    r.Add(TDGObjStars::Kind, &CreateBlankObject<TDGObjStars>, false, false);
}

}  // namespace kv
