// The picture operations that sample smoothly (rotation, scaling, shear) and
// the line distortions.
//
// Transforms are composed with points as row vectors, the first factor applied
// first, as QTransform multiplies.

#include "graphics/draw/dib_context.h"
#include "graphics/draw/gradient_mask.h"
#include "graphics/draw/sheared_picture.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"

#include <QPainter>
#include <QtMath>
#include <cmath>

namespace kv {

namespace {

constexpr bool Smooth = true;
// LineIndex wraps at this length, so the table handed to either line distortion must hold at least
// this many entries.
constexpr int LineTableLength = 2048;

QTransform T(double dx, double dy)
{
    return QTransform::fromTranslate(dx, dy);
}

QTransform S(double sx, double sy)
{
    return QTransform::fromScale(sx, sy);
}

// A factor of 1 leaves an axis alone and -1 mirrors it. The mirror is about the origin, so callers
// first move their pivot there.
QTransform S(QPointF flip)
{
    return S(flip.x(), flip.y());
}

// Clockwise on screen for a positive angle, since y grows downward; quarter
// turns are exact.
QTransform R(double degrees)
{
    return QTransform().rotate(degrees);
}

bool Drawable(const TDibObject* dib)
{
    return dib && !dib->IsEmpty();
}

// The result is not clamped: 100 gives 1.0 and 150 gives 1.5.
float Percent(int opacity)
{
    return opacity / 100.0f;
}

// Any delta, negative or huge, picks an entry inside the table.
int LineIndex(int delta, int i)
{
    // The sum is taken in 64 bits because a delta near the int limit plus i would overflow. A C++
    // remainder keeps the sign of the dividend, so delta -1 with i 0 gives -1, which the next line
    // turns into entry 2047.
    const int index = int((int64_t(delta) + i) % LineTableLength);
    return index < 0 ? index + LineTableLength : index;
}

}  // namespace

void TDGDibContext::DrawRotate(const TDibObject* dib, float x, float y, double angle, uint16_t opacity)
{
    DrawRotate(dib, x, y, QPointF(1, 1), QPointF(0.5, 0.5), angle, opacity);
}

void TDGDibContext::DrawRotate(const TDibObject* dib, float x, float y, QPointF flip, QPointF centerPos,
                               double angle, uint16_t opacity)
{
    if (!Drawable(dib))
        return;
    const int w = dib->Width(), h = dib->Height();
    // centerPos is a fraction of the picture's size, so (0.5, 0.5) is the middle and (0, 0) the
    // top-left corner.
    const double cx = centerPos.x() * w, cy = centerPos.y() * h;
    if (angle < 0)
        angle += 360;
    // The pivot goes to the origin, the mirror and the turn happen there, and the pivot then
    // returns to its place. A 100 by 50 picture at (10, 20) with a centred pivot has cx 50 and cy
    // 25, so the pivot lands at (60, 45) whatever the angle or flip.
    const QTransform m = T(-cx, -cy) * S(flip) * R(angle) * T(x + cx, y + cy);
    // One pixel less of the source than of the destination, as every rotated
    // picture has always been drawn.
    DrawImage(dib->Image(), QRectF(0, 0, w - 1, h - 1), QRectF(0, 0, w, h), m, Percent(opacity), Smooth);
}

void TDGDibContext::DrawScaleRotate(const TDibObject* dib, float x, float y, double sx, double sy, double angle,
                                    uint16_t opacity)
{
    DrawScaleRotate(dib, x, y, sx, sy, angle, QPointF(1, 1), QPointF(0.5, 0.5), opacity);
}

void TDGDibContext::DrawScaleRotate(const TDibObject* dib, float x, float y, double sx, double sy, double angle,
                                    QPointF flip, QPointF center, uint16_t opacity)
{
    if (!Drawable(dib))
        return;
    const int w = dib->Width(), h = dib->Height();
    // The scale goes into the destination rectangle, not the matrix, so it acts before the mirror
    // and the turn, along the picture's own axes.
    const double sw = w * sx, sh = h * sy;
    const QTransform turn = S(flip) * R(angle);
    // The pivot stays where it lies in the unscaled picture.
    const QTransform m(turn.m11(), turn.m12(), turn.m21(), turn.m22(), x + center.x() * w, y + center.y() * h);
    // The rectangle is laid out around the pivot as origin. With w 100, sx 2, x 10 and a centred
    // pivot it runs from -100 to 100 and the matrix moves it by 60, so without a turn the picture
    // spans -40 to 160.
    DrawImage(dib->Image(), QRectF(0, 0, w, h), QRectF(-center.x() * sw, -center.y() * sh, sw, sh), m,
              Percent(opacity), Smooth);
}

void TDGDibContext::DrawFrameRotate(const TDibObject* dib, int frameIdx, float x, float y, float angle,
                                    QPointF center, uint16_t opacity, QPointF flip)
{
    DrawFrameScaleRotate(dib, frameIdx, x, y, 1, 1, angle, center, opacity, flip);
}

void TDGDibContext::DrawFrameScaleRotate(const TDibObject* dib, int frameIdx, float x, float y, float sx, float sy,
                                         float angle, QPointF center, uint16_t opacity, QPointF flip)
{
    // A picture without frames draws nothing here, whereas DrawFrame falls back to the whole
    // picture.
    if (!Drawable(dib) || dib->FrameCount() == 0)
        return;
    const TDexFrameItem* frame = dib->GetFrameInfo(frameIdx);
    if (!frame)
        return;
    // The pivot lies in the untrimmed box; the trimmed pixels keep their place
    // in it. Negative angles turn as they are.
    const double cx = frame->OriginSize.width() * center.x(), cy = frame->OriginSize.height() * center.y();
    // The scale follows the turn, so it stretches along the axes of the screen, unlike in
    // DrawScaleRotate. After a quarter turn sx stretches what was the frame's height. Swapping the
    // two factors changes the result whenever sx and sy differ and the angle is not a multiple of
    // a half turn.
    const QTransform m =
        T(frame->Offset.x() - cx, frame->Offset.y() - cy) * S(flip) * R(angle) * S(sx, sy) * T(x + cx, y + cy);
    const QSize size = frame->Size;
    DrawImage(dib->Image(), QRectF(frame->Position, QSizeF(size.width() - 1, size.height() - 1)),
              QRectF(0, 0, size.width(), size.height()), m, Percent(opacity), Smooth);
}

void TDGDibContext::DrawScale(const TDibObject* dib, float x, float y, float sx, float sy, uint16_t opacity,
                              QPointF centerPos, QPointF flip)
{
    if (!Drawable(dib))
        return;
    const int w = dib->Width(), h = dib->Height();
    const double sw = w * sx, sh = h * sy;
    // The point at fraction centerPos stays where it lies in the unscaled picture. With w 100, sx
    // 2, x 10 and a centre of 0.5 the left edge is 10 + 50 - 100 = -40 and the width 200, so the
    // middle remains at 60.
    const QRectF dst(x + centerPos.x() * w - centerPos.x() * sw, y + centerPos.y() * h - centerPos.y() * sh, sw,
                     sh);
    const QPointF mid = dst.center();
    // The mirror is about the middle of the scaled rectangle, not about centerPos, so flipping
    // never moves the area covered.
    const QTransform m = T(-mid.x(), -mid.y()) * S(flip) * T(mid.x(), mid.y());
    DrawImage(dib->Image(), QRectF(0, 0, w - 1, h - 1), dst, m, Percent(opacity), Smooth);
    // The mirror is for this draw only: what follows finds the identity.
    QPainter* canvas = Drawing();
    if (canvas && !canvas->transform().isIdentity())
        ResetMatrix(*canvas);
}

void TDGDibContext::DrawSkew(const TDibObject* dib, QPointF pt, QPointF orgPt, QSizeF shearAngle, uint16_t opacity)
{
    if (!Drawable(dib))
        return;
    // Only when both angles are exactly zero is the picture drawn plainly, with pt as its top-left
    // corner and orgPt unused. A shear on one axis alone still goes through the strips.
    if (shearAngle.width() == 0 && shearAngle.height() == 0) {
        DrawDib(dib, pt, QPointF(0, 0), QSizeF(dib->Width(), dib->Height()), QPointF(1, 1), opacity);
        return;
    }
    QPainter* canvas = Drawing();
    if (!canvas)
        return;
    ResetMatrix(*canvas);
    DrawStrips(dib->Image(), TShear::Of(pt, orgPt, shearAngle), Percent(opacity));
}

void TDGDibContext::DrawSkewMultiply(const QImage& image, QPointF pt, QPointF orgPt, QSizeF shearAngle,
                                     uint16_t opacity)
{
    if (image.isNull())
        return;
    if (shearAngle.width() == 0 && shearAngle.height() == 0) {
        const int w = image.width(), h = image.height();
        DrawImage(image, QRectF(0, 0, w - 1, h - 1), QRectF(0, 0, w, h), Percent(opacity), Smooth);
        return;
    }
    DrawStrips(image, TShear::Of(pt, orgPt, shearAngle), Percent(opacity));
}

// Bends a picture by cutting it into one-pixel columns and moving each up or down by its entry in
// the line table. Raising delta from frame to frame makes the wave travel, since it only shifts
// where reading starts.
void TDGDibContext::DrawOnLineX(const TDibObject* dib, float x, float y, QPoint flip, PLinePoint lines, int delta,
                                int rate, const TGradientMask* mask)
{
    QPainter* canvas = Drawing();
    if (!Drawable(dib) || !lines || !canvas)
        return;
    const int w = dib->Width(), h = dib->Height();
    // The mirror is about the picture's middle, halved in floating point so that an odd width of 5
    // turns about 2.5. Passing true composes this with the transform already on the canvas, while
    // DrawOnLineY replaces it.
    canvas->setTransform(T(-w / 2.0, -h / 2.0) * S(flip.x(), flip.y()) * T(x + w / 2.0, y + h / 2.0), true);
    const float base = Percent(rate);
    // Each column from one pixel less of its source than it spans: the
    // picture's last row never shows.
    TPictureStrips strips;
    strips.reserve(size_t(w));
    // A picture one pixel high would leave a source of no height, so it yields no strips.
    for (int i = 0; i < w && h > 1; ++i) {
        const int d = (*lines)[LineIndex(delta, i)];
        // The mask is read at the column's fraction of the width, which starts at 0 and stays
        // below 1: a width of 4 gives 0, 0.25, 0.5 and 0.75. It multiplies the rate, so a rate of
        // 80 under a mask value of 0.5 draws at 0.4.
        const float opacity = mask ? base * mask->GetValue(float(i) / w) : base;
        strips.push_back({QRectF(i, 0, 1, h - 1), QRectF(i, d, 1, h), opacity});
    }
    DrawPictureStrips(dib, strips);
}

// The same distortion turned on its side: one-pixel rows move left or right by their table
// entries, each losing the last source column. There is no mask, so one opacity serves the whole
// picture.
void TDGDibContext::DrawOnLineY(const TDibObject* dib, float x, float y, QPoint flip, PLinePoint lines, int delta,
                                int rate)
{
    QPainter* canvas = Drawing();
    if (!Drawable(dib) || !lines || !canvas)
        return;
    const int w = dib->Width(), h = dib->Height();
    canvas->setTransform(T(-w / 2.0, -h / 2.0) * S(flip.x(), flip.y()) * T(x + w / 2.0, y + h / 2.0));
    TPictureStrips strips;
    strips.reserve(size_t(h));
    for (int j = 0; j < h && w > 1; ++j)
        strips.push_back({QRectF(0, j, w - 1, 1), QRectF((*lines)[LineIndex(delta, j)], j, w, 1), Percent(rate)});
    DrawPictureStrips(dib, strips);
}

}  // namespace kv
