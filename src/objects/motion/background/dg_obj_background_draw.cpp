// The background's box and own canvas: kept, drawn each frame turned,
// scaled or skewed, and hit where they are drawn.
#include "objects/motion/background/dg_obj_background.h"

#include "graphics/draw/dib_context.h"
#include "graphics/image/dib_object.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/scene_services.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace kv {

const QImage* TDGObjBackground::CanvasImage() const
{
    return FCanvas ? FCanvas->Bitmap() : nullptr;
}

void TDGObjBackground::Prepare()
{
    // A box without area gets a one-pixel canvas if it has none, since the pen commands skip their
    // work while FCanvas is null. A canvas already there keeps its size and pixels, and nothing is
    // redrawn.
    if (FWidth <= 0 || FHeight <= 0) {
        if (!FCanvas)
            FCanvas = std::make_unique<TDGDibContext>(1, 1);
        return;
    }
    // Each side is capped on its own: a 5000 by 300 box gets a 4096 by 300 canvas.
    const int w = std::min(FWidth, MostCanvasSide), h = std::min(FHeight, MostCanvasSide);
    if (!FCanvas || FCanvas->Width() != w || FCanvas->Height() != h)
        FCanvas = std::make_unique<TDGDibContext>(w, h);
    Redraw();
}

void TDGObjBackground::PaintCanvas(const std::function<void(QPainter&)>& paint)
{
    if (!FCanvas || !FCanvas->BeginScene())
        return;
    QPainter& canvas = *FCanvas->Canvas();
    // Saved and restored around the callback, so the opacity, pen, brush or transform one drawing
    // sets does not carry over into the next.
    canvas.save();
    paint(canvas);
    canvas.restore();
    FCanvas->EndScene();
    // Shared, not copied: the next drawing on the canvas copies it first,
    // so frames recorded meanwhile keep what they showed.
    if (!FCanvasPicture)
        FCanvasPicture = std::make_unique<TDibObject>();
    FCanvasPicture->AssignBitmap(*FCanvas->Bitmap());
    if (FParent)
        FParent->SetNeedDrawNow();
}

void TDGObjBackground::Redraw()
{
    PaintCanvas([this](QPainter& canvas) {
        // Cleared inside the callback because PaintCanvas has the scene open there and publishes
        // the picture afterwards.
        FCanvas->Clear();
        DrawBox(canvas, 0, 0);
    });
}

void TDGObjBackground::ClearContents()
{
    PaintCanvas([this](QPainter&) { FCanvas->Clear(); });
}

void TDGObjBackground::DrawBox(QPainter& canvas, float x, float y)
{
    if (FWidth <= 0 || FHeight <= 0)
        return;
    DrawFramedRect(canvas, QRectF(x, y, FWidth, FHeight), FFill, FStroke, FFillBox, FBorderSize, FRoundSize,
                   FCorners, float(FTrans) / 100.0f);
}

void TDGObjBackground::BeforePlay()
{
    TDGObjBase::BeforePlay();
    // Prepare ends in Redraw for a box with area, so play starts from a freshly drawn canvas.
    if (FUseBitmap)
        Prepare();
}

void TDGObjBackground::AfterResize()
{
    UpdateLocalRect();
    if (FUseBitmap)
        Prepare();
}

void TDGObjBackground::Action(TDGDibContext& /*context*/)
{
    // The flag lasts one tick: it is cleared here, and that tick takes no path step and reports no
    // move.
    if (FParentSetPos) {
        FParentSetPos = false;
        return;
    }
    const float oldX = Fx, oldY = Fy;
    if (FPathMoving)
        StepPathMoving();
    if (Fx != oldX || Fy != oldY)
        PositionChanged(oldX, oldY, Fx, Fy);
}

void TDGObjBackground::Draw(TDGDibContext& context)
{
    QPainter* canvas = context.Canvas();
    if (!FEnabled || !canvas)
        return;
    const auto w = float(FWidth), h = float(FHeight);
    const float cx = FCenterPos.X, cy = FCenterPos.Y;
    // Factors apply left to right: the centre goes to the origin, the box turns, then it moves to
    // its place. A 100 by 40 box at (200, 100) with centre (0.5, 0.5) shifts by (-50, -20), turns,
    // then shifts by (250, 120), so its middle stays at (250, 120) at any angle.
    const QTransform turned = QTransform::fromTranslate(-w * cx, -h * cy) * QTransform().rotate(FAngle) *
        QTransform::fromTranslate(Fx + w * cx, Fy + h * cy);
    // With UseAsBitmap on but no picture yet, neither branch below draws anything.
    const bool own = FUseBitmap && FCanvasPicture && !FCanvasPicture->IsEmpty();
    if (FSkew) {
        const float skew = DrawnSkew();
        const bool across = FSkewOrient == 0;
        // The line that stays put under the shear. The halves are whole-number divisions, so a
        // height of 41 anchors at 20.
        const QPointF anchor = across ? QPointF(0, FHeight / 2) : QPointF(FWidth / 2, 0);
        const QSizeF shear = across ? QSizeF(skew, 0) : QSizeF(0, skew);
        canvas->setTransform(turned);
        if (own) {
            context.DrawSkewMultiply(FCanvasPicture->Image(), QPointF(0, 0), anchor, shear, uint16_t(FTrans));
        } else if (!FUseBitmap) {
            const TPointF line{float(anchor.x()), float(anchor.y())};
            // The shear comes first, in the box's own coordinates, and the turn after it; swapped,
            // the box would shear along the scene's axes.
            canvas->setTransform(SkewAbout(skew, !across, line) * turned);
            DrawBox(*canvas, 0, 0);
        }
    } else if (own) {
        const auto bw = float(FCanvasPicture->Width()), bh = float(FCanvasPicture->Height());
        QTransform placed = QTransform::fromScale(FScaleX, FScaleY);
        if (FFlipX != 1 || FFlipY != 1)
            placed *= QTransform::fromScale(FFlipX, FFlipY);
        // Scale and flip precede the turn, so they follow the box's own axes. For a picture 200
        // wide, centre 0.5, scale 2 and Fx 10, the pivot is at 110 and the unturned picture spans
        // -90 to 310.
        placed *= QTransform().rotate(FAngle) * QTransform::fromTranslate(Fx + cx * bw, Fy + cy * bh);
        canvas->setTransform(placed);
        context.NormalDrawDib(FCanvasPicture.get(), QPointF(-cx * bw, -cy * bh), QPointF(0, 0), QSizeF(bw, bh),
                              float(FTrans) / 100.0f);
    } else if (!FUseBitmap) {
        // Scale factors are for the own canvas only.
        canvas->setTransform(turned);
        DrawBox(*canvas, 0, 0);
    }
    // Back to identity, so that whatever is drawn next does not inherit this object's placement.
    canvas->setTransform(QTransform());
}

void TDGObjBackground::UpdateLocalRect()
{
    // Chosen by the same test as in AbsolutePoint. The two must change together, or the rectangle
    // and the hit test would disagree. Scale factors count only for an unskewed box with its own
    // canvas, as in Draw.
    FLocalRect = Transformed() ? GetSkewedObjRectCentered(*this, FAngle, FSkew, FSkewOrient != 0, DrawnSkew())
                               : GetTransformedObjRect(*this, FCenterPos, FAngle, FScaleX, FScaleY);
}

TPointF TDGObjBackground::AbsolutePoint(float x, float y) const
{
    return Transformed() ? UnskewObjPointCentered(x, y, *this, FAngle, FSkew, FSkewOrient != 0, DrawnSkew())
                         : UntransformObjPoint(x, y, *this, FCenterPos, FAngle, FScaleX, FScaleY);
}

bool TDGObjBackground::PtInObject(float x, float y)
{
    const TPointF p = AbsolutePoint(x, y);
    // The far edges are outside: at width 100, 99.9 hits and 100 does not. A box of no size is
    // never hit.
    return p.X >= 0 && p.Y >= 0 && p.X < float(FWidth) && p.Y < float(FHeight);
}

bool TDGObjBackground::IsSolidAt(float x, float y)
{
    // The point comes relative to the object's position, while PtInObject wants a scene point.
    return PtInObject(x + Fx, y + Fy);
}

}  // namespace kv
