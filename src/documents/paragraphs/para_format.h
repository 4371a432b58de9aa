#pragma once

#include "documents/fonts/face_name.h"
#include "graphics/draw/colors.h"

#include <array>
#include <cstdint>

namespace kv {

class TFieldIo;

// The paragraph format of one entry of a document's paragraph table, and its
// stored record. Inch values become pixels as inches × 96, point values as
// points × 96 / 72; colours are TColor (red in the low byte).

// inFirst is the first line's indent from inLeft (negative: a hanging line).
struct TIndent {
    double inFirst = 0;
    double inLeft = 0;
    double inRight = 0;
    void Fields(TFieldIo& io);
};

// One edge of the paragraph's border: style 0 draws no line on it; the low
// four bits of the style pick the line, the high four carry edge options.
struct TBorderEdge {
    uint8_t beStyle = 0;
    double beSpace = 0;  // points between the text and the line
    TColor beColor = 0;
    void Fields(TFieldIo& io);
};

struct TBorder {
    TBorderEdge btLeft;
    TBorderEdge btTop;
    TBorderEdge btRight;
    TBorderEdge btBottom;
    void Fields(TFieldIo& io);
};

struct TBullet {
    bool blPresent = false;
    TFaceName blFaceName;
    uint8_t blChar = 0;  // the glyph's number in the symbol table
    int16_t blSize = 0;  // points; 0 = 12
    TColor blColor = 0;
    bool blHanging = false;  // the first line is not moved by inFirst
    double blIndent = 0;     // inches: the area left of the text the bullet is centred in
    void Fields(TFieldIo& io);
};

struct TTab {
    double tbPosition = 0;  // inches
    uint8_t tbAlign = 0;
    uint8_t tbLeader = 0;
    bool tbDefault = false;  // a stop nobody set
    void Fields(TFieldIo& io);
};

constexpr int TabCount = 51;

struct TParaFormat {
    TIndent ptIndent;
    // Kept and copied; the layout takes the alignment from the paragraph
    // end's LF byte, and the equality tests ignore it.
    uint8_t ptAlign = 0;
    TBorder ptBorder;
    TColor ptShading = 0;  // 0xFFFFFF paints no background
    TBullet ptBullet;
    std::array<TTab, TabCount> ptTabs{};
    uint16_t ptBefore = 0;  // points
    uint16_t ptAfter = 0;   // points
    // Low 16 bits the rule (0 single, 1 one and a half, 2 double, 3 at least,
    // 4 exactly, 5 multiple), high 16 its value.
    uint32_t ptLineSpacing = 0;
    int32_t ptReserved = 0;
    void Fields(TFieldIo& io);

    bool HasBorder() const;
};

// The two equalities of the paragraph table. Looking for a format to reuse,
// an edge without a style and an absent bullet compare only that (a format
// that differs just in their other fields is the same paragraph to the
// eye); cleaning the table up compares every field. Neither compares
// ptAlign; indents and the bullet indent count equal within 0.009 inch, tab
// positions when they read the same with three decimals.
enum class TParaEquality { Visible, Stored };
bool SameParaFormat(const TParaFormat& a, const TParaFormat& b, TParaEquality rule);

}  // namespace kv
