/*
 * Draws the two kinds of typed answer while no editing control covers them. The one-line field
 * draws its dotted underline first, then either hands over to the shared one-line drawing or
 * centres a single character. The several-line field wraps its text itself. FTextWidth, left
 * behind by drawing, decides through NeedScrolling whether a read-only one-line field still takes
 * a press.
 */
#include "exercises/models/fields/exercise_edit.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/text/wrapped_text.h"
#include "graphics/draw/canvas_helper.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

TExerciseEdit::TExerciseEdit(const QRectF& region) : TExerciseCommonEdit(region, 1) {}

void TExerciseEdit::DrawContent(TDibCanvas& canvas, QPointF origin)
{
    if (!FVisible)
        return;
    QPainter* painter = canvas.Canvas();
    const float scale = canvas.ScaleFactor();
    // Comes before the tests for a control and for empty text, so the dots show under an empty
    // field and during editing too.
    if (DrawDots && painter) {
        // In device pixels, one pixel per unit thick, under the first line.
        const double x0 = (FRegion.left() - origin.x()) * scale;
        // Baseline() is added unscaled to a sum in device pixels: at scale 2 a field 20 below the
        // origin gives 40 + 6 + Baseline().
        const double y = (FRegion.top() - origin.y()) * scale + 3 * scale + canvas.Baseline();
        QColor dots = CanvasColor(DotColor);
        dots.setAlphaF(0.5f);
        QPen pen(dots, scale, Qt::DotLine);
        painter->save();
        painter->setPen(pen);
        painter->drawLine(QPointF(RoundHalfEven(x0), y), QPointF(x0 + FRegion.width() * scale, y));
        painter->restore();
    }
    if (!OneChar) {
        DrawTextContent(canvas, origin);
        return;
    }
    const QRectF rect = RectOnCanvas(canvas, origin);
    if (FControl || FCurrentText.isEmpty() || rect.isEmpty())
        return;
    canvas.SetTextColor(FCurrentColor);
    canvas.DrawText(rect, QStringView(FCurrentText).left(1), dtoCenter | dtoVCenter);
    // Zero keeps NeedScrolling false, so a read-only one-letter box refuses presses.
    FTextWidth = 0;
}

TExerciseMultilineEdit::TExerciseMultilineEdit(const QRectF& region) : TExerciseCommonEdit(region, 2) {}

void TExerciseMultilineEdit::DrawContent(TDibCanvas& canvas, QPointF origin)
{
    QPainter* painter = canvas.Canvas();
    if (FControl || !painter)
        return;
    const float scale = canvas.ScaleFactor();
    const QRectF rect = FRegion.translated(-origin);
    // The text is wrapped in whole units, while the clip below keeps the field's exact rectangle.
    const QRectF whole(RoundHalfEven(rect.left()), RoundHalfEven(rect.top()), RoundHalfEven(rect.width()),
                       RoundHalfEven(rect.height()));
    painter->save();
    painter->setClipRect(QRectF(rect.topLeft() * scale, rect.size() * scale), Qt::IntersectClip);
    canvas.SetTextColor(FCurrentColor);
    DrawWrappedText(canvas, whole, 0, LineHeightPts, FCurrentText, int(FAlign));
    painter->restore();
}

}  // namespace kv
