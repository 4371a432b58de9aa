/*
 * Keeps a scrolled picture with its named regions, the current region and the edit mode. A change
 * of picture or scale runs in a fixed order: CalculateSizes derives the content size,
 * UpdateScrollbar brings offset and host in line with it, and a refresh follows. Scroll requests
 * go through SetOrigin, which clamps them to ScrollRange; PictureChanged and UpdateControl set the
 * offset to 0 directly. FList owns the regions, while the current, pressed and edited ones are
 * plain pointers into it.
 */
#include "exercises/models/tracker/tracker_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/base/hit_test.h"
#include "exercises/models/base/layout_length.h"
#include "exercises/models/sentences/read_along_marks.h"
#include "exercises/models/sentences/sentence_list.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"
#include "graphics/image/resource_pack.h"
#include "graphics/text/case_fold.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

TTrackerModel::TTrackerModel(const QRectF& region) : TExerciseModel(region)
{
    FEditable = false;
    PrepareContext();
}

// Defined here, where TLargeImage is a complete type; the header only declares it, and unique_ptr
// could not delete it there.
TTrackerModel::~TTrackerModel() = default;

bool TTrackerModel::LoadFromResource(const TYolResourceFile& pack, int id)
{
    QString name;
    const QByteArray bytes = pack.GetResourceData(id, name);
    if (bytes.isEmpty()) {
        FLastError = pack.LastError();
        return false;
    }
    return SetDataBuffer(bytes);
}

void TTrackerModel::SetImage(const TDibObject& dib)
{
    // The tile size is at least the picture's extent across the scroll axis: scrolled vertically,
    // a width of 1600 gives 1600 and one of 800 gives 1024. The orientation therefore has to be
    // set before the picture.
    const int32_t across = Horizontal() ? dib.Height() : dib.Width();
    FDib = std::make_unique<TLargeImage>(std::max(TileLimit, across));
    FDib->SplitFromDib(dib);
    PictureChanged();
    UpdateScrollbar();
    DoRefreshEvent();
}

void TTrackerModel::Clear()
{
    FDib.reset();
    FBkImage.reset();
    FScrollOrient = TTrackerOrientation::dtoVertical;
    // These point into FList and must be dropped before its items are freed.
    FCurrentSel = FMouseDownItem = FCurrentEditItem = nullptr;
    FList.clear();
    CalculateSizes();
    UpdateScrollbar();
    DoRefreshEvent();
}

// The content size and the offset are left alone, so the scroll position still fits when the same
// pictures are read again; DataWidth and DataHeight give 0 meanwhile.
void TTrackerModel::ReleaseImages()
{
    FDib.reset();
    FBkImage.reset();
}

void TTrackerModel::SetBitmapScale(float value)
{
    if (value == FDibScale)
        return;
    FDibScale = value;
    PictureChanged();
    UpdateScrollbar();
    DoRefreshEvent();
}

void TTrackerModel::PictureChanged()
{
    FOrg = 0;
    FOrigin = QPointF();
    CalculateSizes();
}

void TTrackerModel::CalculateSizes()
{
    // A scale of 0 or less counts as 1. A picture 3000 pixels wide at scale 2 takes 1500 units;
    // the background counts unscaled, and the larger of the two sets the extent.
    const float scale = FDibScale > 0 ? FDibScale : 1.0f;
    const int32_t pw = FDib ? RoundHalfEven(FDib->Width() / scale) : 0;
    const int32_t ph = FDib ? RoundHalfEven(FDib->Height() / scale) : 0;
    // A stored scale near 0 would make the picture endless.
    FImgWidth = LayoutExtent(std::max(pw, FBkImage ? FBkImage->Width() : 0));
    FImgHeight = LayoutExtent(std::max(ph, FBkImage ? FBkImage->Height() : 0));
}

TTrackerItem& TTrackerModel::AddItem(const QRect& region, const QString& text)
{
    auto item = std::make_unique<TTrackerItem>();
    item->Region = LayoutRect(region);
    // The new item's UseExtentText is still false here, so the text becomes its name whole. The
    // reference returned stays good as the list grows, since each item has its own allocation.
    item->SetText(text);
    FList.push_back(std::move(item));
    return *FList.back();
}

TTrackerItem* TTrackerModel::GetItem(int index) const
{
    return index >= 0 && index < ItemCount() ? FList[size_t(index)].get() : nullptr;
}

int TTrackerModel::EditableCount() const
{
    return int(std::count_if(FList.begin(), FList.end(), [](const auto& item) { return item->Editable(); }));
}

TTrackerItem* TTrackerModel::FindItemAt(float x, float y) const
{
    for (const auto& item : FList) {
        // In edit mode the answer boxes are hit, and these are only current after CalculateItems.
        if (FEditMode ? HitsRect(item->DrawRegion(), QPointF(x, y)) : item->Contains(x, y))
            return item.get();
    }
    return nullptr;
}

TTrackerItem* TTrackerModel::FindItemName(QStringView name) const
{
    for (const auto& item : FList) {
        if (SameTextIgnoringCase(item->Text(), name))
            return item.get();
    }
    return nullptr;
}

void TTrackerModel::EnableItem(QStringView name, bool enabled)
{
    if (TTrackerItem* item = FindItemName(name))
        item->Enabled = enabled;
}

void TTrackerModel::SetSelItem(TTrackerItem* item)
{
    // The item must be nullptr or one of FList, as only the pointer is kept.
    if (item == FCurrentSel)
        return;
    FCurrentSel = item;
    if (ShowHotRegion)
        DoRefreshEvent();
}

void TTrackerModel::SetSelText(const QString& value)
{
    // The name is already current, so the view does not scroll again.
    if (FCurrentSel && SameTextIgnoringCase(FCurrentSel->Text(), value))
        return;
    if (value.isEmpty()) {
        SetSelItem(nullptr);
        return;
    }
    TTrackerItem* last = nullptr;
    QRect united;
    for (const auto& item : FList) {
        if (!SameTextIgnoringCase(item->Text(), value))
            continue;
        // `last` also tells whether a match came before; the first one starts the union. Regions
        // from 10 to 50 and from 40 to 90 give 10 to 90.
        united = last ? QRect(QPoint(std::min(united.left(), item->Region.left()),
                                     std::min(united.top(), item->Region.top())),
                              QPoint(std::max(united.right(), item->Region.right()),
                                     std::max(united.bottom(), item->Region.bottom())))
                      : item->Region;
        last = item.get();
    }
    if (last)
        ScrollInView(united);
    SetSelItem(last);
}

void TTrackerModel::ScrollInView(const QRect& rect)
{
    const bool horizontal = Horizontal();
    const int64_t t = horizontal ? rect.left() : rect.top();
    const int64_t b = horizontal ? rect.right() : rect.bottom();
    const int64_t view = RoundHalfEven(horizontal ? FRegion.width() : FRegion.height());
    int64_t p = FOrg;
    if (t < FOrg)
        p = t;
    // Leaves 8 units beyond the far edge: at offset 100 with a view of 300, a bottom at 450 gives
    // 158. This test comes second, so a rectangle sticking out at both ends is placed by its far
    // edge.
    if (b - FOrg > view)
        p = b - view + 8;
    SetOrigin(horizontal ? QPointF(double(p), 0) : QPointF(0, double(p)));
}

QPoint TTrackerModel::LocalOrigin() const
{
    return Horizontal() ? QPoint(FOrg, 0) : QPoint(0, FOrg);
}

void TTrackerModel::ChangeOrigin(int32_t delta)
{
    // A script's delta may be any number: the sum is taken wide, and
    // SetOrigin keeps it within the range.
    const double to = double(FOrg) + delta;
    SetOrigin(Horizontal() ? QPointF(to, 0) : QPointF(0, to));
}

int32_t TTrackerModel::ScrollRange() const
{
    const int64_t view = RoundHalfEven(Horizontal() ? FRegion.width() : FRegion.height());
    // Content 1500 long in a view of 600 leaves 900 to scroll; content shorter than the view makes
    // the difference negative.
    return LayoutExtent((Horizontal() ? FImgWidth : FImgHeight) - view);
}

void TTrackerModel::SetOrigin(QPointF value)
{
    const int32_t range = ScrollRange();
    // Also keeps std::clamp valid, which needs a lower bound not above the upper one.
    if (range < 0)
        return;
    const int32_t wanted = std::clamp(RoundHalfEven(Horizontal() ? value.x() : value.y()), 0, range);
    // Nothing moved, as when a swipe pushes on against either end: at range 900 and offset 900, a
    // wish for 1000 is clamped to 900 and the swipe is stopped.
    if (wanted == FOrg) {
        DoStopSwiping();
        return;
    }
    // FOrg goes first, because LocalOrigin builds the point from it.
    FOrg = wanted;
    FOrigin = QPointF(LocalOrigin());
    DoOriginChanged();
    DoRefreshEvent();
}

void TTrackerModel::UpdateScrollbar()
{
    if (!OnScrollbarUpdate)
        return;
    const int32_t range = ScrollRange();
    // The offset is brought into the new range before the host hears of it, so the callback gets
    // the FOrg that SetOrigin left.
    const int32_t position = std::min(FOrg, range);
    SetOrigin(Horizontal() ? QPointF(position, 0) : QPointF(0, position));
    const bool horizontal = Horizontal();
    const bool visible = horizontal ? FImgWidth > FRegion.width() : FImgHeight > FRegion.height();
    OnScrollbarUpdate(*this, range, FOrg, visible);
}

void TTrackerModel::UpdateControl()
{
    FOrg = 0;
    FOrigin = QPointF();
    CalculateSizes();
    UpdateScrollbar();
    DoRefreshEvent();
}

void TTrackerModel::SetEditMode(bool value)
{
    if (value == FEditMode)
        return;
    FEditMode = value;
    if (value) {
        // Entering starts a fresh round: answers accepted earlier are forgotten. The boxes are
        // laid out before OnCreateEdit, so a host can ask for editing bounds in it.
        for (const auto& item : FList)
            item->SetShowText(false);
        CalculateItems();
        if (OnCreateEdit)
            OnCreateEdit(*this);
    } else {
        // Cleared before the callback, which thus finds no current edit item.
        FCurrentEditItem = nullptr;
        if (OnDestroyEdit)
            OnDestroyEdit(*this);
    }
    DoRefreshEvent();
}

void TTrackerModel::CalculateItems()
{
    // Regions added or renamed during edit mode need this again, since their boxes are measured
    // from the texts.
    for (const auto& item : FList)
        item->CalculateDrawingRegion(DibCanvas());
}

std::unique_ptr<TSentenceList> TTrackerModel::GetSentences()
{
    std::vector<TReadAlongMark> marks;
    for (int i = 0; i < ItemCount(); ++i) {
        TTrackerItem& item = *FList[size_t(i)];
        // The callback holds a reference to the item, so the marks must not outlive the list.
        // Regions are numbered from 1 for the log.
        marks.push_back({item.Text(), i + 1, [&item](const QString& text) { item.SetText(text); }});
    }
    return SentencesFromMarks(marks,
                              LogName.isEmpty() ? QStringLiteral("hot-region picture: region")
                                                : LogName + QStringLiteral(": region"));
}

}  // namespace kv
