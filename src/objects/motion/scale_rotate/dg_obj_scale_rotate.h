#pragma once

#include "objects/motion/rotate/turning.h"
#include "scene/movement/object_transform.h"
#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// A picture that turns about its centre as the rotate object does, grows
// and shrinks, and drifts. Each scale factor moves by its step between its
// origin (lower) value and its maximum: with Return it bounces between
// them, without it restarts at the other end and runs OnEnd. The drift
// bounces at the region's edges with Return and wraps round to the other
// side without it. A hit on another object only runs OnCollide. With
// TransChilds its children turn and scale with it and take its flip.
//
// The current angle and scale are not stored: a read or cloned object
// starts upright at its natural size. Older files held the scale settings
// in percent, so a stored one above 5 is read as a percentage.
class TDGObjScaleRotate : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 9;

    TDGObjScaleRotate();
    explicit TDGObjScaleRotate(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    // The turn and scale it stands at, which are not stored.
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- play ---
    // With TransChilds the children take their centres.
    void BeforePlay() override;
    // The turn, the scale steps, then a path step or a drift step.
    void Action(TDGDibContext& context) override;
    // The region scrolls with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;

    float Angle() const { return FTransform.FAngle; }
    TPointF GetCenterPos() const override { return FTransform.FCenterPos; }
    TPointF GetScale() const override { return {FTransform.FScaleX, FTransform.FScaleY}; }
    float GetAngle() const override { return FTransform.FAngle; }

    // --- picture ---
    void Draw(TDGDibContext& context) override;
    void UpdateLocalRect() override;
    // A pixel of the unturned, unscaled picture that is not clear.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    TRectF SolidArea() const override;

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // Both factors held to 0.01 .. 5, then the children, the rectangle and OnTransform.
    void SetScales(double x, double y);
    // One tick's step of both factors; true when one of them turned.
    bool StepScales();
    // One tick's drift, bouncing or wrapping at the region's edges.
    void DriftStep();

    TObjTransform FTransform;
    TTurning FTurning;
    float FOScaleX = 0;
    float FOScaleY = 0;
    float FMScaleX = 0;
    float FMScaleY = 0;
    float FDScaleX = 0;
    float FDScaleY = 0;
    float FDx = 0;
    float FDy = 0;
    TRectF FRegion;
    bool FReturn = false;
};

}  // namespace kv
