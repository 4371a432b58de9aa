#include "widgets/viewer/edge_navigation.h"

namespace kv {

namespace {

// The width of the edge strips, in control units: about a thumb.
constexpr float EdgeWidth = 88;

}  // namespace

int EdgeTapKey(float x, float width)
{
    if (x < EdgeWidth)
        return 1;
    if (x > width - EdgeWidth)
        return 2;
    return 0;
}

std::vector<int> SwipeKeys(bool swipedX, bool swipedY, float velocityX, float velocityY)
{
    if (!swipedX || !swipedY || velocityY >= 0)
        return {};
    return {velocityX < 0 ? 1 : 2, 3};
}

}  // namespace kv
