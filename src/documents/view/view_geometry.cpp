// The view's geometry: the columns, the scroll range and position, the
// pages, the fixed-column view and the relayout after a resize.

#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_pages.h"
#include "documents/view/column_walk.h"
#include "documents/view/document_view.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

namespace {

// Below this a column gives up its place to its neighbours.
constexpr int MinColumnWidth = 60;
// The scroll view scrolls this far past the document's end.
constexpr int BottomSpace = 16;
// Also the narrowest view for which RebuildFixColumns does any work.
constexpr int MinFixColumnWidth = 200;
// Wider fixed columns would pass what a line's region holds.
constexpr int MaxFixColumnWidth = 16384;

}  // namespace

// Sets the region of one column, which the text is laid out in. In the fixed-column view
// FColumnWidth is the input and the region follows from it; in the other views the region comes
// from the view's width and FColumnWidth is the result.
void TDocumentView::CalcColumnWidth()
{
    TRect& b = FInfo->eiBoundRect;
    const int w = RoundHalfEven(FWidth), h = RoundHalfEven(FHeight);
    b = {0, 0, w, h};
    if (FUseFixColumnWidth) {
        b.Right = b.Left + FColumnWidth - FSpacing;
        return;
    }
    // As many columns as leave each one MinColumnWidth, one at least:
    // (w - (n - 1) × spacing) div n >= MinColumnWidth just when n is at most
    // (w + spacing) div (MinColumnWidth + spacing).
    FColumns = std::clamp(FColumns, 1, std::max(1, (w + FSpacing) / (MinColumnWidth + FSpacing)));
    // The spacing lies between columns, not after the last. With w = 300, spacing 10 and two
    // columns, each is (300 - 10) / 2 = 145 wide and the pitch is 155, so the second runs from 155
    // to 300. A remainder of the division stays unused at the right.
    b.Right = b.Left + (w - (FColumns - 1) * FSpacing) / FColumns;
    FColumnWidth = b.Right - b.Left + FSpacing;
}

// The range is horizontal in the fixed-column view and vertical otherwise, in view pixels; 0 means
// that everything fits.
int TDocumentView::CalcMaxScroll() const
{
    if (FUseFixColumnWidth) {
        const int count = FInfo->ColumnList().Count();
        return count == 0 ? 0 : std::max(0, ColumnX(count) - RoundHalfEven(FWidth));
    }
    const TRect& b = FInfo->eiBoundRect;
    const int docHeight = int(FInfo->DocumentHeight());
    // BottomSpace counts only once the document is too tall: in a view 450 high, a document of 450
    // gives 0, one of 451 gives 17 and one of 1000 gives 566.
    return b.Bottom - b.Top >= docHeight ? 0 : docHeight - (b.Bottom - b.Top) + BottomSpace;
}

void TDocumentView::UpdateScrollbarWith(int max, int pos, bool visible)
{
    if (FPageMode)
        return;
    FVScrollbar.Max = max;
    FVScrollbar.Value = pos;
    FVScrollbar.Visible = max > 0;
    // The host hears the visibility it was given, not the bar's.
    if (OnUpdateScrollbar)
        OnUpdateScrollbar(max, pos, visible);
}

void TDocumentView::UpdateScrollbar()
{
    // SetOriginY clamps to FMaxVScroll, so this has to run after a layout changes the height and
    // before the view is scrolled again.
    FMaxVScroll = CalcMaxScroll();
    UpdateScrollbarWith(FMaxVScroll, 0, FVScrollbar.Visible);
}

void TDocumentView::SetOriginY(int value)
{
    const TRect& b = FInfo->eiBoundRect;
    // With nothing to scroll, the offset is put back to 0 without a repaint or a call to the host.
    if (b.Bottom - b.Top >= int(FInfo->DocumentHeight()) || FPageMode) {
        FViewPortOrg.setY(0);
        return;
    }
    value = std::clamp(value, 0, FMaxVScroll);
    TEditorLines& lines = *FInfo->eiLines;
    // Reads value by reference, so it sees the clamped one. The inner max keeps the upper bound at
    // 0 when there are no lines; std::clamp is undefined when its upper bound lies below its lower
    // one.
    const auto topLineAt = [&] {
        return std::clamp(lines.GetLineAtAbsPos(value), 0, std::max(lines.Count() - 1, 0));
    };
    if (value == FViewPortOrg.y()) {
        // A layout in between puts the top line back to the first; the
        // hit tests count from it.
        lines.SetTopLine(topLineAt());
        return;
    }
    if (OnHideComment)
        OnHideComment();
    FViewPortOrg.setY(value);
    lines.SetTopLine(topLineAt());
    UpdateScrollbarWith(FMaxVScroll, value, FVScrollbar.Visible);
    Repaint();
}

void TDocumentView::ScrollToLine(int lineIndex)
{
    if (FPageMode || FUseFixColumnWidth)
        return;
    if (OnHideComment)
        OnHideComment();
    const TEditorLines& lines = *FInfo->eiLines;
    if (FMaxVScroll == 0)
        lineIndex = 0;
    lineIndex = std::clamp(lineIndex, 0, std::max(lines.Count() - 1, 0));
    // SetOriginY limits the position to the scroll range, so a line near the end may come to rest
    // below the top of the view.
    SetOriginY(lines.GetAbsPos(lineIndex));
}

void TDocumentView::SetTopIndex(int charIndex)
{
    if (!FPageMode)
        ScrollToLine(FInfo->eiLines->GetLinePos(charIndex));
}

void TDocumentView::SetCurrentIndex(int charIndex)
{
    // An index equal to the text length is accepted, as the place after the last character;
    // anything outside is ignored.
    if (charIndex < 0 || charIndex > FInfo->eiBuffers->TextLength())
        return;
    FInfo->SetCurrentLine(FInfo->eiLines->GetLinePos(charIndex));
    FInfo->eiIndex = uint32_t(charIndex);
}

void TDocumentView::Relayout()
{
    if (RoundHalfEven(FWidth) < 100 || RoundHalfEven(FHeight) < 24)
        return;
    TEditorLines& lines = *FInfo->eiLines;
    if (FUseFixColumnWidth) {
        const TRect& b = FInfo->eiBoundRect;
        const int height = b.Bottom - b.Top;
        CalcColumnWidth();
        // b refers to the engine's own rectangle, which CalcColumnWidth rewrites, hence the copy
        // of the old height. The view's width does not affect how lines break here, since the
        // pitch is fixed; a new height changes how many lines a column takes.
        if (b.Bottom - b.Top != height)
            RebuildFixColumns();
        return;
    }
    if (lines.Count() == 0)
        return;
    int top = std::clamp(lines.TopLine(), 0, lines.Count() - 1);
    // Taken before the lines are rebuilt: a new width moves the line breaks, but a character keeps
    // its index, so the page view can find its place again by it.
    const int topChar = int(lines.Items(top)->At);
    FCurrentPage = 0;  // so that the page is selected again below
    CalcColumnWidth();
    CalculateLines();
    if (FHeight > float(DocumentHeight()) && !FPageMode) {
        ScrollToLine(0);
        top = 0;
    }
    if (FPageMode) {
        FViewPortOrg = {};
        SetPageIndex(PageOfIndex(topChar));
        return;
    }
    RebuildBands();
    ScrollToLine(top);
    // SetOriginY returns without repainting when the offset is unchanged, yet the lines have been
    // laid out anew.
    Repaint();
}

// --- pages ---

void TDocumentView::UpdatePages()
{
    TEditorPages& pages = *FInfo->eiPages;
    // Cleared in every mode, so outside the page view PageCount gives 0 and PageOfIndex finds
    // nothing.
    pages.Clear();
    if (!FPageMode)
        return;
    const TEditorLines& lines = *FInfo->eiLines;
    pages.Add({0, 0});
    TColumnWalk walk(*FInfo, 0);
    int column = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        // The question comes before the line is taken, so a line that does not fit becomes the
        // first of the next column.
        if (walk.Full(i)) {
            // With FColumns = 2, the first full column moves on to column 1 of the same page; the
            // second makes it 2, which is past the last, so line i opens a new page and the count
            // restarts at 0.
            if (++column > FColumns - 1) {
                pages.Add({uint16_t(i), int32_t(lines.Items(i)->At)});
                column = 0;
            }
            walk.NewColumn();
        }
        walk.Take(i);
    }
    if (OnPageCountChanged)
        OnPageCountChanged();
}

int TDocumentView::PageCount() const
{
    return FInfo->eiPages->Count();
}

int TDocumentView::PageOfIndex(int index) const
{
    const TEditorPages& pages = *FInfo->eiPages;
    for (int k = 0; k < pages.Count(); ++k) {
        const int first = pages.GetItems(k)->Index;
        // Null after the last page, which then runs to the text length inclusive. With pages
        // starting at 0 and 500, index 499 is on page 1 and 500 on page 2.
        const TPageItem* next = pages.GetItems(k + 1);
        const int last = next ? next->Index - 1 : int(FInfo->eiBuffers->TextLength());
        if (first <= index && index <= last)
            return k + 1;
    }
    return 0;
}

void TDocumentView::SetPageIndex(int value)
{
    // Relayout and SetViewByPage set FCurrentPage to 0 beforehand, so that the same page number
    // gets past this test and is shown again. A PageOfIndex of 0 then stops here instead of asking
    // the host for the previous document.
    if (value == FCurrentPage)
        return;
    if (value >= 1 && value <= PageCount()) {
        FCurrentPage = value;
        FInfo->eiLines->SetTopLine(FInfo->eiPages->GetItems(value - 1)->AtLine);
        FViewPortOrg.setY(0);
        RefreshContent();
        if (OnPageChanged)
            OnPageChanged();
        return;
    }
    // Past either end the host may turn to the next or previous document.
    if (!OnQueryNextPage)
        return;
    // Just the two numbers next to the range are passed on; with three pages, 0 and 4 reach the
    // host and 5 does nothing.
    if (value == 0)
        OnQueryNextPage(-1);
    else if (value == PageCount() + 1)
        OnQueryNextPage(1);
}

void TDocumentView::SetViewByPage(bool value)
{
    if (value == FPageMode)
        return;
    ClearContentCaches();
    FViewPortOrg = {};
    if (FPageMode)
        FUseFixColumnWidth = false;
    // Changed before the layout, because UpdatePages fills the page list only while this is set,
    // and PageOfIndex below searches that list.
    FPageMode = value;
    Refresh();
    if (FPageMode) {
        FCurrentPage = 0;
        const TLineItem* top = FInfo->eiLines->Items(FInfo->eiLines->TopLine());
        SetPageIndex(PageOfIndex(top ? int(top->At) : 0));
    }
    FVScrollbar.Visible = !FPageMode;
    // Does nothing on entering the page view; on leaving it, the host gets the range and position
    // again.
    UpdateScrollbarWith(FVScrollbar.Max, FVScrollbar.Value, FVScrollbar.Visible);
}

int TDocumentView::TopPosIndex() const
{
    const TEditorLines& lines = *FInfo->eiLines;
    if (FUseFixColumnWidth) {
        const TDocViewColumnList& list = FInfo->ColumnList();
        if (list.Count() == 0)
            return 0;
        // The horizontal offset is zero or negative, so its size divided by the pitch gives the
        // column at the left edge: at -850 with a pitch of 400, column 2, counted from 0.
        return list.Items(std::min(std::abs(FViewPortOrg.x()) / FColumnWidth, list.Count() - 1))->startIndex;
    }
    const TLineItem* top = lines.Items(lines.TopLine());
    return top ? int(top->At) : 0;
}

void TDocumentView::SetTopPosIndex(int value)
{
    if (FUseFixColumnWidth) {
        const TDocViewColumnList& list = FInfo->ColumnList();
        for (int c = 0; c < list.Count(); ++c)
            if (list.Items(c)->startIndex >= value && list.Items(c)->endIndex >= value) {
                FixColumnWidthScrollTo(ColumnX(c));
                return;
            }
        return;
    }
    if (FPageMode)
        SetPageIndex(PageOfIndex(value));
    else
        SetTopIndex(value);
}

// --- the fixed-column view ---

void TDocumentView::SetFixColumnWidth(int width)
{
    if (width >= MinFixColumnWidth) {
        width = std::min(width, MaxFixColumnWidth);
        // An unchanged pitch keeps the scroll position, which a rebuild would reset to the first
        // column.
        if (FUseFixColumnWidth && FColumnWidth == width)
            return;
        FColumnWidth = width;
        FUseFixColumnWidth = true;
        FVScrollbar.Horizontal = true;
        FVScrollbar.Size = FScrollbarSize;
        RebuildFixColumns();
        return;
    }
    // Cleared first, since Relayout and CalcColumnWidth branch on it and would otherwise go on
    // using the fixed pitch.
    FUseFixColumnWidth = false;
    FVScrollbar.Horizontal = false;
    FVScrollbar.Size = FScrollbarSize;
    // BuildColumnList left the number of fixed columns in FColumns, which would now split the
    // view's width.
    SetColumns(1);
    FViewPortOrg = {};
    FInfo->eiLines->SetTopLine(0);
    ClearContentCaches();
    Relayout();
}

void TDocumentView::RebuildFixColumns()
{
    if (RoundHalfEven(FHeight) < 20 || RoundHalfEven(FWidth) < MinFixColumnWidth)
        return;
    ClearContentCaches();
    // Each step feeds the next: the column's region, the lines broken to fit it, then the columns
    // those lines fill.
    CalcColumnWidth();
    CalculateLines();
    FViewPortOrg = {};
    BuildColumnList();
    Repaint();
}

void TDocumentView::BuildColumnList()
{
    FUpdating = true;
    TDocViewColumnList& list = FInfo->ColumnList();
    TEditorLines& lines = *FInfo->eiLines;
    list.Clear();
    list.Add(std::make_unique<TDocViewColumn>());
    lines.SetTopLine(0);
    if (lines.Count() > 0) {
        TColumnWalk walk(*FInfo, 0);
        for (int i = 0; i < lines.Count(); ++i) {
            if (walk.Full(i)) {
                list.Items(list.Count() - 1)->endIndex = i - 1;
                auto column = std::make_unique<TDocViewColumn>();
                column->startIndex = column->endIndex = i;
                list.Add(std::move(column));
                walk.NewColumn();
            }
            walk.Take(i);
        }
        // The loop closes a column when the next one opens, so the last is closed here.
        list.Items(list.Count() - 1)->endIndex = lines.Count() - 1;
        FColumns = list.Count();
        FViewPortOrg.setX(0);
        // Needs the finished list, as the scroll range is computed from the number of columns.
        UpdateScrollbar();
    }
    FUpdating = false;
}

void TDocumentView::FixColumnWidthScrollTo(int fx)
{
    const TDocViewColumnList& list = FInfo->ColumnList();
    if (list.Count() == 0)
        return;
    // The same limit as in CalcMaxScroll. Three columns at a pitch of 400 in a view 900 wide leave
    // 300, so a request for 500 stops at 300 and is stored as -300.
    const int limit = ColumnX(list.Count()) - RoundHalfEven(FWidth);
    if (limit <= 0)
        return;
    fx = std::clamp(fx, 0, limit);
    if (fx == -FViewPortOrg.x())
        return;
    FViewPortOrg.setX(-fx);
    Repaint();
    UpdateScrollbarWith(FVScrollbar.Max, fx, FVScrollbar.Visible);
}

}  // namespace kv
