#pragma once

#include "canvas/dib_canvas.h"
#include "graphics/draw/colors.h"
#include "graphics/draw/rect_drawing.h"

#include <QImage>
#include <QRectF>
#include <QWidget>
#include <functional>

class QPainter;

namespace kv {

enum class TPanelFillKind { None, Solid, Bitmap };

// A rectangle shape that holds other controls, filled with a colour or with a
// bitmap laid in tiles from the panel's top-left corner (never stretched), and
// outlined on the chosen sides with rounded, bevelled or inner corners. Its
// look is rendered into an image when it changes, not on every paint.
class TAdvPanel : public QWidget {
public:
    using TPaintEvent = std::function<void(TAdvPanel& sender, QPainter& canvas, const QRectF& rect)>;

    explicit TAdvPanel(QWidget* parent = nullptr);

    // Does all the painting when set.
    TPaintEvent OnPaint;

    TPanelFillKind FillKind() const { return FFillKind; }
    void SetFillKind(TPanelFillKind kind);
    TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(TAlphaColor color);
    // Tiles at its own size in device-independent pixels.
    const QImage& FillBitmap() const { return FFillBitmap; }
    void SetFillBitmap(const QImage& bitmap);

    // No stroke is drawn while this is off.
    bool Stroked() const { return FStroked; }
    void SetStroked(bool value);
    TAlphaColor StrokeColor() const { return FStrokeColor; }
    void SetStrokeColor(TAlphaColor color);
    float StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(float thickness);
    float XRadius() const { return FXRadius; }
    void SetXRadius(float radius);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float radius);
    TCorners Corners() const { return FCorners; }
    void SetCorners(TCorners corners);
    TCornerType CornerType() const { return FCornerType; }
    void SetCornerType(TCornerType type);
    TSides Sides() const { return FSides; }
    void SetSides(TSides sides);

    // The rendered look; null until the next paint renders it.
    const QImage& Look() const { return FLook; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <typename T> void SetLook(T& field, T value);
    void Render();
    void DoDefaultPaint(TDibCanvas& canvas) const;
    void TileFill(TDibCanvas& canvas, const QRectF& rect) const;

    TPanelFillKind FFillKind = TPanelFillKind::Solid;
    TAlphaColor FFillColor = 0xFFE0E0E0;
    QImage FFillBitmap;
    bool FStroked = true;
    TAlphaColor FStrokeColor = 0xFF000000;
    float FStrokeThickness = 1;
    float FXRadius = 0;
    float FYRadius = 0;
    TCorners FCorners = AllCorners;
    TCornerType FCornerType = TCornerType::Round;
    TSides FSides = AllSides;
    QImage FLook;
};

}  // namespace kv
