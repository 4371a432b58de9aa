/*
 * Holds the statements of a true-or-false exercise and the pupil's marks on them. Data lines
 * become items, a click steps an item's status or makes it current, and Done counts the statuses
 * that equal the expected ones. Changes to the list or the box size need a new layout through
 * UpdateControl before clicks can find the items; changes to a status only need a repaint. The
 * base class's state decides what is allowed: marks change by mouse only while the exercise is
 * being done.
 */
#include "exercises/models/checker/exercise_checker_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "scene/images/dex_image.h"

namespace kv {

namespace {

constexpr const char* Model = "true or false";

// The next status of a box a click steps: with two statuses a box once
// marked only toggles between 1 and 2.
uint8_t NextStatus(uint8_t status, int32_t statusNumber)
{
    // The row is the number of statuses less one, the column the present status. With three, 0
    // goes to 1, 2 and back to 0; with one, 0 goes to 2 and back. The number must be 1 to 3, which
    // SetStatusNumber ensures.
    static constexpr uint8_t cycle[3][3] = {{2, 2, 0}, {1, 2, 1}, {1, 2, 0}};
    return status <= 2 ? cycle[statusNumber - 1][status] : status;
}

}  // namespace

TExerciseCheckerModel::TExerciseCheckerModel(const QRectF& region) : TExerciseModel(region)
{
    // The box size has to be settled first, since FontChanged ends in a layout that uses it.
    FitBoxToStrip();
    PrepareContext();
    TExerciseCheckerModel::FontChanged();
}

TExerciseCheckerModel::~TExerciseCheckerModel() = default;

void TExerciseCheckerModel::FontChanged()
{
    TExerciseModel::FontChanged();
    FIndent = NumberColumnWidth();
    UpdateControl();
}

void TExerciseCheckerModel::SetDataText(QStringView text)
{
    FData.clear();
    for (QStringView line : DataLines(BoundedDataText(text, Model))) {
        if (line.isEmpty())
            continue;
        // When the list is full the remaining lines are dropped, and the statements already taken
        // stay.
        if (!RoomForDataItem(Count(), Model, "statements"))
            break;
        FData.push_back(ParseItem(line));
    }
    UpdateControl();
    FState = TExerciseState::esDoing;
}

void TExerciseCheckerModel::AddItem(QStringView line, uint8_t answer)
{
    if (!RoomForDataItem(Count(), Model, "statements"))
        return;
    FData.push_back(ParseItem(line));
    FData.back()->Answer = answer;
    // With updates held back, the new item has an empty row and box until the next UpdateControl.
    if (EnableUpdate())
        UpdateControl();
}

std::unique_ptr<TExerCheckerItem> TExerciseCheckerModel::ParseItem(QStringView line)
{
    auto item = std::make_unique<TExerCheckerItem>();
    // Only the first "\" divides the line: "2\Snow is white" expects status 2, and any later "\"
    // goes on with the statement.
    const qsizetype cut = line.indexOf(u'\\');
    item->Sentence = DataItemText(cut < 0 ? line : line.mid(cut + 1), Model);
    if (cut >= 0)
        item->Answer = uint8_t(DataNumber(line.left(cut), 0, 0, 255, Model, "the expected status"));
    return item;
}

const TExerCheckerItem* TExerciseCheckerModel::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FData[size_t(index)].get() : nullptr;
}

void TExerciseCheckerModel::MouseDown(float x, float y)
{
    if (!Doing())
        return;
    const QPointF point = ContentPoint(x, y);
    for (size_t i = 0; i < FData.size(); ++i) {
        TExerCheckerItem& item = *FData[i];
        // A click on a box leaves the current statement as it was; only a click on the text moves
        // it.
        if (HitsRect(item.ButtonRng, point)) {
            item.Status = NextStatus(item.Status, FStatusNumber);
            DoRefreshEvent();
            Changed();
            return;
        }
        if (HitsRect(item.Region, point)) {
            if (FCurItem != int32_t(i)) {
                FCurItem = int32_t(i);
                DoRefreshEvent();
            }
            // The current statement is what a hint shows.
            Changed();
            return;
        }
    }
}

int TExerciseCheckerModel::MouseMove(float x, float y) const
{
    const QPointF point = ContentPoint(x, y);
    for (const auto& item : FData) {
        if (HitsRect(item->ButtonRng, point))
            return 1;
    }
    return 0;
}

uint8_t TExerciseCheckerModel::ShownStatus(const TExerCheckerItem& item) const
{
    return FState == TExerciseState::esAnswered ? item.Answer : item.Status;
}

void TExerciseCheckerModel::Hint()
{
    // The current index is -1 at first and may lie past the end once a shorter list is set, so it
    // is checked against the list.
    if (!CanHint() || !GetItem(FCurItem))
        return;
    TExerCheckerItem& item = *FData[size_t(FCurItem)];
    // The hint fills in the pupil's own status, so Done counts the statement as right.
    item.Status = item.Answer;
    ++FHintCount;
    DoRefreshEvent();
}

float TExerciseCheckerModel::Done()
{
    if (FData.empty())
        return 0;
    int right = 0;
    // A statement expected unmarked is right when left alone: with answers 1, 0, 2 and statuses 1,
    // 0, 1, two of three are right.
    for (const auto& item : FData)
        right += item->Status == item->Answer ? 1 : 0;
    return Marked(right, Count());
}

void TExerciseCheckerModel::ReDo()
{
    for (const auto& item : FData)
        item->Status = 0;
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

bool TExerciseCheckerModel::CanDone() const
{
    if (!Doing())
        return false;
    // With three statuses an exercise without a single mark can be finished too; with fewer, at
    // least one box must be marked.
    if (FStatusNumber >= 3)
        return true;
    for (const auto& item : FData) {
        if (item->Status != 0)
            return true;
    }
    return false;
}

void TExerciseCheckerModel::SetStatusNumber(int32_t number)
{
    // Keeps the number a valid row of the table in NextStatus: 0 becomes 2, 1 stays and 5 becomes
    // 3.
    FStatusNumber = number <= 0 ? 2 : std::min(number, 3);
}

void TExerciseCheckerModel::SetCheckBitmap(const TDEXImage* strip)
{
    if (!FCheckBitmap.Set(strip))
        return;
    // The box is fitted before the layout, which takes its size from FBoxSize.
    FitBoxToStrip();
    UpdateControl();
}

void TExerciseCheckerModel::FitBoxToStrip()
{
    // The box grows to hold the frames; it never shrinks.
    const TDEXImage& frames = FCheckBitmap.Get();
    // The box gets 4 more than the longer side of a frame: frames of 30 by 28 need 34, so a box of
    // 30 grows and one of 40 stays.
    FBoxSize = std::max(FBoxSize, std::max(frames.Width(), frames.Height()) + 4);
}

}  // namespace kv
