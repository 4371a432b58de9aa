/*
 * Routes presses, releases and hints to the fields it owns and keeps at most one of them current.
 * A press first ends the current field, then remembers the field it hit; the release on that same
 * field makes it current. SetCurrent is where controls come and go: the old field takes its text
 * back before the host removes the control, and the new one gets its text after the host has made
 * one.
 */
#include "exercises/models/fields/exercise_edit_list.h"

#include "exercises/models/fields/exercise_check.h"

namespace kv {

TExerciseEditList::TExerciseEditList() = default;

// The fields go without events: their controls went with the host.
TExerciseEditList::~TExerciseEditList() = default;

TExerciseCommonEdit* TExerciseEditList::Items(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

TExerciseCommonEdit& TExerciseEditList::Add(std::unique_ptr<TExerciseCommonEdit> item)
{
    Q_ASSERT(item);
    // The callbacks hold this list's address, which stays valid because the list can be neither
    // copied nor moved.
    item->OnClick = [this](TExerciseCommonEdit& sender) { OptionClicked(sender); };
    item->OnRepaint = [this](TExerciseCommonEdit&) {
        if (OnRepaint)
            OnRepaint(*this);
    };
    // The fields live on the heap, so the returned reference and the stored item pointers survive
    // growth of the vector.
    FList.push_back(std::move(item));
    return *FList.back();
}

void TExerciseEditList::Clear()
{
    // The host is told about the fields while they all still exist; the pointers into the list are
    // dropped before the fields are freed.
    for (const auto& item : FList) {
        if (OnDeleteControl)
            OnDeleteControl(*this, *item);
    }
    FMouseDownItem = nullptr;
    FCurrentItem = nullptr;
    FMouseDowned = false;
    FList.clear();
}

void TExerciseEditList::SetCurrent(TExerciseCommonEdit* item)
{
    if (item == FCurrentItem)
        return;
    if (TExerciseCommonEdit* old = FCurrentItem) {
        // Has to precede OnDeleteControl, or the typed text would go with the control.
        old->DestroyControl();
        if (OnDeleteControl)
            OnDeleteControl(*this, *old);
    }
    // Set before OnCreateControl, so ActiveItem already gives the new field inside the handler.
    FCurrentItem = item;
    if (item && (!item->ReadOnly() || item->Style() == 1) && OnCreateControl) {
        OnCreateControl(*this, *item);
        item->PushTextToControl();
    }
}

bool TExerciseEditList::MouseDown(float x, float y)
{
    SetCurrent(nullptr);
    FMouseDownItem = nullptr;
    FMouseDowned = false;
    for (const auto& item : FList) {
        if (item->Visible() && item->MouseDown(x, y)) {
            FMouseDownItem = item.get();
            FMouseDowned = true;
            return true;
        }
    }
    return false;
}

bool TExerciseEditList::MouseUp(float x, float y)
{
    if (!FMouseDowned)
        return false;
    for (const auto& item : FList) {
        if (item->Visible() && item->MouseUp(x, y)) {
            // A release on a different field than the pressed one is taken but makes nothing
            // current.
            if (item.get() == FMouseDownItem && item->RequireControl())
                SetCurrent(item.get());
            return true;
        }
    }
    SetCurrent(nullptr);
    return false;
}

bool TExerciseEditList::DoHint()
{
    if (!FCurrentItem)
        return false;
    // Runs while the field is still current: a changed text goes into the control too, so the
    // read-back in SetCurrent returns the answer instead of what was typed.
    FCurrentItem->DoAnswer();
    SetCurrent(nullptr);
    return true;
}

void TExerciseEditList::OptionClicked(TExerciseCommonEdit& sender)
{
    if (sender.Style() != 3)
        return;
    const int32_t group = static_cast<TExerciseCheck&>(sender).GroupID;
    for (const auto& item : FList) {
        if (item.get() != &sender && item->Style() == 3) {
            auto& box = static_cast<TExerciseCheck&>(*item);
            // GroupID starts at 0, so boxes that were given no group count as one group.
            if (box.GroupID == group)
                box.SetCheckValue(0);
        }
    }
}

}  // namespace kv
