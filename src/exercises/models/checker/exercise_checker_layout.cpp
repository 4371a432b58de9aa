/*
 * Lays out and paints the column of statements with their check boxes. UpdateControl stores each
 * row's rectangle, box and text height in content coordinates, and DrawControl only shifts them by
 * the scroll origin, so a layout has to come before drawing or asking for the height. Statements
 * and boxes are painted in one pass and the row numbers in a second.
 */
#include "exercises/models/checker/exercise_checker_model.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

namespace kv {

namespace {

// The frame of a box by its status; -1 draws none.
int StatusFrame(uint8_t status)
{
    // The strip holds the marks in the other order: status 1 shows frame 2 and status 2 shows
    // frame 1.
    static constexpr int frames[3] = {0, 2, 1};
    return status <= 2 ? frames[status] : -1;
}

}  // namespace

void TExerciseCheckerModel::UpdateControl()
{
    DoStopSwiping();
    const TDEXImage& strip = FCheckBitmap.Get();
    const int frameW = strip.Width(), frameH = strip.Height();
    const float minRow = float(std::max(FBoxSize, 24));
    // Leaves room for the box. A region 600 wide with a box of 30 ends the text at 546, and the
    // box then covers 554 to 584 if the frame is 30 wide.
    const float right = float(FRegion.width()) - FBoxSize - 24;
    float top = float(RequestHeight());
    for (const auto& entry : FData) {
        TExerCheckerItem& item = *entry;
        const QRectF row(QPointF(FIndent, top), QPointF(right, top));
        item.TextHeight = MeasureText(DibCanvas(), row, item.Sentence, FFont.Style, true);
        // With a box of 30, a text 40 high makes a row of 48, and one 10 high is raised to 30.
        const float height = std::max(item.TextHeight + 8, minRow);
        item.Region = QRectF(QPointF(FIndent, top), QPointF(right, top + height));
        const QPointF box(right + 8 + (FBoxSize - frameW) / 2, top + (height - frameH) / 2);
        item.ButtonRng = QRectF(box, QSizeF(FBoxSize, FBoxSize));
        top = float(item.Region.bottom()) + FItemDis;
    }
    DoRefreshEvent();
    UpdateScrollbar();
}

int32_t TExerciseCheckerModel::GetExerciseHeight() const
{
    // The distance after the last row is not counted.
    return FData.empty() ? 0 : RoundHalfEven(FData.back()->Region.bottom());
}

int32_t TExerciseCheckerModel::GetExerciseWidth() const
{
    return RoundHalfEven(FRegion.width());
}

void TExerciseCheckerModel::DrawControl(TDibCanvas& canvas)
{
    DrawRequest(canvas);
    const double origin = FOrigin.y();
    const float width = float(FRegion.width());
    const TDEXImage& strip = FCheckBitmap.Get();
    const int half = FItemDis / 2;
    for (size_t i = 0; i < FData.size(); ++i) {
        const TExerCheckerItem& item = *FData[i];
        QRectF r = item.Region.translated(0, -origin);
        // Filled before the text and the box so that both stay visible on it.
        if (int32_t(i) == FCurItem && Doing())
            canvas.FillRect(QRectF(QPointF(0, r.top()), QPointF(width, r.bottom())), HighlightColor, 1);
        r.setTop(r.top() + half);
        DrawText(canvas, r.adjusted(0, (r.height() - item.TextHeight) / 2, 0, 0), item.Sentence, FFont.Style,
                 TextColor, TTextAlign::Leading, true, true);
        const uint8_t status = ShownStatus(item);
        DrawDexBitmap(canvas, float(item.ButtonRng.left()), float(item.ButtonRng.top() - origin), strip,
                      StatusFrame(status), 100);
        // ShownStatus gives the expected answer while the solution is shown, so the wrong mark
        // disappears then.
        if (FState == TExerciseState::esDone && status != item.Answer)
            DrawDexBitmap(canvas, 0, float(r.top()), strip, 3, 100);
        if (FDisplayLine) {
            const float y = float(r.bottom()) + half - 0.5f;
            canvas.Line(1, y, width, y, FLineColor, 0.6f, 1);
        }
    }
    for (size_t i = 0; i < FData.size(); ++i) {
        const TExerCheckerItem& item = *FData[i];
        QRectF r(QPointF(0, item.Region.top() + half), QPointF(item.Region.left() - 8, item.Region.bottom()));
        // The same centring as for the statement, which puts the number level with its first line.
        r.setTop(r.top() + (r.height() - item.TextHeight) / 2);
        r.translate(0, -origin);
        DrawText(canvas, r, QString::number(i + 1) + u'.', fsBold, FNumColor, TTextAlign::Trailing, false, false);
    }
}

}  // namespace kv
