#include "objects/interactive/picture/dg_obj_draw.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "platform/rounding.h"
#include "scene/object/look_stamp.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// A size from a stored count and gap can pass the 32-bit range; it sticks at its end.
int32_t RepeatedSize(int32_t picture, int32_t gap, int16_t count)
{
    // Summed and multiplied in 64 bits before clamping. Every copy counts its gap, the last one
    // too: 3 copies of 100 with a gap of 10 give 330.
    return int32_t(std::clamp<int64_t>((int64_t(picture) + gap) * count, INT32_MIN, INT32_MAX));
}

}  // namespace

TDGObjDraw::TDGObjDraw() : TDGObjBase(BlankObject)
{
    TDGObjDraw::Create();
}

void TDGObjDraw::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FDibStyle = 0;
    FRepeat = 1;
}

void TDGObjDraw::KindProps(TPropTextIo& io)
{
    io.Bool({u"AutoDie", pnAutoDie}, FAutoDie);
    // A count of 0 or less read here is kept: it draws one plain picture.
    io.Int16({u"Repeat", pnRepeat}, FRepeat, 1);
    io.Int({u"Spacing", pnSpacing}, FRepSpace, 1);
    io.Int16({u"Orient", pnOrientation}, FOrient, 10);
    io.Int({u"MarginLeft", pnMarginLeft}, FMarginLeft, 0);
    io.Int({u"MarginTop", pnMarginTop}, FMarginTop, 0);
    io.Int({u"MarginRight", pnMarginRight}, FMarginRight, 0);
    io.Int({u"MarginBottom", pnMarginBottom}, FMarginBottom, 0);
}

void TDGObjDraw::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
}

// --- settings ---

void TDGObjDraw::SetRepeatTime(int16_t value)
{
    // Raised to at least 1 here, unlike a count read from text. Going back to 1 returns the object
    // to the bitmap's size, if a bitmap is loaded.
    FRepeat = std::max<int16_t>(value, 1);
    if (FRepeat > 1)
        UpdateRepeatSize();
    else if (FDib)
        SetSize(FDib->Width(), FDib->Height());
}

void TDGObjDraw::SetOrientation(int16_t value)
{
    FOrient = value;
    if (FRepeat > 1)
        UpdateRepeatSize();
}

void TDGObjDraw::UpdateRepeatSize()
{
    // The size derives from the bitmap, so without one it stays as it is until Draw has loaded it.
    if (!FDib)
        return;
    FRepeat = std::max<int16_t>(FRepeat, 1);
    // Orientation 0 lays the copies out across; any other value lays them downwards.
    if (FOrient == 0)
        SetSize(RepeatedSize(FDib->Width(), FRepSpace, FRepeat), FDib->Height());
    else
        SetSize(FDib->Width(), RepeatedSize(FDib->Height(), FRepSpace, FRepeat));
}

// --- properties by number ---

void TDGObjDraw::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The count and direction through their setters, which size the object.
    switch (number) {
    case pnRepeat: SetRepeatTime(RoundHalfEven<int16_t>(value)); break;
    case pnOrientation: SetOrientation(RoundHalfEven<int16_t>(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

// --- drawing ---

void TDGObjDraw::ReleaseResource()
{
    if (FAutoDie && FDib && FParent && !FParent->Designing())
        FParent->TryRemoveDib(FID, this);
}

void TDGObjDraw::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    if (FParent && !FParent->Designing() && FAutoDie) {
        const TRectF view{0, 0, float(FParent->ViewWidth()), float(FParent->ViewHeight())};
        // This test stands before the reload below, so an object out of view does not fetch its
        // bitmap again just to skip drawing it.
        if (!ObjRect().IntersectsWith(view)) {
            if (FDib)
                FParent->TryRemoveDib(FID, this);
            return;
        }
    }
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    // An origin past the last pixel leaves nothing to show: in a bitmap 100 wide, 99 still draws
    // and 100 does not.
    if (!FDib || FDib->IsEmpty() || FOriginY > FDib->Height() - 1 || FOriginX > FDib->Width() - 1)
        return;
    // A negative origin is corrected in the object itself, so the change outlasts this frame.
    FOriginX = std::max(FOriginX, 0);
    FOriginY = std::max(FOriginY, 0);
    if (FRepeat < 2) {
        // The stored size may shrink to the bitmap but not grow: on a bitmap 100 wide, a width of
        // 150 becomes 100 and 60 stays 60.
        FWidth = std::min(FWidth, FDib->Width());
        FHeight = std::min(FHeight, FDib->Height());
        DrawDibImage(context);
        return;
    }
    // Repeated here because a new gap, or settings read from text, have not resized the object
    // yet.
    UpdateRepeatSize();
    const bool across = FOrient == 0;
    // Kept in double so that large gaps and counts cannot overflow an integer. A bitmap of 100
    // with a gap of -20 puts copies at 0, 80 and 160, each drawn over the end of the one before.
    const double step = double(across ? FDib->Width() : FDib->Height()) + FRepSpace;
    for (int i = 0; i < FRepeat; ++i) {
        const double offset = step * i;
        DrawOriginDib(context, across ? float(Fx + offset) : Fx, across ? Fy : float(Fy + offset));
    }
}

bool TDGObjDraw::StampLook(TLookStamp& stamp)
{
    stamp.Mix(FAutoDie);
    stamp.Mix(FRepeat);
    stamp.Mix(FRepSpace);
    stamp.Mix(FOrient);
    return StampBaseLook(stamp);
}

void TDGObjDraw::DrawOriginDib(TDGDibContext& context, float x, float y) const
{
    const QRectF copy(x, y, FDib->Width(), FDib->Height());
    // Copies wholly outside the context are skipped, which matters with a count that may run into
    // the thousands.
    if (!copy.intersects(QRectF(0, 0, context.Width(), context.Height())))
        return;
    context.DrawDib(FDib, copy.topLeft(), QPointF(FOriginX, FOriginY), copy.size(), QPointF(FFlipX, FFlipY),
                    uint16_t(FTrans));
}

// --- hit tests ---

TRectF TDGObjDraw::CollidedRect() const
{
    // Margins cut inwards, and negative ones widen the rectangle. At x 10 with width 100, a left
    // margin of 5 and a right one of 20 give 15 to 90.
    const double right = double(Fx) + FWidth - FMarginRight, bottom = double(Fy) + FHeight - FMarginBottom;
    return {float(double(Fx) + FMarginLeft), float(double(Fy) + FMarginTop), float(right), float(bottom)};
}

bool TDGObjDraw::PtInObject(float x, float y)
{
    // Takes the same coordinates as the object's position and makes them relative to it; IsSolidAt
    // passes its point on as already relative.
    return HitsAt(double(x) - Fx, double(y) - Fy);
}

bool TDGObjDraw::IsSolidAt(float x, float y)
{
    return HitsAt(x, y);
}

bool TDGObjDraw::HitsAt(double x, double y) const
{
    // Written as a negated range so that a NaN coordinate also misses; the right and bottom edges
    // are outside.
    if (!FDib || !(x >= 0 && x < FWidth && y >= 0 && y < FHeight))
        return false;
    int32_t px = RoundHalfEven(x), py = RoundHalfEven(y);
    // A gap of minus the picture's side or less puts every copy where the
    // first one is (or before it): the point is tested against the first copy.
    if (FOrient == 0) {
        // Folds the point back onto the first copy: with a bitmap of 100 and a gap of 10, x 235
        // becomes 235 % 110 = 15. Remainders of 100 to 109 lie in the gap.
        const int64_t period = int64_t(FDib->Width()) + FRepSpace;
        if (period > 0)
            px = int32_t(px % period);
    } else {
        const int64_t period = int64_t(FDib->Height()) + FRepSpace;
        if (period > 0)
            py = int32_t(py % period);
    }
    return AlphaAt(float(px), float(py)) != 0;
}

}  // namespace kv
