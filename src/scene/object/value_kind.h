#pragma once

#include <cstdint>

namespace kv {

// What a property read, a formula or a script variable answers with: which
// part of a value (number, text, object) carries it. Kind 1 never occurs.
enum TValueKind : uint8_t {
    // No value: reads as 0 and the empty text.
    vkNone = 0,
    vkNumber = 2,
    vkText = 3,
    // Days since 30 December 1899, the fraction being the time of day.
    vkDateTime = 4,
    // 1 or 0 as the number.
    vkBoolean = 5,
    // An object, with its object number as the number.
    vkObject = 6,
};

}  // namespace kv
