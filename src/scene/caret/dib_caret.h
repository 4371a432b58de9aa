#pragma once

#include "graphics/draw/colors.h"
#include "scene/object/object_ref.h"

#include <cstdint>

namespace kv {

class TDGDibContext;

// The blinking text caret of a scene, shown by text-entry objects at their
// insertion point while they have the focus. It blinks by counting the
// frames in which it is drawn: the draw passes draw it right after its
// owner, and only while the owner is drawn and focused, so a hidden or
// unfocused owner's caret neither shows nor counts.
class TDibCaret {
public:
    // Shown for owner with a line of that height. The visible phase starts
    // at once but its count goes on, so it may be short.
    void ShowCaret(TDGObjBase* owner, int32_t height);
    void HideCaret() { FShowCaret = false; }
    // One drawn frame: counts the phase down, flips it when it runs out, and
    // while visible, shown and owned draws the line in its colour at opacity 60.
    void Draw(TDGDibContext& context);

    TDGObjBase* Owner() const { return FOwner.Get(); }
    void SetOwner(TDGObjBase* owner) { FOwner = owner; }
    // The top of the line, in scene pixels.
    int32_t X() const { return Fx; }
    int32_t Y() const { return Fy; }
    void SetX(int32_t x) { Fx = x; }
    void SetY(int32_t y) { Fy = y; }
    int32_t Height() const { return FHeight; }
    // Shown by its owner (ShowCaret), whatever its blink phase.
    bool Shown() const { return FShowCaret; }
    TColor Color() const { return FColor; }
    void SetColor(TColor color) { FColor = color; }
    bool Visible() const { return FShow; }

private:
    TDGObjRef FOwner;
    int32_t Fx = 0;
    int32_t Fy = 0;
    int32_t FHeight = 16;
    // Drawn frames per blink phase: 12 frames of 30 ms on, 12 off.
    int32_t FSpeed = 12;
    int32_t FCount = 12;
    bool FShow = false;
    TColor FColor = 192;
    bool FShowCaret = false;
};

}  // namespace kv
