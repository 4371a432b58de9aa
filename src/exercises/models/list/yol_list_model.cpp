/*
 * Keeps the items, the current index and the selection, and turns edits, taps and key moves into
 * layout, scrolling and events. The list owns its items through pointers, so moving or sorting
 * them leaves their addresses valid until they are deleted. Changes that affect size or order pass
 * through UpdateControl, which also renews every item's Index. FItemIndex, the current item, is
 * kept apart from the items' own selected flags, since several can be selected at once.
 */
#include "exercises/models/list/yol_list_model.h"

#include "exercises/models/base/data_text.h"
#include "exercises/models/base/layout_length.h"
#include "graphics/draw/display_settings.h"
#include "graphics/text/case_fold.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

TYolListModel::TYolListModel(const QRectF& region) : TExerciseModel(region)
{
    PrepareContext();
    // Qualified because during construction no override of a derived class is reached; this names
    // the version that runs.
    TYolListModel::FontChanged();
}

TYolListModel::~TYolListModel() = default;

void TYolListModel::FontChanged()
{
    TExerciseModel::FontChanged();
    UpdateControl();
}

void TYolListModel::LayOutAndRepaint()
{
    UpdateControl();
    DoRefreshEvent();
}

// --- items ---

TYolListItem* TYolListModel::GetListItem(int index) const
{
    // Answers null for a bad index, so FItemIndex can be passed even when it is -1.
    return InRange(index) ? FList[size_t(index)].get() : nullptr;
}

void TYolListModel::InstallHandler(TYolListItem& item)
{
    // The list owns its items, so the handler never outlives the list.
    item.OnSelectedChanged = [this](TYolListItem& sender) { ItemSelectedChanged(sender); };
}

// The reference stays valid while the list grows, because the vector moves only pointers; deleting
// the item ends it. With update false the caller can fill in more fields before the layout.
TYolListItem& TYolListModel::AddItem(const QString& st, bool update)
{
    auto item = std::make_unique<TYolListItem>();
    item->Content = st;
    item->Indent = FIndent;
    item->Number = Count() + 1;
    item->Color = clListNone;
    item->TextColor = clListNone;
    item->Enabled = true;
    InstallHandler(*item);
    FList.push_back(std::move(item));
    if (update && FEnableUpdated)
        UpdateControl();
    return *FList.back();
}

TYolListItem* TYolListModel::InsertItem(const QString& st, int atIndex, bool update)
{
    // An index equal to Count() is accepted and appends.
    if (atIndex < 0 || atIndex > Count()) {
        qCWarning(lcExercises) << "list: no position" << atIndex << "to insert at in" << Count() << "items";
        return nullptr;
    }
    // Number stays 0, so an inserted item shows no number or icon until the caller or
    // AutoNumbering sets one.
    auto item = std::make_unique<TYolListItem>();
    item->Content = st;
    item->Indent = FIndent;
    item->Color = clListNone;
    // Takes the model's colour as it is now, whereas the clListNone given by AddItem is looked up
    // at each drawing.
    item->TextColor = TextColor;
    item->Enabled = true;
    InstallHandler(*item);
    TYolListItem* p = item.get();
    FList.insert(FList.begin() + atIndex, std::move(item));
    if (update && FEnableUpdated)
        UpdateControl();
    return p;
}

TYolListItem& TYolListModel::AddItemData(const QString& st, int32_t data)
{
    // Added without a layout so that Data is in place before UpdateControl, whose measuring
    // handler receives the item and may read it. The other data and object variants keep the same
    // order.
    TYolListItem& item = AddItem(st, false);
    item.Data = data;
    if (FEnableUpdated)
        UpdateControl();
    return item;
}

TYolListItem& TYolListModel::AddItemObject(const QString& st, TDGObjRef object)
{
    TYolListItem& item = AddItem(st, false);
    item.ObjectData = object;
    if (FEnableUpdated)
        UpdateControl();
    return item;
}

TYolListItem* TYolListModel::InsertItemData(const QString& st, int32_t data, int atIndex)
{
    TYolListItem* item = InsertItem(st, atIndex, false);
    if (item)
        item->Data = data;
    if (item && FEnableUpdated)
        UpdateControl();
    return item;
}

TYolListItem* TYolListModel::InsertItemObject(const QString& st, TDGObjRef object, int atIndex)
{
    TYolListItem* item = InsertItem(st, atIndex, false);
    if (item)
        item->ObjectData = object;
    if (item && FEnableUpdated)
        UpdateControl();
    return item;
}

// Moves the item without a layout, which the caller has to run. newIndex counts after the removal:
// in A B C D, moving 0 to 2 gives B C A D.
bool TYolListModel::TakeAndPut(int curIndex, int newIndex)
{
    if (!InRange(curIndex) || !InRange(newIndex)) {
        qCWarning(lcExercises) << "list: no move from" << curIndex << "to" << newIndex << "in" << Count()
                               << "items";
        return false;
    }
    std::unique_ptr<TYolListItem> item = std::move(FList[size_t(curIndex)]);
    FList.erase(FList.begin() + curIndex);
    FList.insert(FList.begin() + newIndex, std::move(item));
    return true;
}

// Each entry is the old index of the item for that place: 2, 0, 1 turns A B C into C A B. Every
// index must occur exactly once, since a repeated one would find its item already moved away. The
// caller runs the layout.
void TYolListModel::Reorder(const std::vector<int>& order)
{
    Q_ASSERT(order.size() == FList.size());
    std::vector<std::unique_ptr<TYolListItem>> items;
    items.reserve(FList.size());
    for (int k : order)
        items.push_back(std::move(FList[size_t(k)]));
    FList = std::move(items);
}

bool TYolListModel::MoveItem(int curIndex, int newIndex)
{
    if (!TakeAndPut(curIndex, newIndex))
        return false;
    UpdateControl();
    return true;
}

void TYolListModel::DeleteItem(int index)
{
    if (!InRange(index))
        return;
    // Destroys the item, so pointers and references to it end here. The indices after it shift,
    // and no item stays current.
    FList.erase(FList.begin() + index);
    FItemIndex = -1;
    UpdateControl();
}

void TYolListModel::Clear()
{
    FList.clear();
    FColumns.clear();
    FMaxHeight = 0;
    FMaxWidth = 0;
    FOrigin = QPointF(0, 0);
    FItemIndex = -1;
    // Runs on the emptied list, so the host hears of the vanished scrollbar and, in columns, of
    // the reset to one empty column.
    UpdateControl();
}

QString TYolListModel::GetItem(int index) const
{
    return InRange(index) ? FList[size_t(index)]->Content : QString();
}

void TYolListModel::SetItem(int index, const QString& value)
{
    if (!InRange(index))
        return;
    FList[size_t(index)]->Content = value;
    UpdateControl();
}

int32_t TYolListModel::GetItemData(int index) const
{
    return InRange(index) ? FList[size_t(index)]->Data : 0;
}

void TYolListModel::SetItemData(int index, int32_t value)
{
    if (InRange(index))
        FList[size_t(index)]->Data = value;
}

TDGObjRef TYolListModel::GetItemObject(int index) const
{
    return InRange(index) ? FList[size_t(index)]->ObjectData : TDGObjRef();
}

void TYolListModel::SetItemObject(int index, TDGObjRef value)
{
    if (InRange(index))
        FList[size_t(index)]->ObjectData = value;
}

QString TYolListModel::Text() const
{
    QString text;
    for (size_t i = 0; i < FList.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += FList[i]->Content;
    }
    return text;
}

void TYolListModel::SetText(QStringView value)
{
    // Empty text, or text of nothing but blanks and control characters, leaves the list as it is;
    // Clear is the way to empty it.
    if (std::all_of(value.begin(), value.end(), [](QChar c) { return c.unicode() <= u' '; }))
        return;
    SetEnableUpdate(false);
    // Destroys the old items before the new text is split, so value must not be a view into one of
    // their texts.
    Clear();
    for (QStringView line : DataLines(BoundedDataText(value, "list")))
        AddItem(line.toString());
    SetEnableUpdate(true);
}

// --- current item and selection ---

void TYolListModel::SetItemIndex(int value, bool isShift, bool isCtrl)
{
    // Past the end is ignored, while anything below -1 counts as -1, which deselects all.
    if (value > Count() - 1)
        return;
    value = std::max(value, -1);
    if (value == FItemIndex)
        return;
    // This path leaves FItemIndex where it is, as the fixed end for the next range.
    if (MultiSelect && (isShift || isCtrl)) {
        ExtendSelection(value, isShift, isCtrl);
        return;
    }
    for (const auto& item : FList)
        item->SetSelected(false);
    if (value >= 0) {
        TYolListItem& item = *FList[size_t(value)];
        if (!item.Enabled)
            return;
        item.SetSelected(true);
    }
    // Set before the scrolling and the events, so handlers already see the new current item.
    FItemIndex = value;
    if (value >= 0)
        ShowItem(value);
    DoRefreshEvent();
    Changed();
}

void TYolListModel::ShowItem(int index)
{
    // The rectangle is relative to the view, so a negative edge is the distance hidden and is
    // added to the origin.
    const QRectF r = GetItemRect(index);
    if (FColumnWidth != 0) {
        if (r.right() < 0 || r.left() < 0)
            SetOrgX(float(FOrigin.x() - std::abs(r.left())));
        else if (r.left() > FRegion.width() || r.right() > FRegion.width())
            SetOrgX(float(FOrigin.x() + r.right() - FRegion.width()));
        return;
    }
    if (IsTouchDevice()) {
        // A finger hides what is under it: the item comes to stand a
        // finger's breadth below the top.
        if (r.bottom() < 0 || r.top() < 0)
            SetOrgY(float(FOrigin.y() - std::abs(r.top()) - 44));
        else
            SetOrgY(float(FOrigin.y() + r.top() - 44));
        return;
    }
    if (r.bottom() < 0 || r.top() < 0)
        SetOrgY(float(FOrigin.y() - std::abs(r.top())));
    else if (r.top() > FRegion.height() || r.bottom() > FRegion.height())
        SetOrgY(float(FOrigin.y() + r.bottom() - FRegion.height()));
}

// Shift alone replaces the selection with the range from the current item, Shift with Ctrl adds
// that range, and Ctrl alone toggles one item. As the current item stays put, Shift on 5 and then
// on 3 with 2 current selects 2 to 5, then 2 to 3.
void TYolListModel::ExtendSelection(int value, bool isShift, bool isCtrl)
{
    if (!isCtrl) {
        for (const auto& item : FList)
            item->SetSelected(false);
        SelectRange(FItemIndex, value);
    } else if (isShift) {
        SelectRange(FItemIndex, value);
    } else if (InRange(value) && FList[size_t(value)]->Enabled) {
        TYolListItem& item = *FList[size_t(value)];
        item.SetSelected(!item.Selected());
    }
    DoRefreshEvent();
    Changed();
}

void TYolListModel::SelectRange(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    // With no current item the range begins at -1, which is raised to 0, so it runs from the first
    // item. Disabled items inside it are passed over.
    for (int i = std::max(a, 0); i <= b && i < Count(); ++i) {
        if (FList[size_t(i)]->Enabled)
            FList[size_t(i)]->SetSelected(true);
    }
}

bool TYolListModel::GetSelected(int index) const
{
    return InRange(index) && FList[size_t(index)]->Selected();
}

// Changes only the selected flag: the current index stays, and Changed is not raised as it is in
// SetItemIndex.
void TYolListModel::SetSelected(int index, bool value)
{
    if (!InRange(index))
        return;
    if (!MultiSelect) {
        for (const auto& item : FList)
            item->SetSelected(false);
    }
    TYolListItem& item = *FList[size_t(index)];
    if (item.Selected() == value)
        return;
    item.SetSelected(value);
    if (EnableUpdate())
        DoRefreshEvent();
}

void TYolListModel::ClearSelection()
{
    for (const auto& item : FList)
        item->SetSelected(false);
    DoRefreshEvent();
}

int TYolListModel::SelCount() const
{
    return int(std::count_if(FList.begin(), FList.end(), [](const auto& item) { return item->Selected(); }));
}

// Walks from the given index, itself included, until an enabled item or the end of the list. With
// items 3 and 4 disabled, going down from 3 finds 5. step must not be zero, or a disabled start
// would never be left.
int TYolListModel::NearestEnabled(int from, int step) const
{
    for (int i = from; InRange(i); i += step) {
        if (FList[size_t(i)]->Enabled)
            return i;
    }
    return -1;
}

void TYolListModel::MoveTo(int index)
{
    // A search that found nothing gives -1, which SetItemIndex would take as a request to
    // deselect.
    if (index >= 0)
        SetItemIndex(index, false, false);
}

void TYolListModel::MoveUpItem()
{
    if (FItemIndex > 0)
        MoveTo(NearestEnabled(FItemIndex - 1, -1));
}

void TYolListModel::MoveDownItem()
{
    // With no current item this starts at index 0, whereas MoveUpItem does nothing then.
    if (FItemIndex < Count() - 1)
        MoveTo(NearestEnabled(FItemIndex + 1, 1));
}

void TYolListModel::MoveHomeItem()
{
    MoveTo(NearestEnabled(0, 1));
}

void TYolListModel::MoveEndItem()
{
    MoveTo(NearestEnabled(Count() - 1, -1));
}

QRectF TYolListModel::GetItemRect(int index) const
{
    if (!InRange(index))
        return QRectF();
    const TYolListItem& item = *FList[size_t(index)];
    // Content coordinates less the origin give the place in the view, which is what taps and
    // ShowItem work with.
    return QRectF(item.x - FOrigin.x(), item.y - FOrigin.y(), ItemWidth(), item.Height);
}

int TYolListModel::GetItemAt(float x, float y) const
{
    for (int i = 0; i < Count(); ++i) {
        if (HitsRect(GetItemRect(i), QPointF(x, y)))
            return i;
    }
    return -1;
}

void TYolListModel::DoTapped(Qt::KeyboardModifiers shift, float x, float y)
{
    const int i = GetItemAt(float(RoundHalfEven(x)), float(RoundHalfEven(y)));
    if (i < 0 || !FList[size_t(i)]->Enabled)
        return;
    // Meta counts as Ctrl as well, because on macOS Qt reports the Command key as Ctrl and the
    // Control key as Meta.
    SetItemIndex(i, shift.testFlag(Qt::ShiftModifier),
                 shift.testFlag(Qt::ControlModifier) || shift.testFlag(Qt::MetaModifier));
}

// --- sorting and searching ---

void TYolListModel::Sort(const TSortProc& proc)
{
    // The current item is followed to where it goes, as its selection is.
    const TYolListItem* current = GetListItem(FItemIndex);
    // Looks the text up by index at each call, since the items change places during the sort.
    const auto text = [this](int k) -> const QString& { return FList[size_t(k)]->Content; };
    // A quicksort that stays within its range whatever the comparison
    // answers, and goes down the smaller side first, so its depth stays
    // small on any order. The items change places whole.
    std::vector<std::pair<int, int>> ranges;
    if (Count() > 1)
        ranges.emplace_back(0, Count() - 1);
    while (!ranges.empty()) {
        auto [l, r] = ranges.back();
        ranges.pop_back();
        int i = l, j = r;
        // A copy, so the pass goes on comparing with the same text after the middle item has
        // moved.
        const QString pivot = text((l + r) / 2);
        do {
            // The bounds on i and j hold even when proc contradicts itself, which would otherwise
            // carry an index past the range.
            while (proc(text(i), pivot) < 0 && i < r)
                ++i;
            while (proc(pivot, text(j)) < 0 && j > l)
                --j;
            // Equal indices swap an item with itself, which is harmless, and still step both on;
            // without that the loop would not end. Items with equal texts may change their order.
            if (i <= j) {
                std::swap(FList[size_t(i)], FList[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The range pushed last is taken first. If 0 to 9 splits into 0 to 6 and 7 to 9, the left
        // one is pushed first and waits while the shorter right one is sorted.
        const bool leftLarger = j - l > r - i;
        if (leftLarger && l < j)
            ranges.emplace_back(l, j);
        if (i < r)
            ranges.emplace_back(i, r);
        if (!leftLarger && l < j)
            ranges.emplace_back(l, j);
    }
    // Found again by address, since the swaps moved only the pointers. Without a current item
    // FItemIndex stays as it was.
    if (current) {
        for (int k = 0; k < Count(); ++k) {
            if (FList[size_t(k)].get() == current)
                FItemIndex = k;
        }
    }
    UpdateControl();
}

void TYolListModel::AutoSort()
{
    Sort([](const QString& a, const QString& b) { return CompareTextIgnoringCase(a, b); });
}

int TYolListModel::IndexOf(QStringView st) const
{
    for (int i = 0; i < Count(); ++i) {
        if (SameTextIgnoringCase(FList[size_t(i)]->Content, st))
            return i;
    }
    return -1;
}

int TYolListModel::SeekNear(QStringView wst) const
{
    for (int i = 0; i < Count(); ++i) {
        QStringView t = FList[size_t(i)]->Content;
        // Each leading "~" is dropped with the character after it, so "~a~bWord" is compared as
        // "Word". The limit on the length lets a lone "~" end as empty text.
        while (UseSpecText && t.startsWith(u'~'))
            t = t.mid(std::min<qsizetype>(2, t.size()));
        // Compares only as many characters as were typed, so the first item beginning with them
        // wins.
        if (SameTextIgnoringCase(wst, t.left(wst.size())))
            return i;
    }
    return -1;
}

int TYolListModel::ScrollSeekNear(QStringView wst)
{
    const int i = SeekNear(wst);
    if (i >= 0) {
        const TYolListItem& item = *FList[size_t(i)];
        // Scrolls only when the item lies wholly outside the view, and then brings it to the top
        // as far as the content allows.
        if (item.y + item.Height - FOrigin.y() < 0 || item.y - FOrigin.y() > FRegion.height())
            SetOrgY(float(item.y));
    }
    return i;
}

// --- settings ---

int32_t TYolListModel::ItemWidth() const
{
    // A column width of zero means a plain list, whose items are as wide as the region.
    return FColumnWidth != 0 ? FColumnWidth : RoundHalfEven(FRegion.width());
}

int TYolListModel::ColumnCount() const
{
    return FColumnWidth <= 0 ? 1 : int(FColumns.size());
}

void TYolListModel::SetColumnWidth(int32_t value)
{
    // At most two thirds of the region: 200 for a width of 300. Zero turns the columns off.
    value = std::clamp(value, 0, LayoutSize(RoundHalfEven(FRegion.width() / 3 * 2)));
    if (value == FColumnWidth)
        return;
    FColumnWidth = value;
    // Drops columns laid out at the old width. The layout then counts from none, so it reports
    // OnColumnChanged even if their number comes out the same.
    FColumns.clear();
    LayOutAndRepaint();
}

void TYolListModel::SetColumnSpacing(int32_t value)
{
    value = std::clamp(value, 0, 50);
    if (value == FColumnSpacing)
        return;
    FColumnSpacing = value;
    // The spacing matters only between columns; a plain list just keeps the value for later.
    if (FColumnWidth > 0)
        LayOutAndRepaint();
}

void TYolListModel::SetColumnLines(bool value)
{
    if (value == FColumnLines)
        return;
    FColumnLines = value;
    // The lines are painted between the column pictures and not into them, so a repaint is enough.
    if (FColumnWidth > 0)
        DoRefreshEvent();
}

void TYolListModel::SetTopSpacing(int32_t value)
{
    value = LayoutLength(value);
    if (value == FTopSpacing)
        return;
    FTopSpacing = value;
    LayOutAndRepaint();
}

void TYolListModel::SetBottomSpacing(int32_t value)
{
    value = LayoutLength(value);
    if (value == FBottomSpacing)
        return;
    FBottomSpacing = value;
    LayOutAndRepaint();
}

void TYolListModel::SetMinimumHeight(int32_t value)
{
    value = LayoutLength(value);
    if (value == FMinimumHeight)
        return;
    FMinimumHeight = value;
    // While updating is off only the value is kept; SetEnableUpdated runs the layout when it is
    // turned on again.
    if (FEnableUpdated)
        UpdateControl();
}

void TYolListModel::SetIndent(int32_t value)
{
    value = LayoutLength(value);
    if (value == FIndent)
        return;
    // Items take the indent when they are made, so those already in the list keep theirs.
    FIndent = value;
    if (AutoLineHeight)
        UpdateControl();
    else
        DoRefreshEvent();
}

void TYolListModel::SetEnableUpdated(bool value)
{
    if (value == FEnableUpdated)
        return;
    // Set before the layout, so handlers called from it see updating as on. One layout here makes
    // up for those skipped, which makes adding many items cheaper.
    FEnableUpdated = value;
    if (value)
        UpdateControl();
}

}  // namespace kv
