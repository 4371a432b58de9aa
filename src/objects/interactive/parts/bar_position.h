#pragma once

#include <algorithm>
#include <cstdint>

namespace kv {

// A bar's position kept within 0 .. max: raised to 0 first, so a negative
// maximum, which a stored record may hold, is where the position ends.
inline float KeptInRange(float position, int32_t max)
{
    return std::min(std::max(position, 0.0f), float(max));
}

}  // namespace kv
