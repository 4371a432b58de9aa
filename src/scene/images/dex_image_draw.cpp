/*
 * Draws one picture of the list, chosen by index, either as a frame of the frame list or as an
 * equal slice of a strip. The public methods draw nothing without a drawable picture or for an
 * index outside 0 to FNum - 1. Flips and stretches are done by transforming the canvas between
 * save and restore, except in DrawOnContext, which passes the factors on to the context.
 */
#include "scene/images/dex_image.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "scene/images/picture_part.h"

#include <QPainter>

namespace kv {

namespace {

// Mirrors the canvas about the centre of rect along each axis whose flip is
// 0 or less, for one drawing between save and restore.
void MirrorAbout(QPainter& canvas, const QRectF& rect, float flipX, float flipY)
{
    // QPainter applies the last transform first, so a point is moved to the origin, flipped and
    // moved back: with the centre at 25, x = 10 becomes 40. Only the sign of a flip counts, not
    // its size.
    const QPointF centre = rect.center();
    canvas.translate(centre);
    canvas.scale(flipX <= 0 ? -1 : 1, flipY <= 0 ? -1 : 1);
    canvas.translate(-centre);
}

}  // namespace

QRectF TDEXImage::StripSource(int index) const
{
    // Width() is in units, so FScale brings it back to pixels: width 32 at FScale 2 puts picture 3
    // at x = 192, 64 wide.
    const double w = Width() * double(FScale);
    return QRectF(index * w, 0, w, Height() * double(FScale));
}

void TDEXImage::Draw(QPainter& canvas, float x, float y, int index, float opacity, float scale) const
{
    const TDibObject* dib = FBitmap.Drawable();
    if (!dib || index < 0 || index >= FNum)
        return;
    if (FBitmap.HasFrameList()) {
        // DrawFrame would show frame 0 for a bad index, so the range check has to come before this
        // call.
        FBitmap.DrawFrame(canvas, x, y, index, opacity, scale);
        return;
    }
    DrawPicturePart(canvas, *dib, StripSource(index),
                    QRectF(x * scale, y * scale, Width() * scale, Height() * scale), opacity);
}

void TDEXImage::DrawInRect(QPainter& canvas, const QRectF& rect, float opacity, int index, float flipX,
                           float flipY) const
{
    const TDibObject* dib = FBitmap.Drawable();
    if (!dib || index < 0 || index >= FNum)
        return;
    QRectF src = StripSource(index), dst = rect;
    if (FBitmap.HasFrameList()) {
        const TDexFrameItem* frame = dib->GetFrameInfo(index);
        if (!frame || frame->OriginSize.isEmpty())
            return;
        // A frame may cover only part of its OriginSize, and it is the whole origin box that is
        // fitted into rect. With an origin 100 wide and rect 50 wide, ex is 0.5 and an offset of
        // 20 moves the frame 10 to the right. The empty check above keeps these divisions from
        // dividing by zero.
        const double ex = rect.width() / frame->OriginSize.width();
        const double ey = rect.height() / frame->OriginSize.height();
        src = QRectF(frame->Position, frame->Size);
        dst = QRectF(rect.x() + frame->Offset.x() * ex, rect.y() + frame->Offset.y() * ey,
                     frame->Size.width() * ex, frame->Size.height() * ey);
    }
    canvas.save();
    // The mirror axis is the centre of rect, not of dst, so a frame's offset is mirrored too: in a
    // rect from 0 to 50, a frame at 10 to 30 ends up at 20 to 40.
    if (flipX <= 0 || flipY <= 0)
        MirrorAbout(canvas, rect, flipX, flipY);
    DrawPicturePart(canvas, *dib, src, dst, opacity / 100);
    canvas.restore();
}

void TDEXImage::DrawMergeEx(QPainter& canvas, float x, float y, float merge, float dx, float dy, int index) const
{
    if (!FBitmap.Drawable() || index < 0 || index >= FNum)
        return;
    const QPointF centre(x + Width() / 2.0, y + Height() / 2.0);
    canvas.save();
    canvas.translate(centre);
    canvas.scale(dx, dy);
    canvas.translate(-centre);
    // The scale of 1 keeps the picture on the centre computed above; dx and dy do all the
    // stretching.
    Draw(canvas, x, y, index, merge / 100, 1);
    canvas.restore();
}

void TDEXImage::DrawOnContext(TDGDibContext& context, float x, float y, uint16_t merge, float dx, float dy,
                              int index) const
{
    const TDibObject* dib = FBitmap.Drawable();
    if (!dib || index < 0 || index >= FNum)
        return;
    context.DrawDib(dib, QPointF(x, y), QPointF(index * Width(), 0), QSizeF(Width(), Height()), QPointF(dx, dy),
                    merge);
}

}  // namespace kv
