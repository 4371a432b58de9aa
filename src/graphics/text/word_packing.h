#pragma once

#include <cstdint>

namespace kv {

// Binary formats store their version as MakeLong(0, major): 3.0 is 0x00030000.
constexpr uint32_t MakeLong(uint16_t lo, uint16_t hi)
{
    return uint32_t(hi) << 16 | lo;
}
constexpr uint16_t HiWord(uint32_t value)
{
    return uint16_t(value >> 16);
}
constexpr uint16_t LoWord(uint32_t value)
{
    return uint16_t(value);
}

}  // namespace kv
