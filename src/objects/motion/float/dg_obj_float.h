#pragma once

#include "scene/movement/object_transform.h"
#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A floating picture, or one frame of a picture's frame list (SourceFrame,
// from 1), turned and scaled about its centre, that drifts by (DX, DY)
// every Speed ticks inside its region. At the region's edges and at the
// objects it hits it reverses its drift (mirroring itself with Flip, on the
// axes EnableFlipX and EnableFlipY allow); after a hit on an object it
// glides clear of it in ten steps, with its collisions off until the glide
// stops, however it stops. With TransChilds its children turn and scale with
// it and take its flip. A scale of 0 hides it, stills it and makes it
// untouchable.
//
// Its settings live in the property text only; the binary record holds
// nothing of its own.
class TDGObjFloat : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 2;

    TDGObjFloat();
    explicit TDGObjFloat(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // The source's settings; the clone takes its first drift step at its
    // first tick and has no glide.
    void CopyFrom(const TDGObjBase& source) override;
    // Then the size of the source frame.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    // --- play ---
    // No glide; with TransChilds the children take their centres and the transform.
    void BeforePlay() override;
    // A glide step, or every Speed ticks a path or drift step.
    void Action(TDGDibContext& context) override;
    // Hidden, a glide stops.
    void ChangeVisible(bool value) override;
    // Reverses the drift on the axes hit; a hit object starts a glide clear of it.
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;
    // The region scrolls with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;
    bool Gliding() const { return FBouncing; }

    float Angle() const { return FTransform.FAngle; }
    TPointF GetCenterPos() const override { return FTransform.FCenterPos; }
    TPointF GetScale() const override { return {FTransform.FScaleX, FTransform.FScaleY}; }
    float GetAngle() const override { return FTransform.FAngle; }
    // Ignored when it is the frame already, negative, or beyond the picture's frames.
    void SetSourceFrame(int32_t value);

    // --- picture ---
    // Then the size of the source frame.
    void ChangeDibObject(TDibObject* picture) override;
    void Draw(TDGDibContext& context) override;
    void UpdateLocalRect() override;
    // On the shown frame; with AlphaSensitive a pixel that is not clear.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override;

protected:
    void KindProps(TPropTextIo& io) override;
    // A new DY also refreshes the cached rectangle.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    bool Shown() const { return FTransform.FScaleX != 0 && FTransform.FScaleY != 0; }
    // Width and height of the source frame, or of the whole picture.
    void SizeFromSourceFrame();
    // A tenth of the way to (x, y) a tick for ten ticks, collisions off.
    void StartGlide(float x, float y);
    void GlideStep();
    // Collisions as they were when the glide began.
    void StopGlide();
    // Back inside a region that has an area, by a drift step from the edge passed.
    void KeepInRegion();

    int32_t FSourceFrame = 0;
    float FDx = 0;
    float FDy = 0;
    TRectF FRegion;
    bool FFlip = false;
    bool FEnableFlipX = false;
    bool FEnableFlipY = false;
    int16_t FSpeed = 0;
    int16_t FCount = 0;
    TObjTransform FTransform;
    bool FEnableBouncing = false;
    bool FAlphaSensitive = false;
    // The glide: running, its step and the steps taken.
    bool FBouncing = false;
    TPointF FBouncingDis;
    uint16_t FBouncingCount = 0;
    bool FGlideCollision = false;
};

}  // namespace kv
