// The track bar's drawn track, pass fill and knob, and its drawing.
#include "objects/interactive/trackbar/dg_obj_track_bar.h"

#include "graphics/draw/dib_context.h"
#include "graphics/draw/hls_color.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/parts/drawn_picture.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"

#include <QPainter>
#include <algorithm>

namespace kv {

// --- the drawn parts ---

QRectF TDGObjTrackBar::TrackRect(double inset) const
{
    // The track is centred across the bar and runs its whole length. A horizontal bar 30 high with
    // FWaySize 10 gets a = 10 and a rectangle from y 10 to 19, so its thickness is one less than
    // FWaySize. The inset then shrinks all four sides.
    const double w = FWidth, h = FHeight, way = FWaySize;
    QRectF track;
    if (DrawnVertical()) {
        const double a = (w - way) / 2;
        track = QRectF(QPointF(a, 0), QPointF(a + way - 1, h));
    } else {
        const double a = (h - way) / 2;
        track = QRectF(QPointF(0, a), QPointF(w, a + way - 1));
    }
    return track.adjusted(inset, inset, -inset, -inset);
}

void TDGObjTrackBar::DrawTrack()
{
    DropTrack();
    FTrackDib = DrawnPicture(FWidth, FHeight, true, "track bar track", [this](QPainter& p) {
        const double radius = double(FWaySize) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(OpaqueColor(FColor));
        // The pen is centred on the outline, so half its width falls outside. Insetting by half
        // the border keeps the stroke within the track: a border of 4 gives an inset of 2, and the
        // stroke covers 0 to 4 from the edge.
        const QRectF track = TrackRect(double(FBorderSize) / 2);
        p.drawRoundedRect(track, radius, radius);
        if (FBorderSize > 0) {
            p.setPen(QPen(OpaqueColor(FBorderColor), FBorderSize));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(track, radius, radius);
        }
    });
    // FTrackDib owns the picture and FDib only borrows it, so FDib has to be set again whenever
    // FTrackDib is replaced.
    FDib = FTrackDib.get();
    if (FFillPass)
        DrawFill();
}

void TDGObjTrackBar::DrawFill()
{
    // The fill is inset by the full border, so it starts where the stroke ends. It is made at full
    // length and Draw cuts it at the box, so moving the box needs no new picture.
    FFillDib = DrawnPicture(FWidth, FHeight, false, "track bar pass fill", [this](QPainter& p) {
        const double radius = double(FWaySize) / 2;
        p.setPen(Qt::NoPen);
        p.setBrush(OpaqueColor(FPassColor));
        p.drawRoundedRect(TrackRect(FBorderSize), radius, radius);
    });
}

void TDGObjTrackBar::DrawAutoBox()
{
    // The knob is a square as wide as the bar is across: a horizontal bar of 200 by 30 gets a knob
    // of 30 by 30.
    const int32_t side = DrawnVertical() ? FWidth : FHeight;
    FAutoBoxDib = DrawnPicture(side, side, false, "track bar knob", [this, side](QPainter& p) {
        const TAlphaColor fill = ChangeLuminance(ColorToAlphaColor(FColor), -25);
        const QRectF circle(0, 0, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(fill));
        p.drawEllipse(circle);
        p.setBrush(Qt::NoBrush);
        // Two thin rings go over the disc: a half-transparent black one on the edge, then one in a
        // shade of the fill one unit further in. The order matters, as each is painted over what
        // is already there.
        p.setPen(QPen(QColor(0, 0, 0, 128), 1));
        p.drawEllipse(circle);
        p.setPen(QPen(QColor::fromRgba(ChangeLuminance(fill, -40)), 1));
        p.drawEllipse(circle.adjusted(1, 1, -1, -1));
    });
}

// --- drawing ---

void TDGObjTrackBar::Draw(TDGDibContext& context)
{
    if (!FEnabled)
        return;
    // A picture of the table that was let go while hidden is taken back.
    if (FID >= 0 && FParent && (!FDib || DrawnTrackInUse())) {
        // When Reload gives nothing, FDib stays as it was, so the code below still tests it for
        // null.
        if (TDibObject* picture = FParent->Reload(FID))
            ChangeDibObject(picture);
    }
    const QPointF at(Fx, Fy);
    const QPointF plain(1, 1);
    if (FDib && !FDib->IsEmpty())
        context.DrawFrame(FDib, at, 0, plain, uint16_t(FTrans));
    const int32_t bw = BoxWidth(), bh = BoxHeight();
    // The track up to the box's centre shows filled.
    if (DrawnTrackInUse() && FFillPass && FFillDib) {
        const double w = FFillDib->Width(), h = FFillDib->Height();
        if (HeldVertical()) {
            // A vertical bar fills from the box's centre down to the bottom. With the box at 40,
            // 20 high, and a picture 200 high, b is 50 and the lower 150 are drawn. Source and
            // target shift by the same b so the fill lies exactly over the track, and the clamp
            // keeps the height from going negative.
            const double b = std::clamp<double>(RoundHalfEven(double(FBoxPos.Y) + bh / 2), 0, h);
            context.DrawDib(FFillDib.get(), QPointF(Fx, Fy + b), QPointF(0, b), QSizeF(w, h - b), plain,
                            uint16_t(FTrans));
        } else {
            // A horizontal bar fills from the left: a box at 60 and 30 wide gives a width of 75.
            // Unlike the vertical cut, this one is not rounded.
            const double width = std::clamp<double>(double(FBoxPos.X) + bw / 2, 0, w);
            context.DrawDib(FFillDib.get(), at, QPointF(0, 0), QSizeF(width, h), plain, uint16_t(FTrans));
        }
    } else if (FDib && !DrawnTrackInUse() && FDib->FrameCount() > 1) {
        // A picture of the table with two frames: the second is the filled track.
        const int32_t w = FDib->FrameWidth(), h = FDib->FrameHeight();
        if (HeldVertical()) {
            // The position is rounded before the half height is added: 40.5 with a half height of
            // 5 gives 45, where rounding the sum would give 46. The horizontal case below rounds
            // the sum.
            const int32_t b = std::clamp(RoundHalfEven(FBoxPos.Y) + bh / 2, 0, h);
            context.DrawFrameEx(FDib, QPointF(Fx, Fy + float(b)), 1, QPoint(0, b), QSize(w, h - b), QPoint(1, 1),
                                uint16_t(FTrans));
        } else {
            const int32_t width = std::clamp(RoundHalfEven(double(FBoxPos.X) + bw / 2), 0, w);
            context.DrawFrameEx(FDib, at, 1, QPoint(0, 0), QSize(width, h), QPoint(1, 1), uint16_t(FTrans));
        }
    }
    // An inactive bar still shows its track and fill, but no box.
    const TDibObject* box = BoxDib();
    if (!FActive || !box)
        return;
    const QPointF boxAt(Fx + FBoxPos.X, Fy + FBoxPos.Y);
    // A box picture with several frames shows its second one during any press on the bar, also one
    // on the track beside the box. The box is drawn at a fixed 100, whereas the track follows
    // FTrans.
    if (box->FrameCount() < 2)
        context.DrawDib(box, float(boxAt.x()), float(boxAt.y()), 100);
    else
        context.DrawFrame(box, boxAt, FPressed != tpNone ? 1 : 0, plain, 100);
}

}  // namespace kv
