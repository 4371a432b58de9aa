#pragma once

#include <cstdint>

namespace kv {

class TDGDibContext;
class TDibObject;

// One shape of the player's picture cursor: its frames (a picture with a
// frame list, or a strip of dciFrames equal frames side by side), ticks per
// frame and the hot spot, the pixel of a frame that sits at the mouse. The
// shape does not own its picture: the built-in shapes use the engine's own
// pictures and the player frees the pictures it replaces.
struct TDibCursorInfoItem {
    TDibObject* dciDib = nullptr;
    // For a picture with a frame list, overwritten by the list's count when
    // the shape is selected.
    uint16_t dciFrames = 0;
    int32_t dciSpeed = 0;
    int32_t dciHotX = 0;
    int32_t dciHotY = 0;
};

// The animated cursor the player draws into the frame after the scenes, at
// the mouse position in scene pixels, once per tick.
class TDibCursor {
public:
    // The shape in use (not owned); nullptr for none.
    TDibCursorInfoItem* Info() const { return FInfo; }
    // Starts the shape at frame 0 with a full countdown and takes its frame
    // size. A strip with no frames counts as one frame.
    void SetCursor(TDibCursorInfoItem* info);
    // One tick: counts down, moves to the next frame when the countdown runs
    // out (a speed of 0 or less changes frame every tick), then draws.
    void Action(TDGDibContext& context);
    // The current frame with the hot spot at (X, Y).
    void DrawOn(TDGDibContext& context) const;
    // The shape in use forgets its picture, before the player frees it.
    void InvalidDib();

    int32_t X() const { return FX; }
    int32_t Y() const { return FY; }
    void SetX(int32_t x) { FX = x; }
    void SetY(int32_t y) { FY = y; }
    uint16_t CurrentFrame() const { return FCurrentFrame; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }

private:
    TDibCursorInfoItem* FInfo = nullptr;
    uint16_t FCurrentFrame = 0;
    int32_t FCount = 0;
    int32_t FX = 0;
    int32_t FY = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
};

}  // namespace kv
