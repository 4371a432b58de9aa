#include "graphics/font/vietnamese_glyph_table.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kv {

namespace {

// One character of the composed table: its base glyph and its accent glyph
// (0 = none). The entry number also picks the accent offset in the font.
struct TComposedGlyph {
    char16_t Char;
    uint8_t Base;
    uint8_t Accent;
};

// Glyphs 224..231 are the base letters Ă Ơ Ư ă ơ ư ı đ and 232..236 the
// accents acute, grave, hook above, tilde and dot below; the tail of the table
// maps the Windows-1252 punctuation to the glyphs of its bytes.
constexpr std::array<TComposedGlyph, ComposedGlyphCount> ComposedTable = {{
    {0x1EA2, 33, 234},  {0x1EA0, 33, 236},  {0x1EA4, 162, 232}, {0x1EA6, 162, 233},  // 0
    {0x1EA8, 162, 234}, {0x1EAA, 162, 235}, {0x1EAC, 162, 236}, {0x0102, 224, 0},    // 4
    {0x1EAE, 224, 232}, {0x1EB0, 224, 233}, {0x1EB2, 224, 234}, {0x1EB4, 224, 235},  // 8
    {0x1EB6, 224, 236}, {0x1EBA, 37, 234},  {0x1EBC, 37, 235},  {0x1EB8, 37, 236},   // 12
    {0x1EBE, 170, 232}, {0x1EC0, 170, 233}, {0x1EC2, 170, 234}, {0x1EC4, 170, 235},  // 16
    {0x1EC6, 170, 236}, {0x1EC8, 41, 234},  {0x0128, 41, 235},  {0x1ECA, 41, 236},   // 20
    {0x1ECE, 47, 234},  {0x1ECC, 47, 236},  {0x1ED0, 180, 232}, {0x1ED2, 180, 233},  // 24
    {0x1ED4, 180, 234}, {0x1ED6, 180, 235}, {0x1ED8, 180, 236}, {0x01A0, 225, 0},    // 28
    {0x1EDA, 225, 232}, {0x1EDC, 225, 233}, {0x1EDE, 225, 234}, {0x1EE0, 225, 235},  // 32
    {0x1EE2, 225, 236}, {0x1EE6, 53, 234},  {0x0168, 53, 235},  {0x1EE4, 53, 236},   // 36
    {0x01AF, 226, 0},   {0x1EE8, 226, 232}, {0x1EEA, 226, 233}, {0x1EEC, 226, 234},  // 40
    {0x1EEE, 226, 235}, {0x1EF0, 226, 236}, {0x1EF2, 57, 233},  {0x1EF6, 57, 234},   // 44
    {0x1EF8, 57, 235},  {0x1EF4, 57, 236},  {0x0110, 176, 0},   {0x1EA3, 65, 234},   // 48
    {0x1EA1, 65, 236},  {0x1EA5, 194, 232}, {0x1EA7, 194, 233}, {0x1EA9, 194, 234},  // 52
    {0x1EAB, 194, 235}, {0x1EAD, 194, 236}, {0x0103, 227, 0},   {0x1EAF, 227, 232},  // 56
    {0x1EB1, 227, 233}, {0x1EB3, 227, 234}, {0x1EB5, 227, 235}, {0x1EB7, 227, 236},  // 60
    {0x1EBB, 69, 234},  {0x1EBD, 69, 235},  {0x1EB9, 69, 236},  {0x1EBF, 202, 232},  // 64
    {0x1EC1, 202, 233}, {0x1EC3, 202, 234}, {0x1EC5, 202, 235}, {0x1EC7, 202, 236},  // 68
    {0x1EC9, 230, 234}, {0x0129, 230, 235}, {0x1ECB, 73, 236},  {0x1ECF, 79, 234},   // 72
    {0x1ECD, 79, 236},  {0x1ED1, 212, 232}, {0x1ED3, 212, 233}, {0x1ED5, 212, 234},  // 76
    {0x1ED7, 212, 235}, {0x1ED9, 212, 236}, {0x01A1, 228, 0},   {0x1EDB, 228, 232},  // 80
    {0x1EDD, 228, 233}, {0x1EDF, 228, 234}, {0x1EE1, 228, 235}, {0x1EE3, 228, 236},  // 84
    {0x1EE7, 85, 234},  {0x0169, 85, 235},  {0x1EE5, 85, 236},  {0x01B0, 229, 0},    // 88
    {0x1EE9, 229, 232}, {0x1EEB, 229, 233}, {0x1EED, 229, 234}, {0x1EEF, 229, 235},  // 92
    {0x1EF1, 229, 236}, {0x1EF3, 89, 233},  {0x1EF7, 89, 234},  {0x1EF9, 89, 235},   // 96
    {0x1EF5, 89, 236},  {0x0111, 231, 0},   {0x20AC, 96, 0},    {0x201A, 98, 0},     // 100
    {0x201E, 100, 0},   {0x2026, 101, 0},   {0x2020, 102, 0},   {0x2021, 103, 0},    // 104
    {0x02C6, 104, 0},   {0x2030, 105, 0},   {0x0160, 106, 0},   {0x2039, 107, 0},    // 108
    {0x0152, 108, 0},   {0x017D, 110, 0},   {0x2018, 113, 0},   {0x2019, 114, 0},    // 112
    {0x201C, 115, 0},   {0x201D, 116, 0},   {0x2022, 117, 0},   {0x2013, 118, 0},    // 116
    {0x2014, 119, 0},   {0x02DC, 120, 0},   {0x2122, 121, 0},   {0x0161, 122, 0},    // 120
    {0x203A, 123, 0},   {0x0153, 124, 0},   {0x017E, 126, 0},   {0x0178, 127, 0},    // 124
}};

constexpr char16_t BlackCircle = 0x25CF;
constexpr char16_t Bullet = 149;

// Entry numbers ordered by character, for a binary search.
const std::array<std::pair<char16_t, uint8_t>, ComposedGlyphCount>& ByCharacter()
{
    static const auto sorted = [] {
        std::array<std::pair<char16_t, uint8_t>, ComposedGlyphCount> a{};
        for (int k = 0; k < ComposedGlyphCount; ++k)
            a[k] = {ComposedTable[k].Char, uint8_t(k)};
        std::sort(a.begin(), a.end());
        return a;
    }();
    return sorted;
}

int ComposedIndex(char16_t ch)
{
    const auto& table = ByCharacter();
    const auto it = std::lower_bound(table.begin(), table.end(), std::pair<char16_t, uint8_t>(ch, 0));
    return it != table.end() && it->first == ch ? it->second : -1;
}

}  // namespace

TGlyphRef GlyphForChar(char16_t ch)
{
    if (ch < 32)
        return {};
    if (ch == BlackCircle)
        ch = Bullet;
    if (ch <= 255)
        return {ch - 32, 0, -1};
    // Every character of the table lies below 8500, so characters above it
    // fall back to "?" like the gaps of the table.
    const int k = ComposedIndex(ch);
    if (k < 0)
        return {GlyphQuestionMark, 0, -1};
    return {ComposedTable[k].Base, ComposedTable[k].Accent, k};
}

}  // namespace kv
