/*
 * Works out where a picture, or one frame of its frame list, lands on the canvas and hands source
 * and destination rectangles to DrawPicturePart. Every drawing method gets its picture from
 * Drawable and draws nothing when that is null. Source rectangles are in picture pixels; dividing
 * by FScale turns pixels into units.
 */
#include "scene/images/dex_bitmap.h"

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "scene/images/picture_part.h"

namespace kv {

const TDibObject* TDEXBitmap::Drawable() const
{
    return FDib && !FDib->IsEmpty() ? FDib.get() : nullptr;
}

void TDEXBitmap::DrawFrame(QPainter& canvas, float x, float y, int index, float opacity, float scale) const
{
    const TDibObject* dib = Drawable();
    if (!dib)
        return;
    // A bad index falls back to frame 0 here, while DrawFrameAbsolute draws nothing for one.
    if (index < 0 || index >= FFrameCount)
        index = 0;
    const QRectF whole(0, 0, dib->Width(), dib->Height());
    if (!HasFrameList()) {
        DrawPicturePart(canvas, *dib, whole, QRectF(x * scale, y * scale, Width() * scale, Height() * scale),
                        opacity);
        return;
    }
    const TDexFrameItem* frame = dib->GetFrameInfo(index);
    if (!frame)
        return;
    // Frame values are in pixels and need k, but x and y are already in units and need only scale:
    // with scale 2 and FScale 4, an offset of 10 at x = 3 lands at 10 * 0.5 + 3 * 2 = 11.
    const double k = double(scale) / FScale;
    const QRectF dst(frame->Offset.x() * k + x * scale, frame->Offset.y() * k + y * scale, frame->Size.width() * k,
                     frame->Size.height() * k);
    DrawPicturePart(canvas, *dib, QRectF(frame->Position, frame->Size), dst, opacity);
}

void TDEXBitmap::DrawFrameAbsolute(QPainter& canvas, QPointF pt, int index, float opacity, float scale) const
{
    const TDibObject* dib = Drawable();
    if (!dib || !HasFrameList() || index < 0 || index >= FFrameCount)
        return;
    const TDexFrameItem* frame = dib->GetFrameInfo(index);
    if (!frame)
        return;
    // The point is scaled by k like the frame size, so it counts in picture pixels, and the
    // frame's Offset is not added.
    const double k = double(scale) / FScale;
    const QRectF dst(pt.x() * k, pt.y() * k, frame->Size.width() * k, frame->Size.height() * k);
    DrawPicturePart(canvas, *dib, QRectF(frame->Position, frame->Size), dst, opacity);
}

void TDEXBitmap::DrawMerge(QPainter& canvas, float x, float y, float merge) const
{
    if (const TDibObject* dib = Drawable())
        DrawPicturePart(canvas, *dib, QRectF(0, 0, dib->Width(), dib->Height()),
                        QRectF(x, y, dib->Width() / FScale, dib->Height() / FScale), merge / 100);
}

void TDEXBitmap::StretchDraw(QPainter& canvas, const QRectF& rect) const
{
    if (const TDibObject* dib = Drawable())
        DrawPicturePart(canvas, *dib, QRectF(0, 0, dib->Width(), dib->Height()), rect, 1);
}

}  // namespace kv
