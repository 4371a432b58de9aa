#pragma once

#include "scene/geometry/rect_f.h"

#include <bit>
#include <cstdint>
#include <type_traits>

namespace kv {

class TDibObject;

// A stamp of what an object's drawing reads: the state it draws from,
// mixed in one number, so that a scene can tell a tick that would draw the
// same as the frame before without drawing it. Equal stamps must mean
// equal drawings; what a kind cannot stamp makes it draw every tick.
class TLookStamp {
public:
    uint64_t Value() const { return FValue; }

    void Mix(uint64_t v) { FValue ^= v + 0x9e3779b97f4a7c15ULL + (FValue << 6) + (FValue >> 2); }
    void Mix(double v) { Mix(std::bit_cast<uint64_t>(v)); }
    void Mix(float v) { Mix(uint64_t(std::bit_cast<uint32_t>(v))); }
    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void Mix(T v) { Mix(uint64_t(int64_t(v))); }
    void Mix(const TRectF& r)
    {
        for (const float v : {r.Left, r.Top, r.Right, r.Bottom})
            Mix(v);
    }
    // The picture by what it holds: its pixels (which change their key when
    // painted on), its size and its frames. False for a large picture cut
    // into tiles, whose tiles it cannot see.
    bool Mix(const TDibObject* picture);

private:
    uint64_t FValue = 0;
};

}  // namespace kv
