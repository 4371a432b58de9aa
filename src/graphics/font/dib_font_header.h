#pragma once

#include "graphics/font/vietnamese_glyph_table.h"

#include <QString>
#include <array>
#include <cstdint>

namespace kv {

// One glyph of a bitmap font: its cell in the font's images and its overhangs.
// The drawn advance is Width − A − C − kerning; Width 0 means no glyph.
struct TDibFontGlyphEntry {
    uint16_t X = 0;
    uint16_t Y = 0;
    uint16_t Width = 0;
    float A = 0;
    float C = 0;
};

// Where the accent of a composed character sits relative to its base glyph.
struct TDibFontAccent {
    int8_t dx = 0;
    int8_t dy = 0;
};

// Bits of dfChannels.
enum TDibFontChannel : uint8_t {
    dfcColorImage = 1,  // the glyph image is a colour DEX image
    dfcCurrent = 2,     // set by every writer of the current format
    dfcOutline = 4,     // an outline image follows
    dfcShadow = 8,      // a shadow image follows
};

constexpr int DibFontHeaderSize = 4126;
constexpr int DibFontNameUnits = 129;
constexpr uint32_t DibFontVersion = 0x00040000;

// The font file header in the current ("DFONTFMX") form; fonts of the older
// forms are converted to it on reading.
struct TDibFontFileHeader {
    std::array<char16_t, DibFontNameUnits> dfName{};  // NUL-terminated unless all 129 units are used
    uint32_t dfSize = 0;
    int16_t dfHeight = 0;
    int16_t dfBaseline = 0;
    int16_t dfExternalLeading = 0;
    uint32_t dfMaxWidth = 0;
    std::array<TDibFontGlyphEntry, GlyphCount> dfTable{};
    std::array<TDibFontAccent, ComposedGlyphCount> dfAccents{};
    uint8_t dfChannels = 0;

    QString Name() const;
    // Up to 128 units, so that the NUL always fits.
    void SetName(const QString& name);
};

}  // namespace kv
