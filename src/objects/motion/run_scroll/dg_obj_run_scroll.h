#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TPropTextIo;

// An endless scroll of the object's picture through the object's window:
// the source offset into the picture advances by the step every tick and
// wraps, and the part of the window past the picture's end is filled from
// its start (clouds, a landscape, a conveyor). The object itself stays
// where it is. The run kinds along X (TDGObjRunHorz) and along Y
// (TDGObjRunVert) share everything but the axis and a few quirks of the
// stored files that each keeps; the side across the scroll keeps the size
// the picture gave it.
//
// The step lives in the property text only; the binary record holds
// nothing of its own.
class TDGObjRunScroll : public TDGObjBase {
public:
    // The source offset along the scroll, with its fraction.
    float ExactOffset() const { return FOrg; }

    void Create() override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    // The picture gives both sides; writers change only the scroll's side.
    void ChangeDibObject(TDibObject* picture) override;
    void ChangeWidth(int32_t value) override;
    void ChangeHeight(int32_t value) override;
    void SetSize(int32_t width, int32_t height) override;

    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;
    // The window, left and top inclusive; no transparency test.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The whole box, whatever its text shows there.
    TRectF SolidArea() const override { return BoundsRect(); }

protected:
    TDGObjRunScroll(TBlankObject blank, bool vertical) : TDGObjBase(blank), FVertical(vertical) {}

    // The step, its one setting: a clone's scroll starts again from offset 0.
    void KindProps(TPropTextIo& io) override;

private:
    const bool FVertical;
    float FDelta = 0;
    // The exact offset; the base's origin on the axis holds it rounded.
    float FOrg = 0;
};

// Scrolls along X by DX (fractions kept), the picture running left for a
// positive step.
class TDGObjRunHorz final : public TDGObjRunScroll {
public:
    static constexpr uint8_t Kind = 10;

    TDGObjRunHorz();
    explicit TDGObjRunHorz(TBlankObject blank) : TDGObjRunScroll(blank, false) {}
};

// Scrolls along Y by DY, which a script sets to whole pixels.
class TDGObjRunVert final : public TDGObjRunScroll {
public:
    static constexpr uint8_t Kind = 11;

    TDGObjRunVert();
    explicit TDGObjRunVert(TBlankObject blank) : TDGObjRunScroll(blank, true) {}
};

}  // namespace kv
