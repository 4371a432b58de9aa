/*
 * Places and measures the items, then keeps the scroll position within the resulting content size.
 * UpdateControl runs the whole sequence, and changes to texts, order or sizes end in it. A column
 * width of zero stacks the items and scrolls vertically; any other fills columns from top to
 * bottom and scrolls horizontally. Host handlers can supply heights and are told of column count
 * and scrollbar changes.
 */
#include "exercises/models/list/yol_list_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/layout_length.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <cmath>

namespace kv {

void TYolListModel::UpdateControl()
{
    // Painting renders only null pictures, so one kept here would go on showing the old text, size
    // or position.
    ClearCaches();
    if (AutoNumbering)
        Renumbering();
    if (FColumnWidth != 0)
        LayOutColumns();
    else
        LayOutList();
    // Applies the old origin again to bring it within the new content size, for example after
    // items were deleted. It has to follow the layout, which sets the limits.
    SetOrigin(FOrigin);
    if (FItemIndex > Count() - 1)
        FItemIndex = -1;
    DoRefreshEvent();
    UpdateScrollbar();
}

void TYolListModel::ClearCaches()
{
    for (TYolListColumnInfo& column : FColumns)
        column.Bitmap = QImage();
    for (const auto& item : FList)
        item->ClearCache();
}

void TYolListModel::Renumbering()
{
    for (int i = 0; i < Count(); ++i)
        FList[size_t(i)]->Number = i + 1;
}

void TYolListModel::MeasureItem(TYolListItem& item)
{
    QRectF rect(QPointF(item.Indent, 0), QPointF(ItemWidth(), 25));
    if (FTrailIcons && item.TrailIconIndex >= 0)
        rect.setRight(rect.right() - (FTrailIcons->Width() + 8));
    // Cleared so that a host handler which sets only h leaves zero here, and h then serves as the
    // text height too.
    item.TextHeight = 0;
    int32_t h = 0;
    if (!AutoLineHeight && OnMeasureItem) {
        // The host's heights may come from a script.
        OnMeasureItem(*this, item.Index, item, h);
        h = LayoutLength(h);
        item.TextHeight = LayoutLength(item.TextHeight);
    }
    // Zero means that no host height was given, so the text is measured at the width left beside
    // indent and trailing icon. A text 20 high with ItemSpacing 6 makes an item of 30, while a
    // host height of 30 makes one of 34.
    if (h == 0) {
        item.TextHeight = item.Content.isEmpty()
            ? 4
            : RoundHalfEven(MeasureText(DibCanvas(), rect, item.Content, FFont.Style, UseSpecText));
        item.Height = LayoutLength(int64_t(item.TextHeight) + ItemSpacing + 4);
    } else if (item.Content == u"---") {
        // A separator line, whatever the minimum.
        item.Height = 8;
        return;
    } else {
        if (item.TextHeight == 0)
            item.TextHeight = h;
        item.Height = h + 4;
    }
    if (FMinimumHeight > 0 && item.Height < FMinimumHeight)
        item.Height = FMinimumHeight;
}

void TYolListModel::LayOutList()
{
    // The running totals are 64-bit, so a long list of tall items does not overflow before
    // LayoutExtent narrows the result.
    int64_t top = FTopSpacing;
    int64_t sum = 0;
    for (int i = 0; i < Count(); ++i) {
        TYolListItem& item = *FList[size_t(i)];
        item.Index = i;
        item.y = LayoutExtent(top);
        item.x = 0;
        MeasureItem(item);
        top += item.Height;
        sum += item.Height;
    }
    FMaxHeight = LayoutExtent(sum + FBottomSpacing);
}

void TYolListModel::LayOutColumns()
{
    const size_t before = FColumns.size();
    FColumns.clear();
    FColumns.push_back({0, 0, 0, {}});
    int64_t pos = 0;
    int64_t top = 0;
    for (int i = 0; i < Count(); ++i) {
        TYolListItem& item = *FList[size_t(i)];
        item.Index = i;
        item.y = LayoutExtent(top);
        item.x = LayoutExtent(pos);
        MeasureItem(item);
        // An item breaks to a new column even from an empty one, so an item
        // taller than the region stands alone.
        if (double(top + item.Height) > FRegion.height()) {
            // In a region 100 high, three items of 40 give 80 + 40 = 120 at the third. Column 0
            // then ends at index 1, and the third item opens column 1 at y 0.
            FColumns.back().endIndex = i - 1;
            pos += FColumnWidth + FColumnSpacing;
            item.x = LayoutExtent(pos);
            item.y = 0;
            FColumns.push_back({i, i, item.x, {}});
            top = 0;
        }
        top += item.Height;
    }
    // Closes the last column, which no break has ended. For an empty list this gives -1, one below
    // its startIndex.
    FColumns.back().endIndex = Count() - 1;
    FMaxWidth = LayoutExtent(int64_t(FColumnWidth + FColumnSpacing) * int64_t(FColumns.size()));
    if (FColumns.size() != before && OnColumnChanged)
        OnColumnChanged(*this);
}

// --- scrolling ---

bool TYolListModel::SetOrgAxis(float value, int32_t content, double view, bool horizontal)
{
    // Limits the origin to 0 up to content minus view: content 500 in a view of 200 turns 400 into
    // 300. Content that fits goes back to 0.
    double v = std::max(double(value), 0.0);
    if (content > view && v > content - view)
        v = content - view;
    if (view >= content)
        v = 0;
    const double current = horizontal ? FOrigin.x() : FOrigin.y();
    // Scrolling runs along one axis only. The other is zeroed even when the position turns out
    // unchanged, which clears what a switch between list and columns left behind.
    if (horizontal)
        FOrigin.setY(0);
    else
        FOrigin.setX(0);
    if (RoundHalfEven(v) == RoundHalfEven(current)) {
        // The host ends a swipe that reached the end.
        DoStopSwiping();
        return false;
    }
    if (horizontal)
        FOrigin.setX(RoundHalfEven(v));
    else
        FOrigin.setY(RoundHalfEven(v));
    DoRefreshEvent();
    DoOriginChanged();
    return true;
}

void TYolListModel::SetOrgX(float value)
{
    SetOrgAxis(value, FMaxWidth, FRegion.width(), true);
}

void TYolListModel::SetOrgY(float value)
{
    SetOrgAxis(value, FMaxHeight, FRegion.height(), false);
}

void TYolListModel::SetOrigin(QPointF value)
{
    if (FColumnWidth != 0)
        SetOrgX(float(value.x()));
    else
        SetOrgY(float(value.y()));
}

void TYolListModel::ChangeOrigin(int32_t delta)
{
    if (FColumnWidth != 0)
        SetOrgX(float(FOrigin.x() + delta));
    else
        SetOrgY(float(FOrigin.y() + delta));
}

void TYolListModel::UpdateScrollbar()
{
    if (!OnScrollbarUpdate)
        return;
    const bool columns = FColumnWidth != 0;
    const int32_t content = columns ? FMaxWidth : FMaxHeight;
    const double view = columns ? FRegion.width() : FRegion.height();
    const double pos = columns ? FOrigin.x() : FOrigin.y();
    // The scrollbar's range is the farthest origin, not the content size: 500 in a view of 200
    // gives 300.
    if (content > view)
        OnScrollbarUpdate(*this, content - RoundHalfEven(view), RoundHalfEven(pos), true);
    else
        OnScrollbarUpdate(*this, 0, 0, false);
}

}  // namespace kv
