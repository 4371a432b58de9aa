// The button under the pointer, and the walks over the scene's buttons that
// keep one hot button and one down member of each radio group.
#include "objects/interactive/button/dg_obj_button.h"

#include "scene/object/scene_services.h"

#include <functional>

namespace kv {
namespace {

constexpr uint8_t GroupKind = 36;

bool IsButtonKind(uint8_t kind)
{
    return kind == TDGObjButton::Kind || kind == TDGObjButton::MovingKind;
}

// Each button of the list, descending into the members of the containers descend picks.
void EachButton(TDGObjectList& list, const std::function<bool(TDGObjBase&)>& descend,
                const std::function<void(TDGObjButton&)>& visit)
{
    for (const auto& obj : list) {
        if (TDGObjectList* members = descend(*obj) ? obj->ProvideObjectList() : nullptr)
            EachButton(*members, descend, visit);
        else if (auto* button = dynamic_cast<TDGObjButton*>(obj.get()); button && IsButtonKind(obj->Style()))
            visit(*button);
    }
}

}  // namespace

// --- input ---

bool TDGObjButton::MouseMove(float x, float y)
{
    if (FIgnoreClick || !FEnabled || !FActive)
        return false;
    const bool over = PtInObject(x, y);
    if (over && FMouseIn)
        return true;
    // Held outside after a press, the pressed look stays.
    if (FMousePressed)
        return false;
    if (!over) {
        SetNormal();
        return false;
    }
    ResetAllButtons();
    if (!(FUpDownButton && FDownState))
        ChangeState(bsHot);
    SetMouseIn(true);
    return true;
}

bool TDGObjButton::MouseDown(float x, float y)
{
    if (FIgnoreClick || !FEnabled || !FActive)
        return false;
    TDGObjBase::MouseDown(x, y);
    if (!PtInObject(x, y)) {
        SetNormal();
        FMousePressed = false;
        return false;
    }
    const bool mouseIn = FMouseIn;
    ResetAllButtons();
    FMouseIn = mouseIn;
    FMousePressed = true;
    ChangeState(bsPressed);
    return true;
}

bool TDGObjButton::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    const bool wasPressed = FMousePressed;
    FMousePressed = false;
    if (FIgnoreClick || !FEnabled || !FActive)
        return false;
    // A chosen radio button stays chosen and takes no click.
    if (FDownState && FGroupID > 0)
        return false;
    const bool over = PtInObject(x, y);
    FMouseIn = over;
    if (over)
        ChangeState(bsHot);
    else
        SetNormal();
    if (wasPressed && over && FUpDownButton)
        SetDowned(!FDownState);
    // The base clicks only when the release is over the button too.
    return TDGObjBase::MouseUp(x, y, gesture);
}

// --- walks over the scene's buttons ---

void TDGObjButton::ResetAllButtons()
{
    if (!FParent)
        return;
    EachButton(
        FParent->ObjectList(), [](TDGObjBase& obj) { return obj.Style() == GroupKind; },
        [](TDGObjButton& button) { button.SetNormal(); });
    FParent->SetNeedDrawNow();
}

void TDGObjButton::ReleaseGroup()
{
    if (!FParent)
        return;
    // Scroll boxes are groups as well: every container's members are searched.
    EachButton(
        FParent->ObjectList(), [](TDGObjBase&) { return true; },
        [this](TDGObjButton& button) {
            if (&button != this && button.FUpDownButton && button.FGroupID == FGroupID)
                button.SetDowned(false);
        });
}

}  // namespace kv
