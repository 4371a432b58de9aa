#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kv {

// Every float-to-integer store goes through here: NaN gives 0 and values out
// of the target's range stick at its ends, where a plain cast is undefined.
template <typename Int> constexpr Int SaturateCast(double value)
{
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(value))
        return 0;
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // max() is not exactly representable for 64-bit types; compare against 2^bits.
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (value <= lo)
        return std::numeric_limits<Int>::min();
    if (value >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}

// Halves go to the even neighbour, as the original rounded.
// The program never changes the floating-point rounding mode, so nearbyint
// rounds to nearest with ties to even.
inline double RoundHalfEvenF(double value)
{
    return std::nearbyint(value);
}

template <typename Int = int32_t> inline Int RoundHalfEven(double value)
{
    return SaturateCast<Int>(RoundHalfEvenF(value));
}

// Truncation towards zero with the same saturation (the original's Trunc).
template <typename Int = int32_t> inline Int TruncSat(double value)
{
    return SaturateCast<Int>(std::trunc(value));
}

}  // namespace kv
