/*
 * Lays the two columns out as rectangles and paints them. UpdateControl settles the column widths,
 * stacks each column's rows below the request and keeps the taller column's height for the scroll
 * range. Rectangles and knob centres stay in content coordinates; drawing subtracts FOrigin.y()
 * from them, so a scroll needs no new layout. Connections are painted before the items, so that
 * the knobs cover the line ends.
 */
#include "exercises/models/connector/exercise_matcher_model.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <cmath>

namespace kv {

namespace {

constexpr TColor Red = 0x000000FF;

float ColumnHeight(const std::vector<std::unique_ptr<TExerMatchItem>>& column)
{
    float height = 0;
    for (const auto& item : column)
        height += item->Height;
    return height;
}

}  // namespace

float TExerciseMatcherModel::MinRowHeight() const
{
    // Leaves 4 above and below a knob: a knob 20 high gives 28, one 10 high gives the floor of 24.
    // MouseMove also uses this as its scroll step.
    return std::max(float(FMarkBm.Get().Height() + 8), 24.0f);
}

void TExerciseMatcherModel::ColumnWidths()
{
    const float width = float(FRegion.width());
    // Without a fixed left width both columns are automatic, even if a right width is set: a view
    // of 680 with a gap of 80 gives 300 each.
    if (FFixedLeftWidth <= 0) {
        FLeftWidth = FRightWidth = (width - FSpace) / 2;
        return;
    }
    FLeftWidth = float(FFixedLeftWidth);
    FRightWidth = FFixedRightWidth > 0 ? float(FFixedRightWidth) : width - FSpace - FLeftWidth;
    // Both shrink by 8 at a time until they fit with the gap and 8 more.
    const float over = FLeftWidth + FRightWidth + FSpace + 8 - width;
    if (over > 0) {
        // Each step takes 16 off the sum. For a view of 500 with widths 200 and 300 and a gap of
        // 80, over is 88, so 6 steps take 48 from each and leave 152 and 252.
        const float steps = std::ceil(over / 16);
        FLeftWidth -= 8 * steps;
        FRightWidth -= 8 * steps;
    }
}

void TExerciseMatcherModel::UpdateControl()
{
    if (FRegion.isEmpty())
        return;
    DoStopSwiping();
    // The widths come first because LayOutColumn wraps the text to them; the heights summed below
    // exist only after both columns are laid out.
    ColumnWidths();
    LayOutColumn(FLeftList, true);
    LayOutColumn(FRightList, false);
    FOrigin.setY(0);
    // GetExerciseHeight adds the request height itself, so this holds the rows alone.
    FMaxHeight = RoundHalfEven(std::max(ColumnHeight(FLeftList), ColumnHeight(FRightList)));
    UpdateScrollbar();
    DoRefreshEvent();
}

void TExerciseMatcherModel::LayOutColumn(std::vector<std::unique_ptr<TExerMatchItem>>& column, bool left)
{
    const float minRow = MinRowHeight(), columnWidth = left ? FLeftWidth : FRightWidth;
    const float width = float(FRegion.width());
    const TDEXImage& knob = FMarkBm.Get();
    const float kw = float(knob.Width()), kh = float(knob.Height());
    float y = float(RequestHeight());
    for (const auto& entry : column) {
        TExerMatchItem& item = *entry;
        // An item without text is not measured and keeps the height it has, 0 for a new one.
        if (!item.Sentence.isEmpty()) {
            const QRectF room(QPointF(4, 0), QPointF(columnWidth, 0));
            item.TextHeight = MeasureText(DibCanvas(), room, item.Sentence, FFont.Style, true);
            item.Height = std::max(item.TextHeight + 4, minRow);
        }
        // The right column hangs on the view's right edge, so spare width widens the gap: fixed
        // widths 200 and 300 in a view of 800 leave 300 between them, whatever FSpace says.
        const float x = left ? 0 : width - FRightWidth;
        item.Region = QRectF(x, y, columnWidth, item.Height);
        const float knobX = left ? float(item.Region.right()) + 4 : float(item.Region.left()) - kw - 4;
        item.ButtonRgn = QRectF(knobX, y + (item.Height - kh) / 2, kw, kh);
        y += item.Height;
    }
}

int32_t TExerciseMatcherModel::GetExerciseWidth() const
{
    return RoundHalfEven(FRegion.width());
}

QPointF TExerciseMatcherModel::LeftCenter(int index) const
{
    const TExerMatchItem* item = LeftItem(index);
    if (!item)
        return QPointF(-1, -1);
    // This must match the centre of ButtonRgn as LayOutColumn places it, 4 beside the item, or the
    // lines would miss the knobs.
    return QPointF(item->Region.right() + 4 + FMarkBm.Get().Width() / 2.0, item->Region.top() + item->Height / 2);
}

QPointF TExerciseMatcherModel::RightCenter(int index) const
{
    const TExerMatchItem* item = RightItem(index);
    if (!item)
        return QPointF(-1, -1);
    return QPointF(item->Region.left() - FMarkBm.Get().Width() / 2.0 - 4, item->Region.top() + item->Height / 2);
}

void TExerciseMatcherModel::DrawConnection(TDibCanvas& canvas, QPointF from, QPointF to, TColor color) const
{
    // A line with a light edge above and a shadow below.
    const struct {
        float dy;
        TColor color;
        float opacity;
    } strokes[] = {{-0.5f, 0x00FFFFFF, 0.5f}, {1.5f, 0, 0.5f}, {0.5f, color, 1}};
    const double top = FOrigin.y();
    // The coloured stroke is the last of the three, so it stays on top of the light one 1 above it
    // and the dark one 1 below.
    for (const auto& s : strokes)
        canvas.Line(float(from.x()), float(from.y() - top + s.dy), float(to.x()), float(to.y() - top + s.dy),
                    s.color, s.opacity, 2);
}

void TExerciseMatcherModel::DrawControl(TDibCanvas& canvas)
{
    DrawRequest(canvas);
    canvas.SetScriptMode(0);
    for (size_t i = 0; i < FLeftList.size(); ++i) {
        const TExerMatchItem& item = *FLeftList[i];
        const int32_t to = ShownConnect(item);
        // An index of -1, or one beyond the right column, has no item and so gets no line.
        if (!RightItem(to))
            continue;
        const bool wrong = FState == TExerciseState::esDone && to != item.Correct;
        DrawConnection(canvas, LeftCenter(int(i)), RightCenter(to), wrong ? Red : FLineColor);
    }
    // The dragged end is in content coordinates too, so the line stays with its knob while the
    // view scrolls.
    if (IsLeftDown)
        DrawConnection(canvas, StartPoint, EndPoint, Red);
    for (size_t i = 0; i < FLeftList.size(); ++i)
        DrawItem(canvas, *FLeftList[i], int32_t(i) == FCurrentIndex, true);
    for (size_t j = 0; j < FRightList.size(); ++j)
        DrawItem(canvas, *FRightList[j], int32_t(j) == FRightCurrentIndex, false);
}

void TExerciseMatcherModel::DrawItem(TDibCanvas& canvas, const TExerMatchItem& item, bool selected,
                                     bool left) const
{
    const double top = FOrigin.y();
    const QRectF r = item.Region.translated(0, -top);
    if (selected)
        canvas.FillRect(r, HighlightColor, 1);
    QRectF text = r;
    text.setLeft(text.left() + 4);
    text.setTop(text.top() + (r.height() - item.TextHeight) / 2);
    DrawText(canvas, text, item.Sentence, FFont.Style, TextColor, TTextAlign::Leading, true, true);
    // Right knobs are drawn with frame 1 in every case; a left knob shows it only while its shown
    // connection leads to an existing item.
    const bool connected = !left || RightItem(ShownConnect(item));
    DrawDexBitmap(canvas, float(item.ButtonRgn.left()), float(item.ButtonRgn.top() - top), FMarkBm.Get(),
                  connected ? 1 : 0, 100);
    const float y = float(r.bottom()) - 0.5f;
    canvas.Line(float(r.left()), y, float(r.right()), y, FLineColor, 1, 1);
}

}  // namespace kv
