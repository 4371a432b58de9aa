/*
 * Paths and symbols are drawn through a scoped painter that saves the canvas painter's state,
 * shifts it by the origin and restores it afterwards. Each drawing function makes one for a single
 * call and draws nothing when there is no active painter.
 */
#include "canvas/equation/equation_paint.h"

#include "canvas/dib_canvas.h"
#include "canvas/symbols/symbol_object.h"

#include <QPainter>
#include <QPainterPath>

namespace kv {

namespace {

// The canvas's painter with the origin applied, restored when it goes.
class TDevicePainter {
public:
    explicit TDevicePainter(TDibCanvas& canvas) : FPainter(canvas.Canvas())
    {
        // An inactive painter is treated as a missing one. The null pointer then tells the
        // destructor that nothing was saved, which keeps save and restore paired.
        if (FPainter && !FPainter->isActive())
            FPainter = nullptr;
        if (!FPainter)
            return;
        FPainter->save();
        const double s = canvas.ScaleFactor();
        // The origin is scaled to device pixels: 10 at scale 2 shifts by 20.
        FPainter->translate(canvas.OriginX() * s, canvas.OriginY() * s);
        FPainter->setRenderHint(QPainter::Antialiasing);
        FPainter->setOpacity(1);
    }
    ~TDevicePainter()
    {
        if (FPainter)
            FPainter->restore();
    }
    TDevicePainter(const TDevicePainter&) = delete;
    TDevicePainter& operator=(const TDevicePainter&) = delete;

    QPainter* operator->() const { return FPainter; }
    explicit operator bool() const { return FPainter != nullptr; }

private:
    QPainter* FPainter;
};

}  // namespace

void FillDevicePath(TDibCanvas& canvas, const QPainterPath& path, TColor color)
{
    // The painter lives to the end of the if statement, so the state is restored only after the
    // drawing.
    if (TDevicePainter painter(canvas); painter)
        painter->fillPath(path, QColor::fromRgba(ColorToAlphaColor(color)));
}

void StrokeDevicePath(TDibCanvas& canvas, const QPainterPath& path, TColor color, double thickness)
{
    if (TDevicePainter painter(canvas); painter)
        painter->strokePath(path, QPen(QColor::fromRgba(ColorToAlphaColor(color)), thickness));
}

void DrawDeviceSymbol(TDibCanvas& canvas, const TSymbolObject& symbol, QPointF at, TColor color)
{
    if (TDevicePainter painter(canvas); painter)
        symbol.Draw(*painter.operator->(), at, ColorToAlphaColor(color), 1);
}

}  // namespace kv
