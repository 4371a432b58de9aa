#pragma once

#include <cstdint>

namespace kv {

// A rectangle of document pixels by its four edges, right and bottom lying
// just outside, as the layout moves each edge on its own (an indent moves
// Left, a right indent Right) and a QRect would shift the far edges by one.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

}  // namespace kv
