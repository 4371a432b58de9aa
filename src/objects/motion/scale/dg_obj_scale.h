#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// A picture that grows or shrinks by Increasement a tick between ScaleFrom
// and ScaleTo (either may be the larger) about its centre point. Found out
// of its range, it turns back (Return), starts again from ScaleFrom
// (Rebirth, with Random at a random place of its region), or, with
// neither, stops and runs OnEnd. The step may carry the scale past a bound
// by up to one step: the range is tested before each step.
//
// Its settings live in the property text only.
class TDGObjScale final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 13;

    TDGObjScale();
    explicit TDGObjScale(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;
    // The region scrolls with the object unless it is Locked.
    void ChangePosition(TPointF delta) override;
    void UpdateLocalRect() override;
    // On a pixel of the scaled picture that is not clear (flips aside).
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The turned and scaled picture may reach beyond the plain one.
    TRectF SolidArea() const override { return FDib ? DrawnArea() : TRectF{}; }

    float Scale() const { return FScale; }
    // Held to 0.01 .. 5, and with a step to the far bound ScaleTo.
    void SetScale(float value);

protected:
    void KindProps(TPropTextIo& io) override;
    // A new bound holds the scale to it.
    void KindPropChanged(uint16_t number) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    bool OutOfRange() const;
    // At a bound: back, again from the start, or the end.
    void RangeEnded();

    TPointF FCenterPos;
    float FScale = 0;
    float FMin = 0;
    float FMax = 0;
    bool FReturn = false;
    float FDs = 0;
    bool FRebirth = false;
    bool FRandom = false;
    TRectF FRegion;
};

}  // namespace kv
