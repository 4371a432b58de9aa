#pragma once

#include <vector>

namespace kv {

// How a viewer that navigates by itself turns the pointer into virtual keys.

// A press that no object took, `x` units from the left of a viewer `width`
// units wide: 1 (Left) within 88 units of the left edge, 2 (Right) within
// 88 of the right edge, else 0. The key is held until the release.
int EdgeTapKey(float x, float width);

// A release after a swipe: only a swipe fast along both axes and going up
// jumps, to the left (keys 1 then 3) or else to the right (2 then 3).
std::vector<int> SwipeKeys(bool swipedX, bool swipedY, float velocityX, float velocityY);

}  // namespace kv
