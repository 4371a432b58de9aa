#pragma once

#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>

namespace kv {

class TDGDibContext;
class TPropTextIo;

// The picture object: one picture of the scene's picture table, optionally
// repeated side by side (or one under another) with a gap after each copy.
// With AutoDie it gives its picture back while it is out of view, so that a
// large scene keeps only the pictures it shows; it takes it again when it
// comes back. Four margins shrink the rectangle that counts for collisions.
//
// Its settings live in the property text only; the binary record holds
// nothing of its own.
class TDGObjDraw : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 1;

    TDGObjDraw();
    explicit TDGObjDraw(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // A picture object as source gives its copy settings too.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;

    bool AutoDie() const { return FAutoDie; }
    void SetAutoDie(bool value) { FAutoDie = value; }
    int16_t RepeatTime() const { return FRepeat; }
    // Below 1 becomes 1; one copy takes the picture's size, more the size of all copies.
    void SetRepeatTime(int16_t value);
    int32_t Spacing() const { return FRepSpace; }
    // The size follows at the next drawing.
    void SetSpacing(int32_t value) { FRepSpace = value; }
    // 0 runs the copies left to right, anything else top to bottom.
    int16_t Orientation() const { return FOrient; }
    void SetOrientation(int16_t value);
    // The size of all copies, each gap included; nothing without a picture.
    void UpdateRepeatSize();

    // Gives the picture back to the scene while AutoDie holds (not while designing).
    void ReleaseResource() override;
    // Out of view with AutoDie the picture is given back and nothing drawn;
    // without a picture the scene's entry is loaded again.
    void Draw(TDGDibContext& context) override;
    bool StampLook(TLookStamp& stamp) override;

    // The object rectangle less the four margins.
    TRectF CollidedRect() const override;
    // A solid pixel of any copy; the gaps between copies miss.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // The copies fill the whole object.
    TRectF SolidArea() const override { return FDib ? BoundsRect() : TRectF{}; }

protected:
    void KindProps(TPropTextIo& io) override;

private:
    // The hit test for a point in object coordinates.
    bool HitsAt(double x, double y) const;
    // One whole picture at (x, y), skipped when it lies off the context.
    void DrawOriginDib(TDGDibContext& context, float x, float y) const;

    bool FAutoDie = false;
    int16_t FRepeat = 0;
    int32_t FRepSpace = 0;
    int16_t FOrient = 0;
    int32_t FMarginLeft = 0;
    int32_t FMarginTop = 0;
    int32_t FMarginRight = 0;
    int32_t FMarginBottom = 0;
};

}  // namespace kv
