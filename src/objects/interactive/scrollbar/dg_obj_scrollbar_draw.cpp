// The scroll bar's drawn track and box, where its parts lie, and its drawing.
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/parts/drawn_picture.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/scene_services.h"

#include <QPainter>
#include <algorithm>

namespace kv {
namespace {

// The drawn box is never shorter than this along the track.
constexpr int32_t MinThumbSize = 50;

TRectF RectAt(float x, float y, float w, float h)
{
    return {x, y, x + w, y + h};
}

}  // namespace

// --- the drawn parts ---

void TDGObjScrollbar::DrawTrack()
{
    // The track is painted afresh from the current fields, so size, colour, style and orientation
    // must be stored before the call.
    FDibBk = DrawnPicture(FWidth, FHeight, true, "scroll bar track", [this](QPainter& p) {
        if (FSmallStyle) {
            p.fillRect(QRectF(0, 0, FWidth, FHeight), OpaqueColor(FColor));
            return;
        }
        // A bar four pixels thick along the middle, outlined a shade darker.
        const double w = FWidth, h = FHeight;
        // A vertical bar of 12 by 150 gets a strip from x 4 to 8 and y 4 to 146. At an odd width
        // both edges round the same way, so the strip stays four pixels thick: 13 gives 4.5 and
        // 8.5, rounded to 4 and 8.
        const QRectF bar = Vertical()
            ? QRectF(QPointF(RoundHalfEven(w / 2 - 2), 4), QPointF(RoundHalfEven(w / 2 + 2), RoundHalfEven(h - 4)))
            : QRectF(QPointF(4, RoundHalfEven(h / 2 - 2)),
                     QPointF(RoundHalfEven(w - 4), RoundHalfEven(h / 2 + 2)));
        p.fillRect(bar, OpaqueColor(FColor));
        QPen pen(ShadedColor(FColor, -25), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Half a pixel outwards puts the one-pixel pen just outside the fill: a strip from 4 to 8
        // is outlined over 3 to 4 and 8 to 9.
        p.drawRoundedRect(bar.adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
    });
}

void TDGObjScrollbar::ComputeThumb()
{
    // Long enough that the box moves one pixel per unit of position, when the track allows.
    const int64_t length = TrackLength();
    // The size comes to length minus maximum. A track of 300 with a maximum of 100 gives a box of
    // 200 and leaves 100 pixels for 100 units. A track of 120 gives 20, which is raised to 50, so
    // the box moves 0.7 pixels per unit. The sum is in 64 bits because a very negative maximum
    // would overflow 32.
    const int64_t size = length - 1 > FMax ? length - 1 - int64_t(FMax) + 1 : MinThumbSize;
    FThumbSize = int32_t(std::clamp<int64_t>(size, MinThumbSize, INT32_MAX));
    DrawThumb();
}

// Uses the length ComputeThumb stored, so a change of track length or maximum must go through
// ComputeThumb.
void TDGObjScrollbar::DrawThumb()
{
    const int32_t w = Vertical() ? FWidth : FThumbSize;
    const int32_t h = Vertical() ? FThumbSize : FHeight;
    FDibThumb = DrawnPicture(w, h, false, "scroll bar box", [this, w, h](QPainter& p) {
        // Without a range there is nothing to show the place of.
        if (FMax <= 0)
            return;
        // In the rounded style a box 12 wide shrinks to 8 and gets a radius of 4, which makes its
        // ends half circles.
        const double inset = FSmallStyle ? 0 : 2;
        const QRectF box = QRectF(0, 0, w, h).adjusted(inset, inset, -inset, -inset);
        const double radius = FSmallStyle ? 0 : (Vertical() ? box.width() : box.height()) / 2;
        p.setPen(QPen(OpaqueColor(FColor), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(OpaqueColor(FThumbColor));
        p.drawRoundedRect(box, radius, radius);
    });
}

// --- geometry ---

TPointF TDGObjScrollbar::AbsolutePoint(float x, float y) const
{
    // The result is relative to the bar's top left; add Fx and Fy before passing it to HitZone.
    return UnrotateObjPoint(x, y, *this, FCenterPos, FAngle);
}

float TDGObjScrollbar::ThumbOffset() const
{
    // A maximum below 1 stops here, ahead of the division.
    if (FMax < 1 || FPosition <= 1)
        return 0;
    // With a track of 150, a box of 50 and a maximum of 100, position 40 lies 40 pixels along. A
    // box as long as the track or longer is given one pixel of room, so the offset never turns
    // negative.
    float room = float(TrackLength() - FThumbSize);
    if (room <= 0)
        room = 1;
    return room / float(FMax) * FPosition;
}

TRectF TDGObjScrollbar::UpRect() const
{
    const TDibObject* up = Part(FUpID);
    if (!up)
        return {};
    const float w = float(up->FrameWidth()), h = float(up->FrameHeight());
    // The arrows lie outside the bar's own width and height. For a bar at y 100, an up arrow 16
    // high covers 84 to 100.
    return Vertical() ? RectAt(Fx, Fy - h, w, h) : RectAt(Fx - w, Fy, w, h);
}

TRectF TDGObjScrollbar::DownRect() const
{
    const TDibObject* down = Part(FDownID);
    if (!down)
        return {};
    const float w = float(down->FrameWidth()), h = float(down->FrameHeight());
    return Vertical() ? RectAt(Fx, Fy + float(FHeight), w, h) : RectAt(Fx + float(FWidth), Fy, w, h);
}

TRectF TDGObjScrollbar::BoxRect() const
{
    const float w = float(FWidth), h = float(FHeight);
    if (const TDibObject* box = Part(FBoxID)) {
        const float bw = float(box->FrameWidth()), bh = float(box->FrameHeight());
        if (Vertical()) {
            // A box 30 high on a track of 150 has 120 pixels to travel, so position 50 of 100 lies
            // at 60. A maximum of 0 would divide by zero.
            const float y = FMax > 0 ? (h - bh) / float(FMax) * FPosition : 0;
            // A box picture is centred across the track and may stick out: one 20 wide on a track
            // of 12 starts 4 pixels to the left.
            return RectAt(Fx + (w - bw) / 2, Fy + y, bw, bh);
        }
        const float x = FMax > 0 ? (w - bw) / float(FMax) * FPosition : 0;
        return RectAt(Fx + x, Fy + (h - bh) / 2, bw, bh);
    }
    const float offset = ThumbOffset(), size = float(FThumbSize);
    return Vertical() ? RectAt(Fx, Fy + offset, w, size) : RectAt(Fx + offset, Fy, size, h);
}

uint8_t TDGObjScrollbar::HitZone(TPointF p) const
{
    const TRectF box = BoxRect();
    const float right = Fx + float(FWidth), bottom = Fy + float(FHeight);
    // The stretches beside the box are cut from its current place. With the box at 40 to 90 on a
    // track of 150, before is 0 to 40 and after is 90 to 150.
    const TRectF before = Vertical() ? TRectF{Fx, Fy, right, box.Top} : TRectF{Fx, Fy, box.Left, bottom};
    const TRectF after = Vertical() ? TRectF{Fx, box.Bottom, right, bottom} : TRectF{box.Right, Fy, right, bottom};
    // The order decides when rectangles overlap: arrows first, then the track stretches, the box
    // last.
    if (UpRect().Contains(p.X, p.Y))
        return spUp;
    if (DownRect().Contains(p.X, p.Y))
        return spDown;
    if (before.Contains(p.X, p.Y))
        return spBefore;
    if (after.Contains(p.X, p.Y))
        return spAfter;
    return box.Contains(p.X, p.Y) ? spBox : spNone;
}

// --- drawing ---

void TDGObjScrollbar::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    QPainter* canvas = context.Canvas();
    if (!canvas)
        return;
    // The scene may have let go of the picture, so it is fetched again by its id when it is needed
    // for drawing.
    if (!FDib && FID >= 0 && FParent)
        FDib = FParent->Reload(FID);
    const double w = FWidth, h = FHeight;
    const double cx = w * FCenterPos.X, cy = h * FCenterPos.Y;
    // The parts are drawn in the bar's own coordinates, turned about its centre.
    canvas->save();
    // Qt applies the leftmost transform first: the centre moves to the origin, the bar turns, then
    // it moves to its place on the scene. This replaces the canvas's transform, which restore
    // brings back.
    canvas->setWorldTransform(QTransform::fromTranslate(-cx, -cy) * QTransform().rotate(FAngle) *
                              QTransform::fromTranslate(Fx + cx, Fy + cy));
    const float opacity = float(FTrans) / 100;
    // If the reload gave nothing, the drawn track is used when there is one.
    if (const TDibObject* track = FDib ? FDib : FDibBk.get())
        context.NormalDrawDib(track, QPointF(0, 0), QPointF(0, 0), QSizeF(track->Width(), track->Height()),
                              opacity);
    const struct {
        int32_t Id;
        TRectF Rect;
        uint8_t Held;
    } parts[] = {{FUpID, UpRect(), spUp}, {FDownID, DownRect(), spDown}, {FBoxID, BoxRect(), spBox}};
    for (const auto& part : parts) {
        const TDibObject* picture = Part(part.Id);
        // The rectangles are in scene coordinates and the transform already adds Fx and Fy, so
        // they are taken off here. A held part shows frame 1, otherwise frame 0.
        if (picture && !picture->IsEmpty())
            context.NormalDrawFrame(picture, QPointF(part.Rect.Left - Fx, part.Rect.Top - Fy),
                                    FPressed == part.Held ? 1 : 0, opacity);
    }
    if (!Part(FBoxID) && FDibThumb) {
        const TRectF box = parts[2].Rect;
        context.NormalDrawDib(FDibThumb.get(), QPointF(box.Left - Fx, box.Top - Fy), QPointF(0, 0),
                              QSizeF(FDibThumb->Width(), FDibThumb->Height()), 1);
    }
    canvas->restore();
}

}  // namespace kv
