#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TExerciseCommonEdit;

// The answer fields of one model, owned, in drawing and hit order. One of
// them may be current: it has the host's editing control, which the host
// makes on OnCreateControl and takes away on OnDeleteControl.
class TExerciseEditList {
public:
    TExerciseEditList();
    ~TExerciseEditList();
    TExerciseEditList(const TExerciseEditList&) = delete;
    TExerciseEditList& operator=(const TExerciseEditList&) = delete;

    std::function<void(TExerciseEditList& sender, TExerciseCommonEdit& item)> OnCreateControl;
    std::function<void(TExerciseEditList& sender, TExerciseCommonEdit& item)> OnDeleteControl;
    // A field asks to be drawn again.
    std::function<void(TExerciseEditList& sender)> OnRepaint;

    int Count() const { return int(FList.size()); }
    // nullptr outside 0 to Count() - 1.
    TExerciseCommonEdit* Items(int index) const;
    TExerciseCommonEdit* ActiveItem() const { return FCurrentItem; }

    // The list owns the field from now on and hears its clicks and repaints.
    TExerciseCommonEdit& Add(std::unique_ptr<TExerciseCommonEdit> item);
    // OnDeleteControl for every field in order, then all are freed.
    void Clear();
    // The old current field takes its text back from its control, which
    // OnDeleteControl takes away; the new one gets a control when it can be
    // edited (or scrolled) and its text is pushed into it.
    void SetCurrent(TExerciseCommonEdit* item);
    void DestroyCurrentControl() { SetCurrent(nullptr); }
    // Content coordinates. A press ends the current field; the first
    // visible field that takes it is pressed. A release on the pressed
    // field makes it current when it needs a control.
    bool MouseDown(float x, float y);
    bool MouseUp(float x, float y);
    // The current field shows its answer and stops being current; false
    // without one.
    bool DoHint();

private:
    // The other check boxes of the chosen option's group are unticked.
    void OptionClicked(TExerciseCommonEdit& sender);

    std::vector<std::unique_ptr<TExerciseCommonEdit>> FList;
    TExerciseCommonEdit* FMouseDownItem = nullptr;
    TExerciseCommonEdit* FCurrentItem = nullptr;
    bool FMouseDowned = false;
};

}  // namespace kv
