#pragma once

#include <cstdint>

namespace kv {

// The kind every formula evaluation, script variable and property read
// reports with its value. Kind 1 never occurs.
enum TValueKind : uint8_t {
    vkNone = 0,     // no value: reads as 0 and the empty text
    vkNumber = 2,   // the number output
    vkString = 3,   // the text output
    vkDate = 4,     // days since 1899-12-30 in the number output, local time
    vkBoolean = 5,  // 1 or 0 in the number output
    vkObject = 6,   // the object output, its identity number in the number output
};

}  // namespace kv
