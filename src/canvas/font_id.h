#pragma once

#include <array>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;

// The 136-byte font record ahead of a stored equation: the family as
// NUL-terminated 8-bit text, bold, italic and underline bytes and the size
// in whole points.
struct TFontID {
    static constexpr int FaceNameSize = 129;
    static constexpr int Size = 136;

    std::array<char, FaceNameSize> ftFaceName{};
    uint8_t ftBold = 0;
    uint8_t ftItalic = 0;
    uint8_t ftUnderline = 0;
    int32_t ftSize = 0;

    void Write(TByteWriter& w) const;
    // False when fewer than 136 bytes are left.
    bool Read(TByteReader& r);
};

}  // namespace kv
