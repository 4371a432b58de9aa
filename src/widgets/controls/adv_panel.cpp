/*
 * Paints a panel from a cached image of its fill and outline, FLook. A null FLook means the look
 * is out of date: setters and resizing clear it, and the next paintEvent has Render build it again
 * through DoDefaultPaint. Repaints in between only draw the image. An OnPaint handler replaces all
 * of this and leaves the cache untouched.
 */
#include "widgets/controls/adv_panel.h"

#include "platform/rounding.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kv {

TAdvPanel::TAdvPanel(QWidget* parent) : QWidget(parent) {}

// Storing an equal value returns early, so it costs neither a new rendering nor a repaint. A field
// that affects the look must be changed through here, or the old image stays on screen.
template <typename T> void TAdvPanel::SetLook(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    FLook = QImage();
    update();
}

void TAdvPanel::SetFillKind(TPanelFillKind kind)
{
    SetLook(FFillKind, kind);
}
void TAdvPanel::SetFillColor(TAlphaColor color)
{
    SetLook(FFillColor, color);
}
void TAdvPanel::SetStroked(bool value)
{
    SetLook(FStroked, value);
}
void TAdvPanel::SetStrokeColor(TAlphaColor color)
{
    SetLook(FStrokeColor, color);
}
void TAdvPanel::SetStrokeThickness(float thickness)
{
    SetLook(FStrokeThickness, thickness);
}
void TAdvPanel::SetXRadius(float radius)
{
    SetLook(FXRadius, radius);
}
void TAdvPanel::SetYRadius(float radius)
{
    SetLook(FYRadius, radius);
}
void TAdvPanel::SetCorners(TCorners corners)
{
    SetLook(FCorners, corners);
}
void TAdvPanel::SetCornerType(TCornerType type)
{
    SetLook(FCornerType, type);
}
void TAdvPanel::SetSides(TSides sides)
{
    SetLook(FSides, sides);
}

void TAdvPanel::SetFillBitmap(const QImage& bitmap)
{
    // Unlike the other setters this one makes no comparison, so every call discards the look.
    FFillBitmap = bitmap;
    FLook = QImage();
    update();
}

void TAdvPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint) {
        OnPaint(*this, painter, QRectF(rect()));
        return;
    }
    if (FLook.isNull())
        Render();
    painter.drawImage(QRectF(rect()), FLook);
}

void TAdvPanel::resizeEvent(QResizeEvent*)
{
    FLook = QImage();
}

void TAdvPanel::Render()
{
    const double scale = devicePixelRatioF();
    // The image is sized in device pixels: a 100 by 40 panel at scale 1.5 gets 150 by 60. The
    // minimum of 1 keeps an empty panel from giving a null image, which would count as out of date
    // at every paint.
    FLook = QImage(std::max(RoundHalfEven(width() * scale), 1), std::max(RoundHalfEven(height() * scale), 1),
                   QImage::Format_ARGB32_Premultiplied);
    FLook.fill(Qt::transparent);
    const std::unique_ptr<TDibCanvas> canvas = TDibCanvas::CreateFromBitmap(&FLook);
    // With the scale set on the canvas, DoDefaultPaint can work in the widget's logical units.
    canvas->SetScaleFactor(float(scale));
    if (canvas->BeginScene()) {
        DoDefaultPaint(*canvas);
        canvas->EndScene();
    }
}

void TAdvPanel::DoDefaultPaint(TDibCanvas& canvas) const
{
    const QRectF local(0, 0, width(), height());
    double thickness = FStroked ? FStrokeThickness : 0;
    bool doFill = FFillKind != TPanelFillKind::None;
    QRectF shape = FStroked ? GetShapeDrawRect(local, thickness, doFill) : local;
    if (FSides != AllSides) {
        // The fill runs to the edge on every side that has no line.
        const double half = thickness / 2;
        // With only the bottom line and a thickness of 2, left and top move out by 1, right moves
        // out by 1 and the bottom stays. Without a stroke the thickness is 0 and nothing moves.
        shape.adjust(FSides.testFlag(TSide::Left) ? 0 : -half, FSides.testFlag(TSide::Top) ? 0 : -half,
                     FSides.testFlag(TSide::Right) ? 0 : half, FSides.testFlag(TSide::Bottom) ? 0 : half);
    }
    if (doFill) {
        // The Bitmap kind without a bitmap falls back to the plain fill colour, so TileFill can
        // divide by the tile's size.
        if (FFillKind == TPanelFillKind::Bitmap && !FFillBitmap.isNull())
            TileFill(canvas, shape);
        else
            canvas.FillRect(shape, FXRadius, FYRadius, FCorners, FFillColor, 1);
    }
    if (!FStroked)
        return;
    if (FSides == AllSides)
        canvas.Rectangle(
            local, FXRadius, FYRadius, FCorners,
            QPen(QColor::fromRgba(FStrokeColor), thickness, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin), 1,
            FCornerType);
    else
        canvas.DrawRectSides(local, FXRadius, FYRadius, FCorners, FStrokeColor, FSides, float(thickness), 1,
                             FCornerType);
}

void TAdvPanel::TileFill(TDibCanvas& canvas, const QRectF& rect) const
{
    // This draws on the QPainter directly, so positions and sizes are multiplied by the scale
    // here.
    QPainter& painter = *canvas.Canvas();
    const double scale = canvas.ScaleFactor();
    const QSizeF tile = FFillBitmap.deviceIndependentSize();
    painter.save();
    painter.setOpacity(1);
    // The tiles usually reach past the shape, and the clip cuts them off at its edges.
    painter.setClipRect(QRectF(rect.topLeft() * scale, rect.bottomRight() * scale));
    // The grid starts at the panel's origin, so neighbouring panels with the
    // same bitmap line up.
    const int columns = RoundHalfEven(rect.width() / tile.width());
    // The loops include the rounded count itself, which covers a part tile at the end: width 100
    // with tiles of 40 rounds to 2, and columns 0 to 2 reach 120.
    const int rows = RoundHalfEven(rect.height() / tile.height());
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            painter.drawImage(QRectF(column * tile.width() * scale, row * tile.height() * scale,
                                     tile.width() * scale, tile.height() * scale),
                              FFillBitmap);
    painter.restore();
}

}  // namespace kv
