#pragma once

namespace kv {

// What the player's gesture recogniser makes of a press and its release,
// handed to the object that takes the release.
struct TMouseGestureInfo {
    bool SwipingX = false;
    bool SwipingY = false;
    float VelocityX = 0;
    float VelocityY = 0;
    bool JustTapped = false;
};

}  // namespace kv
