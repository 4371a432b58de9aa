/*
 * Draws text, picture strips and the request on the canvas passed in. The text routines set the
 * style, and the colour when they paint, on the canvas and do not restore them, so each call sets
 * what it needs. The picture routines use the canvas's QPainter directly, so they turn units into
 * pixels themselves and do nothing when there is no painter.
 */
#include "exercises/models/base/exercise_model.h"

#include "canvas/dib_canvas.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

float TExerciseModel::DrawText(TDibCanvas& canvas, const QRectF& rect, QStringView text, TFontStyles style,
                               TColor color, TTextAlign align, bool special, bool wordWrap)
{
    canvas.SetFontStyle(style);
    canvas.SetTextColor(color);
    TDibFontDrawTextOptions options = align == TTextAlign::Center ? dtoCenter
        : align == TTextAlign::Trailing                           ? dtoRight
                                                                  : dtoLeft;
    if (wordWrap)
        options |= dtoWordBreak;
    if (!special)
        return canvas.DrawText(rect, text, options);
    // Formatting works on a copy, so the caller's rectangle stays as it was given.
    QRectF area = rect;
    return canvas.DrawFormatText(area, text, options);
}

float TExerciseModel::MeasureText(TDibCanvas& canvas, const QRectF& rect, QStringView text, TFontStyles style,
                                  bool special)
{
    canvas.SetFontStyle(style);
    if (!special)
        return canvas.CalcText(rect, text);
    QRectF area = rect;
    // Marked-up text is measured with word wrap on, so the height speaks for a DrawText that wraps
    // too.
    return canvas.DrawFormatText(area, text, dtoLeft | dtoWordBreak | dtoCalculate);
}

float TExerciseModel::TextOut(TDibCanvas& canvas, float x, float y, QStringView text, TFontStyles style,
                              TColor color)
{
    canvas.SetFontStyle(style);
    canvas.SetTextColor(color);
    return canvas.TextOut(x, y, text);
}

void TExerciseModel::DrawDexBitmap(TDibCanvas& canvas, float x, float y, const TDEXImage& strip, int index,
                                   uint16_t opacity)
{
    DrawDexBitmap(canvas, QRectF(x, y, strip.Width(), strip.Height()), strip, index, opacity);
}

void TExerciseModel::DrawDexBitmap(TDibCanvas& canvas, const QRectF& rect, const TDEXImage& strip, int index,
                                   uint16_t opacity)
{
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    // At the canvas's view port, as its own drawing is.
    const float scale = canvas.ScaleFactor();
    // The view port is added in units, before scaling: a rectangle at (10, 20) with an origin of
    // (5, 0) and a scale of 2 lands at pixel (30, 40).
    const QRectF at = rect.translated(canvas.OriginX(), canvas.OriginY());
    strip.DrawInRect(*painter, QRectF(at.topLeft() * scale, at.size() * scale), opacity, index, 1, 1);
}

void TExerciseModel::DrawRequest(TDibCanvas& canvas) const
{
    QPainter* painter = canvas.Canvas();
    if (FRequestBitmap.isNull() || !painter)
        return;
    const double ratio = FRequestBitmap.devicePixelRatio();
    // A request 100 units high, scrolled by 120, covers -120 to -20; it misses the region and is
    // skipped below.
    const QRectF at(0, -FOrigin.y(), FRequestBitmap.width() / ratio, FRequestBitmap.height() / ratio);
    if (!at.intersects(FRegion))
        return;
    const float scale = canvas.ScaleFactor();
    // A painter keeps the opacity last set on it, which an earlier drawing may have lowered.
    painter->setOpacity(1);
    painter->drawImage(QRectF(at.topLeft() * scale, at.size() * scale), FRequestBitmap);
}

}  // namespace kv
