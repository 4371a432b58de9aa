#pragma once

#include <cstdint>

namespace kv {

// Bitmap fonts hold glyphs for the characters 32..255 (glyph = character − 32)
// plus the Vietnamese base letters and accents at 224..237. Every other
// character a font can show is built from a base glyph and an optional accent
// glyph through a table of 128 composed characters.

constexpr int GlyphCount = 256;
constexpr int ComposedGlyphCount = 128;

constexpr int GlyphSpace = 0;
constexpr int GlyphQuestionMark = '?' - 32;
constexpr int GlyphDefault = 237;

// How a character is drawn and measured. Glyph −1 means nothing is drawn and
// the width is 0; Composed is the entry of the composed table, −1 for a plain
// glyph.
struct TGlyphRef {
    int Glyph = -1;
    int Accent = 0;
    int Composed = -1;
};

// Control characters draw nothing; U+25CF is the bullet of code 149;
// characters the table lacks and those above 8500 show as "?".
TGlyphRef GlyphForChar(char16_t ch);

}  // namespace kv
