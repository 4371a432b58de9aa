#pragma once

#include "widgets/controls/dex_button.h"

#include <QPointer>
#include <array>

namespace kv {

class TDGPlayer;
class TDGScene;

// The viewer's nine optional on-screen buttons that press the scene's
// virtual keys: while a button is held its keys are down. A button shows
// only when the main scene has scripts for its keys. The buttons belong to
// the host; one that goes away is forgotten.
class TViewerButtons {
public:
    enum TControl { vcSpace, vcLeft, vcRight, vcUp, vcDown, vcCtrl, vcShift, vcJumpLeft, vcJumpRight, vcCount };

    explicit TViewerButtons(TDGPlayer& player) : FPlayer(player) {}
    ~TViewerButtons();
    TViewerButtons(const TViewerButtons&) = delete;
    TViewerButtons& operator=(const TViewerButtons&) = delete;

    // Wires the button to its keys; nullptr takes the earlier one off.
    void Set(TControl which, TDexButton* button);
    TDexButton* Get(TControl which) const { return FButtons[which]; }
    // Shows each button whose keys all have key-down scripts in the scene,
    // or all key-up scripts; hides the others.
    void Update(TDGScene& scene);
    // The keyboard's Ctrl went up: a latched Ctrl button lets go too.
    void ReleaseCtrl();

private:
    void Press(TControl which, bool down);

    TDGPlayer& FPlayer;
    std::array<QPointer<TDexButton>, vcCount> FButtons;
};

}  // namespace kv
