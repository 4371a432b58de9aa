#pragma once

#include "scene/geometry/object_geometry.h"
#include "scene/geometry/rect_f.h"

namespace kv {

class TDGObjBase;
class TPropTextIo;

// How a kind turns and scales its picture about a centre, and the writers
// that scripts reach them by, the same for the sprites and the floating
// picture: the angle in degrees, clockwise; the centre as fractions of the
// object's size; plain scale factors. With FTransformChildren the object's
// children turn and scale with it (or, when they keep a transform of their
// own, move to where it carries them).
struct TObjTransform {
    // All 0 until the kind's Create sets its defaults.
    float FAngle = 0;
    TPointF FCenterPos;
    float FScaleX = 0;
    float FScaleY = 0;
    // Writing one factor writes the other too.
    bool FProportional = false;
    bool FTransformChildren = false;

    // The settings in the order the sprite and the floating picture store
    // them, with their property numbers: the angle, the two factors,
    // Proportional, TransChilds and the centre.
    void Props(TPropTextIo& io);

    // The children follow a new angle or scale; then the cached rectangle
    // and OnTransform.
    void Transformed(TDGObjBase& obj);
    // Nothing when it is the angle already.
    void SetAngle(TDGObjBase& obj, float value);
    // The factor stored as given (and the other one with FProportional), then Transformed.
    void ChangeScale(TDGObjBase& obj, bool x, float value);
    // Held to 0.01 .. 5; nothing when it is the factor already.
    void SetScale(TDGObjBase& obj, bool x, float value);
    // A centre's x (or y) stored as given; the children's centres follow;
    // the cached rectangle.
    void SetCenter(TDGObjBase& obj, bool x, float value);

    // The scene rectangle the turned and scaled object covers.
    TRectF Rect(const TDGObjBase& obj) const;
    // A scene point in the unturned, unscaled object.
    TPointF Untransform(const TDGObjBase& obj, float x, float y) const;

private:
    // The turn back of the angle last asked, kept while the angle stays:
    // collision scans ask for every pixel they cover.
    mutable TTurn FUnturn = TTurn::Of(0);
};

}  // namespace kv
