// The pupil's pointer on a picture with items: answer fields first, then
// underlines, connector drags and the embedded exercises.
#include "exercises/models/complex/exer_complex_model.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "platform/rounding.h"

namespace kv {

// True means that an answer field took the press or a connector drag began while the exercise is
// being done. Presses on underlines and embedded exercises are handled but still return false.
bool TExerComplexModel::MouseDown(Qt::KeyboardModifiers, float x, float y)
{
    const QPointF at = ContentPoint(x, y);
    TExerComplexItem* item = FindItemAt(float(at.x()), float(at.y()));
    // Fields get the press before the items do, so a press they take never toggles or drags what
    // lies under them.
    if (Doing() && Children().MouseDown(float(at.x()), float(at.y()))) {
        SetCurrentItem(item);
        return true;
    }
    bool result = false;
    if (item) {
        const QPointF inside = at - item->Region.topLeft();
        switch (item->Style) {
        case TExerComplexItemType::diUnderline:
            if (Doing()) {
                // Any value other than 1 counts as not underlined and becomes 1.
                item->Data = item->Data == 1 ? 0 : 1;
                DoRefreshEvent();
            }
            break;
        case TExerComplexItemType::diLeftConnect:
        case TExerComplexItemType::diRightConnect:
            // Both ends start at the connector's centre, so the line has no length until the
            // pointer moves. The drag is recorded in every state, but MouseMove and MouseUp act on
            // it only while doing.
            FStartPoint = FEndPoint = item->ConnectRegion.center();
            FIsLeftDown = true;
            FCurrentConnect = item;
            result = Doing();
            break;
        case TExerComplexItemType::diArranger:
            if (auto* list = dynamic_cast<TExerciseArrangerModel*>(item->Model.get()))
                list->SetItemIndex(
                    list->GetItemAt(RoundHalfEven<int32_t>(inside.x()), RoundHalfEven<int32_t>(inside.y())));
            break;
        case TExerComplexItemType::diQA:
            // The embedded exercise expects coordinates from its own corner. It adds its own
            // scroll offset and ignores the press unless it is itself in the doing state.
            if (auto* qa = dynamic_cast<TQAExerciseModel*>(item->Model.get()))
                qa->MouseDown(float(inside.x()), float(inside.y()));
            break;
        default: break;
        }
    }
    // Kept for MouseUp, which reports a track item only when press and release hit the same one. A
    // press beside all items stores nullptr.
    FMouseDownItem = item;
    SetCurrentItem(item);
    return result;
}

// Returns the kind of item under the pointer: 1 for items that are clicked or dragged, 3 for typed
// answers, 2 for lists and embedded exercises, and 0 for everything else or when the exercise is
// not being done.
uint8_t TExerComplexModel::MouseMove(Qt::KeyboardModifiers, float x, float y)
{
    if (FList.empty())
        return 0;
    const QPointF at = ContentPoint(x, y);
    TExerComplexItem* item = FindItemAt(float(at.x()), float(at.y()));
    // With tracking off, a move over a track item or over no item ends here and leaves the current
    // item as it was.
    if (!EnableTracking && (!item || item->Style == TExerComplexItemType::diTrack))
        return 0;
    uint8_t kind = 0;
    if (item && Doing()) {
        switch (item->Style) {
        case TExerComplexItemType::diTrack:
        case TExerComplexItemType::diCheck:
        case TExerComplexItemType::diUnderline:
        case TExerComplexItemType::diLeftConnect:
        case TExerComplexItemType::diRightConnect: kind = 1; break;
        case TExerComplexItemType::diEdit:
        case TExerComplexItemType::diMulti: kind = 3; break;
        case TExerComplexItemType::diList:
        case TExerComplexItemType::diArranger:
        case TExerComplexItemType::diQA: kind = 2; break;
        default: break;
        }
    }
    SetCurrentItem(item);
    if (FCurrentConnect && FIsLeftDown && Doing()) {
        // Dragging past the lower or upper edge scrolls by 16 for each move event, so a connector
        // outside the view can be reached.
        if (y > FRegion.height())
            ChangeOrigin(16);
        else if (y < 0)
            ChangeOrigin(-16);
        // Worked out again rather than taken from at, because the scrolling above may have changed
        // the origin.
        FEndPoint = ContentPoint(x, y);
        DoRefreshEvent();
    }
    return kind;
}

bool TExerComplexModel::MouseUp(Qt::KeyboardModifiers, float x, float y)
{
    const QPointF at = ContentPoint(x, y);
    // The fields see the release first; one they take leaves the drag state as it is.
    if (Children().MouseUp(float(at.x()), float(at.y())))
        return true;
    TExerComplexItem* item = FindItemAt(float(at.x()), float(at.y()));
    if (item && item->Style == TExerComplexItemType::diTrack) {
        if (EnableTracking && item == FMouseDownItem && OnHottrack)
            OnHottrack(*this, item->Region.toAlignedRect(), item->Text());
    } else if (item && Doing() && FIsLeftDown && FCurrentConnect) {
        // The link is stored on the left item whichever end the drag began at, which is where
        // drawing looks for it. Releasing on an end of the same side changes no link.
        const TExerComplexItemType from = FCurrentConnect->Style;
        if (from == TExerComplexItemType::diLeftConnect && item->Style == TExerComplexItemType::diRightConnect)
            FCurrentConnect->CurrentConnect = item;
        else if (from == TExerComplexItemType::diRightConnect &&
                 item->Style == TExerComplexItemType::diLeftConnect)
            item->CurrentConnect = FCurrentConnect;
    }
    // Ends the drag even when nothing was joined; the repaint then removes the loose line, which
    // DrawControl shows only while this flag is set.
    FIsLeftDown = false;
    DoRefreshEvent();
    return false;
}

// Passes taps on to embedded put-in-order exercises only, in coordinates measured from the item's
// corner.
void TExerComplexModel::DoTapped(Qt::KeyboardModifiers shift, float x, float y)
{
    const QPointF at = ContentPoint(x, y);
    TExerComplexItem* item = FindItemAt(float(at.x()), float(at.y()));
    if (!item || item->Style != TExerComplexItemType::diArranger)
        return;
    if (auto* list = dynamic_cast<TExerciseArrangerModel*>(item->Model.get())) {
        const QPointF inside = at - item->Region.topLeft();
        list->DoTapped(shift, float(inside.x()), float(inside.y()));
    }
}

}  // namespace kv
