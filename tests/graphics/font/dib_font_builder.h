#pragma once

// Small synthetic bitmap fonts and font packages, written byte by byte so that
// the readers are tested against the formats and not against their own writer.

#include "graphics/font/dib_font.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/zlib_buffer.h"
#include "platform/byte_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace kv::test {

struct TTestGlyph {
    int Glyph;
    uint16_t Width;
    float A = 0;
    float C = 0;
};

struct TTestAccent {
    int Composed;  // entry of the composed table
    int8_t dx;
    int8_t dy;
};

// The glyphs lie side by side in one row of cells. Every pixel of a glyph's
// cell has the coverage GlyphCoverage(glyph), so a drawn pixel's alpha tells
// which glyph drew it; an accent glyph (232..236) covers only the top two
// rows of its cell, and the space covers nothing.
struct TTestFont {
    QString Name = QStringLiteral("Test");
    uint32_t Size = 12;
    int16_t Height = 8;
    int16_t Baseline = 6;
    int16_t ExternalLeading = 0;
    std::vector<TTestGlyph> Glyphs;
    std::vector<TTestAccent> Accents;
    bool Outline = false;
    bool Shadow = false;
};

inline uint8_t GlyphCoverage(int glyph)
{
    return uint8_t(16 + glyph % 224);
}

inline bool IsAccentGlyph(int glyph)
{
    return glyph >= 232 && glyph <= 236;
}

// Glyph 0 (space, width 3), "?" (glyph 31, width 5), and a few letters:
// 'a' 4, 'b' 5, 'c' 6, 'd' 7, "-" 2, Â (162) 6 and the five accents 4 each.
inline TTestFont StandardFont()
{
    TTestFont f;
    f.Glyphs = {{0, 3},   {'?' - 32, 5}, {'a' - 32, 4}, {'b' - 32, 5}, {'c' - 32, 6}, {'d' - 32, 7}, {'-' - 32, 2},
                {162, 6}, {232, 4},      {233, 4},      {234, 4},      {235, 4},      {236, 4}};
    f.Accents = {{2, 1, -3}};  // U+1EA4 Ấ: acute above Â
    return f;
}

struct TTestLayout {
    int Width = 0;
    std::vector<int> X;  // cell left of each glyph of the font, by position in Glyphs
};

inline TTestLayout LayoutOf(const TTestFont& f)
{
    TTestLayout l;
    for (const TTestGlyph& g : f.Glyphs) {
        l.X.push_back(l.Width);
        l.Width += g.Width;
    }
    return l;
}

// Coverage bytes of the image, rows from the top; `full` covers every cell
// but the space's completely (outline and shadow images).
inline QByteArray CoverageOf(const TTestFont& f, bool full)
{
    const TTestLayout l = LayoutOf(f);
    QByteArray bytes(l.Width * f.Height, 0);
    for (size_t i = 0; i < f.Glyphs.size(); ++i) {
        const TTestGlyph& g = f.Glyphs[i];
        if (g.Glyph == GlyphSpace)
            continue;
        const int rows = !full && IsAccentGlyph(g.Glyph) ? 2 : f.Height;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < g.Width; ++x)
                bytes[y * l.Width + l.X[i] + x] = char(full ? 255 : GlyphCoverage(g.Glyph));
    }
    return bytes;
}

struct TTestCell {
    TTestGlyph Glyph{0, 0};  // width 0 when the font lacks the glyph
    uint16_t X = 0;
};

inline TTestCell CellOf(const TTestFont& f, const TTestLayout& l, int glyph)
{
    for (size_t i = 0; i < f.Glyphs.size(); ++i)
        if (f.Glyphs[i].Glyph == glyph)
            return {f.Glyphs[i], uint16_t(l.X[i])};
    return {};
}

inline void WriteAccents(TByteWriter& w, const TTestFont& f)
{
    for (int k = 0; k < ComposedGlyphCount; ++k) {
        TTestAccent offset{k, 0, 0};
        for (const TTestAccent& a : f.Accents)
            if (a.Composed == k)
                offset = a;
        w.I8(offset.dx);
        w.I8(offset.dy);
    }
}

inline void WriteCurrentHeader(TByteWriter& w, const TTestFont& f, uint8_t channels)
{
    const TTestLayout l = LayoutOf(f);
    w.Bytes("DFONTFMX", 8);
    w.U8(0);
    w.U32(DibFontVersion);
    for (int i = 0; i < DibFontNameUnits; ++i)
        w.U16(i < f.Name.size() ? f.Name[i].unicode() : 0);
    w.U32(f.Size);
    w.I16(f.Height);
    w.I16(f.Baseline);
    w.I16(f.ExternalLeading);
    w.U32(uint32_t(l.Width));
    for (int g = 0; g < GlyphCount; ++g) {
        const TTestCell c = CellOf(f, l, g);
        w.U16(c.X);
        w.U16(0);
        w.U16(c.Glyph.Width);
        w.F32(c.Glyph.A);
        w.F32(c.Glyph.C);
    }
    WriteAccents(w, f);
    w.U8(channels);
}

inline void WriteMaskImage(TByteWriter& w, const QByteArray& coverage, int width, int height)
{
    const QByteArray packed = ZCompressBuffer(coverage);
    w.U32(uint32_t(packed.size()));
    w.I32(width);
    w.I32(height);
    w.Bytes(packed);
}

// A current-format mask font.
inline QByteArray MaskFontFile(const TTestFont& f)
{
    QByteArray out;
    TByteWriter w(out);
    const uint8_t channels = dfcCurrent | (f.Outline ? dfcOutline : 0) | (f.Shadow ? dfcShadow : 0);
    WriteCurrentHeader(w, f, channels);
    const int width = LayoutOf(f).Width;
    WriteMaskImage(w, CoverageOf(f, false), width, f.Height);
    if (f.Outline)
        WriteMaskImage(w, CoverageOf(f, true), width, f.Height);
    if (f.Shadow)
        WriteMaskImage(w, CoverageOf(f, true), width, f.Height);
    return out;
}

// A current-format colour font: the glyph image is a DEX picture whose
// pixels are opaque `color` (0xAARRGGBB) wherever a glyph covers.
inline QByteArray ColorFontFile(const TTestFont& f, QRgb color)
{
    QByteArray out;
    TByteWriter w(out);
    WriteCurrentHeader(w, f, dfcCurrent | dfcColorImage);
    const int width = LayoutOf(f).Width;
    const QByteArray coverage = CoverageOf(f, false);
    QImage picture(width, f.Height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < f.Height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, coverage[y * width + x] ? color : 0);
    TDibObject dex;
    dex.AssignBitmap(picture);
    QByteArray image;
    dex.SaveDexToBuffer(image, 100);
    w.U32(uint32_t(image.size()));
    w.Bytes(image);
    return out;
}

enum class TOldForm { DibFont, DFONTEX, DFONTU };

// An older font: header of the form, then an uncompressed bottom-up strip of
// dfMaxWidth × dfHeight coverage bytes with rows padded to 4 bytes.
inline QByteArray OldFontFile(const TTestFont& f, TOldForm form, uint8_t channels = dfcCurrent)
{
    const TTestLayout l = LayoutOf(f);
    const bool u = form == TOldForm::DFONTU;
    const int nameAt = form == TOldForm::DibFont ? 9 : 13;
    const int headerBytes = form == TOldForm::DibFont ? 1496 : u ? 2461 : 1501;
    QByteArray h(headerBytes, 0);
    const char* signature = form == TOldForm::DibFont ? "DibFont" : u ? "DFONTU" : "DFONTEX";
    memcpy(h.data(), signature, strlen(signature));
    const QByteArray name = f.Name.toLatin1();
    memcpy(h.data() + nameAt, name.constData(), size_t(std::min<qsizetype>(name.size(), 129)));
    QByteArray fields;
    TByteWriter w(fields);
    w.U32(f.Size);
    w.I16(f.Height);
    w.I16(f.Baseline);
    w.I16(f.ExternalLeading);
    w.U32(uint32_t(l.Width));
    const int entries = u ? 256 : 224;
    for (int g = 0; g < entries; ++g) {
        const TTestCell c = CellOf(f, l, g);
        w.U16(c.X);
        w.U16(0);
        w.U16(c.Glyph.Width);
        if (u) {
            w.I8(int8_t(c.Glyph.A));
            w.I8(int8_t(c.Glyph.C));
        }
    }
    if (u)
        WriteAccents(w, f);
    memcpy(h.data() + nameAt + 129, fields.constData(), size_t(fields.size()));
    if (form != TOldForm::DibFont)
        h[headerBytes - 1] = char(channels);

    const int rowBytes = (l.Width * 8 + 31) / 32 * 4;
    const QByteArray coverage = CoverageOf(f, false);
    QByteArray strip(rowBytes * f.Height, 0);
    for (int y = 0; y < f.Height; ++y)
        memcpy(strip.data() + (f.Height - 1 - y) * rowBytes, coverage.constData() + y * l.Width, size_t(l.Width));
    return h + strip;
}

// A pixel with its colour unpremultiplied.
inline QRgb StraightPixel(const QImage& image, int x, int y)
{
    return qUnpremultiply(image.pixel(x, y));
}

inline bool LoadFont(TDibFont& font, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return font.LoadFromStream(buffer);
}

struct TTestPackageFont {
    uint16_t Size;
    bool Bold = false;
    bool Italic = false;
    QByteArray Data;
};

// A ".dfp" package: the 266-byte header, the entries, then the font files.
inline QByteArray PackageFile(const QByteArray& names, const std::vector<TTestPackageFont>& fonts)
{
    QByteArray out;
    TByteWriter w(out);
    w.U16(266);
    w.Bytes("KPFD", 4);
    QByteArray field = names.left(257);
    field.resize(258, 0);
    w.Bytes(field);
    w.U16(uint16_t(fonts.size()));
    uint32_t position = 266 + 16 * uint32_t(fonts.size());
    for (const TTestPackageFont& f : fonts) {
        w.U16(f.Size);
        w.U8(f.Bold);
        w.U8(f.Italic);
        w.U32(0);
        w.U32(position);
        w.U32(uint32_t(f.Data.size()));
        position += uint32_t(f.Data.size());
    }
    for (const TTestPackageFont& f : fonts)
        w.Bytes(f.Data);
    return out;
}

// A font whose size field and name tell which package entry it came from.
inline QByteArray TaggedFont(uint32_t size, const QString& name)
{
    TTestFont f = StandardFont();
    f.Size = size;
    f.Name = name;
    return MaskFontFile(f);
}

// Restores the process's colour mode when a test that changed it ends.
class TColorModeScope {
public:
    explicit TColorModeScope(TDibFontColorMode mode) : FSaved(DibFontColorMode()) { SetDibFontColorMode(mode); }
    ~TColorModeScope() { SetDibFontColorMode(FSaved); }

private:
    TDibFontColorMode FSaved;
};

}  // namespace kv::test
