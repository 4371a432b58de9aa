#pragma once

#include "exercises/models/list/yol_list_model.h"

class QRandomGenerator;

namespace kv {

// The put-in-order exercise: the list's lines shown shuffled, each with
// the 1-based position it must reach in its Data. A tap on the current
// line picks it up (the host shows its picture floating and the other
// lines show arrows); the next tap drops it on the line tapped.
//
// Its data text is the lines, then optionally a backslash and the target
// of each line in turn, separated by commas: "A\r\nB\r\nC\\1,3,2" means
// A, C, B. Without targets the order of the text is the answer.
//
// A target that is missing (0), out of range or shared with another line
// is tolerated: such a line counts as wrong, a hint leaves it where it is,
// and the solution puts the lines with targets in their order and the rest
// after them.
class TExerciseArrangerModel : public TYolListModel {
public:
    explicit TExerciseArrangerModel(const QRectF& region);

    // Asks the host to float the picture at (dx, dy) of the region.
    std::function<void(TExerciseArrangerModel& sender, float dx, float dy, const QImage& picture)> OnCreateDragger;
    std::function<void(TExerciseArrangerModel& sender)> OnHideDragger;

    // Appends the lines of the data text and sets their targets.
    void SetDataBuffer(QStringView text);
    // A data text that gives the same lines and targets again, whatever
    // order they stand in now: the lines in their target order (lines
    // without one last, in the order of their texts), then the targets
    // (0 for none) when they are not 1, 2, 3...
    QString DataText() const;
    // A random order different from the one before (two or more lines).
    void Shuffle();
    // The text of the lines after a Done (right and wrong) and while the
    // solution is shown; the list's own colour before.
    void SetTextColors(TColor normal, TColor answer, TColor wrong);
    // The line as it looks while moved, at the canvas's scale (its device
    // pixel ratio); null outside the list.
    QImage CreateItemBitmap(int itemIndex);
    // The line being moved; -1 for none.
    int CurrentDrag() const { return FCurrentDrag; }

    int32_t StartNumber = 1;
    bool AutoShuffle = true;
    // Where shuffles draw from: the scene's seeded source once the owner
    // plays in a scene, the process's own before.
    QRandomGenerator* Random = nullptr;

    void DoTapped(Qt::KeyboardModifiers shift, float x, float y) override;
    void Hint() override;
    void ReDo() override;
    float Done() override;
    void Answer() override;
    void DrawNumber(TDibCanvas& canvas, TYolListItem& item) override;

protected:
    void Renumbering() override;

private:
    bool HasTarget(const TYolListItem& item) const { return item.Data >= 1 && item.Data <= Count(); }
    void Pick(int index);
    void EndPick();
    void ColourLines(TColor color);

    TColor FNormalColor = 0x02945000;
    TColor FAnswerColor = 0x028000A6;
    TColor FWrongColor = 0x020000D0;
    int FCurrentDrag = -1;
    bool FArranging = false;
};

}  // namespace kv
