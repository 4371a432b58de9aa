#pragma once

#include "objects/motion/rotate/turning.h"
#include "scene/movement/object_transform.h"
#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A picture that turns about its centre by itself, DAngle degrees a tick,
// on and on or rocking between MinAngle and MaxAngle, and drifts by
// (DX, DY) a tick inside its region, bouncing at the region's edges and off
// the objects it hits: each bounce turns its rotation back a step as well.
// With TransChilds its children turn with it and take its flip.
//
// Its settings live in the property text only; the binary record holds
// nothing of its own.
class TDGObjRotate : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 8;

    TDGObjRotate();
    explicit TDGObjRotate(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    // --- play ---
    // With TransChilds the children take their centres and the rotation.
    void BeforePlay() override;
    // The turn, then a path step, a drift step or, standing, a collision test.
    void Action(TDGDibContext& context) override;
    // Any edge turns the rotation back a step; a bounce reverses the drift
    // on the axis hit (left and right first) and steps back once.
    void CollideAction(TDGObjBase* other, TCollideEdges edges) override;
    // The region scrolls with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;

    float Angle() const { return FTransform.FAngle; }
    // Nothing when it is the angle already, within single precision; no event.
    void SetAngle(float value);
    TPointF GetCenterPos() const override { return FTransform.FCenterPos; }
    float GetAngle() const override { return FTransform.FAngle; }

    // --- picture ---
    void Draw(TDGDibContext& context) override;
    void UpdateLocalRect() override;
    // A pixel of the unturned picture that is not clear.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    float FDx = 0;
    float FDy = 0;
    TRectF FRegion;
    // Its scale stays 1.
    TObjTransform FTransform;
    TTurning FTurning;
    bool FEnableBouncing = false;
};

}  // namespace kv
