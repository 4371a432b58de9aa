/*
 * Holds the two columns, the connections between them and the state of a drag. SetDataText fills
 * the columns; a press on a left knob cuts its connection and starts a line, MouseMove moves the
 * loose end, and MouseUp stores the right item it lands on. Answers and connections are indices
 * into the right column kept in the left items, so code that reorders that column must renumber
 * them as well.
 */
#include "exercises/models/connector/exercise_matcher_model.h"

#include "exercises/models/base/data_text.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

namespace kv {

namespace {

constexpr const char* Model = "connector";

TExerMatchItem* ItemOf(const std::vector<std::unique_ptr<TExerMatchItem>>& column, int index)
{
    // An index outside the column, -1 included, gives nullptr, so callers can pass FCurrentIndex
    // or a failed hit unchecked.
    return index >= 0 && size_t(index) < column.size() ? column[size_t(index)].get() : nullptr;
}

void AddItems(std::vector<std::unique_ptr<TExerMatchItem>>& column, const QList<QStringView>& lines, int from,
              int32_t correct, const char* what)
{
    for (int i = from; i < lines.size(); ++i) {
        // Empty lines take no number. With the right lines "A", "" and "B", item B is number 2 for
        // the answers.
        if (lines[i].isEmpty())
            continue;
        if (!RoomForDataItem(qsizetype(column.size()), Model, what))
            return;
        auto item = std::make_unique<TExerMatchItem>();
        item->Sentence = DataItemText(lines[i], Model);
        item->Correct = correct;
        column.push_back(std::move(item));
    }
}

}  // namespace

TExerciseMatcherModel::TExerciseMatcherModel(const QRectF& region) : TExerciseModel(region)
{
    PrepareContext();
}

TExerciseMatcherModel::~TExerciseMatcherModel() = default;

const TExerMatchItem* TExerciseMatcherModel::LeftItem(int index) const
{
    return ItemOf(FLeftList, index);
}

const TExerMatchItem* TExerciseMatcherModel::RightItem(int index) const
{
    return ItemOf(FRightList, index);
}

void TExerciseMatcherModel::FontChanged()
{
    TExerciseModel::FontChanged();
    // Row heights come from the measured text, so a new font needs a new layout.
    UpdateControl();
}

void TExerciseMatcherModel::SetDataText(QStringView text)
{
    const QStringView data = BoundedDataText(text, Model);
    // Returning before the lists are cleared leaves the present exercise in place.
    if (data.isEmpty())
        return;
    FLeftList.clear();
    FRightList.clear();
    FCurrentIndex = FRightCurrentIndex = -1;
    const qsizetype cut = data.indexOf(u'\\');
    if (cut < 0)
        return;
    AddItems(FLeftList, DataLines(data.left(cut)), 0, 0, "left items");
    const QList<QStringView> right = DataLines(data.mid(cut + 1));
    AddItems(FRightList, right, 1, 0, "right items");
    // Entries beyond the left items are not read; a left item without an
    // entry keeps the first right item as its answer.
    const QList<QStringView> answers = right.isEmpty() ? QList<QStringView>() : right.first().split(u',');
    // The text counts from 1 and Correct from 0: the answers "2,1" give the first left item the
    // right index 1 and the second the index 0.
    for (int k = 0; k < answers.size() && k < LeftCount(); ++k)
        FLeftList[size_t(k)]->Correct =
            DataNumber(answers[k], 0, 1, MaxDataItems, Model, "the number of a right item") - 1;
    FHintCount = 0;
    FOrigin.setY(0);
    UpdateControl();
    FState = TExerciseState::esDoing;
}

void TExerciseMatcherModel::Shuffle(QRandomGenerator& random)
{
    const int n = RightCount();
    // With a single item the search below for a j other than i would never end.
    if (n >= 2) {
        // Renumbers one stored index after a swap: for i = 0 and j = 2, a 0 becomes 2, a 2 becomes
        // 0 and a 1 stays.
        const auto swapped = [](int32_t& index, int i, int j) {
            if (index == i)
                index = j;
            else if (index == j)
                index = i;
        };
        for (int i = 0; i < n; ++i) {
            int j;
            do
                j = int(random.bounded(n));
            while (j == i);
            std::swap(FRightList[size_t(i)], FRightList[size_t(j)]);
            for (const auto& left : FLeftList) {
                swapped(left->Correct, i, j);
                swapped(left->CurrentConnect, i, j);
            }
            swapped(FRightCurrentIndex, i, j);
        }
    }
    // The swapped items still carry the rectangles of their old rows, so the columns must be laid
    // out again.
    UpdateControl();
}

void TExerciseMatcherModel::SetButtonBitmap(const TDEXImage* strip)
{
    // The knobs' size places them and sets the least row height.
    if (FMarkBm.Set(strip) && FUpdated)
        UpdateControl();
}

namespace {

int32_t FixedWidth(int32_t width)
{
    // Negative widths become 0, which means automatic; the test for width > 0 keeps 0 itself from
    // being raised to 80.
    if (width < 0)
        return 0;
    return width > 0 && width < 80 ? 80 : width;
}

}  // namespace

void TExerciseMatcherModel::SetFixedLeftWidth(int32_t width)
{
    StoreAndLayOut(FFixedLeftWidth, FixedWidth(width));
}

void TExerciseMatcherModel::SetFixedRightWidth(int32_t width)
{
    StoreAndLayOut(FFixedRightWidth, FixedWidth(width));
}

void TExerciseMatcherModel::SetOption(uint32_t option)
{
    // For example 0x00C80096 sets the left width to 150 and the right one to 200.
    FFixedLeftWidth = int32_t(option & 0xFFFF);
    FFixedRightWidth = int32_t(option >> 16);
    if (FUpdated)
        UpdateControl();
}

void TExerciseMatcherModel::SetCurrentIndex(int32_t index)
{
    // An index past the last item is ignored, while a negative one passes and clears the
    // selection, since LeftItem then finds nothing.
    if (index > LeftCount() - 1 || index == FCurrentIndex)
        return;
    FCurrentIndex = index;
    const TExerMatchItem* item = LeftItem(index);
    FRightCurrentIndex = item ? item->CurrentConnect : -1;
    DoRefreshEvent();
}

int TExerciseMatcherModel::RightKnobAt(QPointF point) const
{
    for (size_t j = 0; j < FRightList.size(); ++j) {
        if (HitsRect(FRightList[j]->ButtonRgn, point))
            return int(j);
    }
    return -1;
}

void TExerciseMatcherModel::MouseDown(float x, float y)
{
    const QPointF point = ContentPoint(x, y);
    const float height = float(FRegion.height());
    // Whether the press lies in the column is asked in view coordinates, which item it meets in
    // content coordinates, because only the latter follow scrolling. This part runs before the
    // Doing test, so items can be selected in any state; a press below the last item selects none.
    if (HitsRect(QRectF(0, 0, FLeftWidth, height), QPointF(x, y))) {
        int hit = -1;
        for (size_t i = 0; i < FLeftList.size() && hit < 0; ++i)
            hit = HitsRect(FLeftList[i]->Region, point) ? int(i) : -1;
        SetCurrentIndex(hit);
        return;
    }
    if (!Doing())
        return;
    const TDEXImage& knob = FMarkBm.Get();
    if (!HitsRect(QRectF(FLeftWidth, 0, knob.Width(), height), QPointF(x, y)))
        return;
    int hit = -1;
    for (size_t i = 0; i < FLeftList.size() && hit < 0; ++i)
        hit = HitsRect(FLeftList[i]->ButtonRgn, point) ? int(i) : -1;
    SetCurrentIndex(hit);
    if (TExerMatchItem* item = ItemOf(FLeftList, hit)) {
        // MouseUp needs to know later that a connection was cut here, so this must be read before
        // CurrentConnect is cleared.
        FDragUnlinked = item->CurrentConnect >= 0;
        item->CurrentConnect = -1;
        StartPoint = LeftCenter(hit);
        EndPoint = point;
        IsLeftDown = true;
    }
}

int TExerciseMatcherModel::MouseMove(float x, float y)
{
    const QPointF point = ContentPoint(x, y);
    if (!IsLeftDown) {
        for (const auto& item : FLeftList) {
            if (HitsRect(item->ButtonRgn, point))
                return 1;
        }
        return 0;
    }
    EndPoint = point;
    // Dragging past the view's edge scrolls a row at a time.
    const int32_t row = RoundHalfEven(MinRowHeight());
    // Each call scrolls at most once, so a long drag advances by one row per mouse move.
    if (y > FRegion.height())
        ChangeOrigin(row);
    else if (y < 0)
        ChangeOrigin(-row);
    DoRefreshEvent();
    return 0;
}

void TExerciseMatcherModel::MouseUp(float x, float y)
{
    if (!IsLeftDown)
        return;
    const float kw = float(FMarkBm.Get().Width());
    const float width = float(FRegion.width());
    const QRectF strip(QPointF(width - FRightWidth - kw, 0), QPointF(width, FRegion.height()));
    // RightKnobAt tests the knobs alone, so a release on the text of a right item gives -1 and
    // connects nothing.
    const int j = HitsRect(strip, QPointF(x, y)) ? RightKnobAt(ContentPoint(x, y)) : -1;
    TExerMatchItem* item = ItemOf(FLeftList, FCurrentIndex);
    if (item && j >= 0) {
        // Other left items keep their connections, so several may lead to the same right item.
        item->CurrentConnect = j;
        FRightCurrentIndex = j;
    }
    // Cleared before the refresh, or DrawControl would still paint the loose line.
    IsLeftDown = false;
    DoRefreshEvent();
    // A line that ends beside the knobs still took the old connection away.
    if (item && (j >= 0 || FDragUnlinked))
        Changed();
}

int32_t TExerciseMatcherModel::ShownConnect(const TExerMatchItem& item) const
{
    return FState == TExerciseState::esAnswered ? item.Correct : item.CurrentConnect;
}

bool TExerciseMatcherModel::CanDone() const
{
    if (!Doing())
        return false;
    // One connection is enough; the others may still be open.
    for (const auto& item : FLeftList) {
        if (item->CurrentConnect >= 0)
            return true;
    }
    return false;
}

float TExerciseMatcherModel::Done()
{
    // An empty exercise scores 0 without going through Marked.
    if (FLeftList.empty())
        return 0;
    int right = 0;
    for (const auto& item : FLeftList)
        right += item->CurrentConnect == item->Correct ? 1 : 0;
    // The score counts left items: with 3 of 4 connected to their answers, Marked gets 3 and 4.
    return Marked(right, LeftCount());
}

void TExerciseMatcherModel::Hint()
{
    TExerMatchItem* item = ItemOf(FLeftList, FCurrentIndex);
    // The hint solves the selected left item; with none selected nothing changes and no hint is
    // counted.
    if (!CanHint() || !item)
        return;
    item->CurrentConnect = item->Correct;
    DoRefreshEvent();
    ++FHintCount;
}

void TExerciseMatcherModel::ReDo()
{
    // Only the pupil's connections go. The items, their answers and a shuffled order stay as they
    // are.
    for (const auto& item : FLeftList)
        item->CurrentConnect = -1;
    FHintCount = 0;
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

}  // namespace kv
