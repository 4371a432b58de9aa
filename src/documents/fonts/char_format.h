#pragma once

#include "documents/fonts/face_name.h"
#include "graphics/draw/colors.h"

#include <cstdint>

namespace kv {

class TFieldIo;

// Bits of ftAttr; the others are carried unchanged.
enum TCharAttr : uint8_t { caBold = 1, caItalic = 2, caHotLink = 8 };

// One character format: an entry of a document's font table and its stored
// record. Colours are TColor (red in the low byte).
struct TCharFormat {
    // "Family-Stretch" (say "Arial-Condensed") picks a stretch of the family.
    TFaceName ftFaceName;
    int16_t ftHeight = 0;  // points
    uint8_t ftAttr = 0;    // TCharAttr bits
    TColor ftColor = 0;
    int16_t ftShadow = 0;  // shadow distance; 0 = none
    TColor ftShadColor = 0;
    int16_t ftScale = 0;       // percent; 0 counts as 100
    int16_t ftScript = 0;      // above 0 superscript, below 0 subscript
    uint16_t ftUnderline = 0;  // 0 none, else the style of the underline
    TColor ftUnderlineColor = 0;
    uint16_t ftStrikethrough = 0;  // 0 none, 1 single, 2 double
    TColor ftStrikeColor = 0;
    int32_t ftReserved = 0;  // the entry's index, set when a table is read

    void Fields(TFieldIo& io);
};

// The format equality of the font table: face names equal without regard to
// case, the same height, attributes, colour, scale, script, underline and
// strike styles and shadow distance, and the colours of the underline,
// strike-out and shadow where there is one. ftReserved is not compared.
bool SameCharFormat(const TCharFormat& a, const TCharFormat& b);

}  // namespace kv
