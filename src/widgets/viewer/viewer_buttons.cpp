/*
 * Turns presses of the on-screen buttons into the player's virtual key states, by way of the key
 * table below. Set gives a button handlers that call Press on mouse down and up, and Update
 * decides from the scene's scripts which buttons are visible.
 */
#include "widgets/viewer/viewer_buttons.h"

#include "scene/player/dg_player.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/scene_scripts.h"
#include "widgets/controls/dex_button.h"

#include <vector>

namespace kv {

namespace {

// The virtual keys of each button, in the order of TControl. A jump is a
// move to one side and up at once.
const std::array<std::vector<int>, TViewerButtons::vcCount> ButtonKeys = {{
    {5},
    {1},
    {2},
    {3},
    {4},
    {8},
    {9},
    {1, 3},
    {2, 3},
}};

bool AllHave(TSceneScripts& scripts, const std::vector<int>& keys, uint8_t (*id)(int))
{
    for (int key : keys)
        if (!scripts.Get(id(key)))
            return false;
    return true;
}

}  // namespace

// The host's buttons may outlive this object, and their handlers hold `this`, so they are cleared
// here.
TViewerButtons::~TViewerButtons()
{
    for (QPointer<TDexButton>& button : FButtons)
        if (button) {
            button->OnMouseDown = nullptr;
            button->OnMouseUp = nullptr;
        }
}

void TViewerButtons::Set(TControl which, TDexButton* button)
{
    if (TDexButton* old = FButtons[which]) {
        // The replaced button must lose its handlers, or it would go on pressing the same keys.
        old->OnMouseDown = nullptr;
        old->OnMouseUp = nullptr;
    }
    FButtons[which] = button;
    if (!button)
        return;
    button->OnMouseDown = [this, which](TDexButton&) { Press(which, true); };
    button->OnMouseUp = [this, which](TDexButton& sender) {
        // A latching Ctrl button holds its key until it is clicked again.
        if (which == vcCtrl && sender.StaysPressed() && sender.IsPressed())
            return;
        Press(which, false);
    };
}

void TViewerButtons::Press(TControl which, bool down)
{
    for (int key : ButtonKeys[which])
        FPlayer.SetKeyState(key, down);
}

void TViewerButtons::Update(TDGScene& scene)
{
    TSceneScripts& scripts = scene.Scripts();
    // The keys must agree on one kind of script: a jump left with a key-down script for 1 and only
    // a key-up script for 3 stays hidden.
    for (int i = 0; i < vcCount; ++i)
        if (TDexButton* button = FButtons[size_t(i)])
            button->setVisible(AllHave(scripts, ButtonKeys[size_t(i)], &TSceneScripts::KeyDown) ||
                               AllHave(scripts, ButtonKeys[size_t(i)], &TSceneScripts::KeyUp));
}

void TViewerButtons::ReleaseCtrl()
{
    if (TDexButton* button = FButtons[vcCtrl])
        button->SetIsPressed(false);
}

}  // namespace kv
