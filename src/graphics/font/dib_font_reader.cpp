#include "graphics/font/dib_font.h"

#include "graphics/files/data_file_name.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/zlib_buffer.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/code_page.h"

#include <QFile>
#include <cmath>

namespace kv {

namespace {

constexpr int SignatureBytes = 9;

// Where the fields of the three older headers lie. Their glyph tables hold
// 224 entries for the characters 32..255 or 256 entries by glyph number; both
// map entry i to glyph i.
struct TOldLayout {
    const char16_t* Signature;
    qint64 HeaderBytes;
    qint64 NameAt;
    qint64 MetricsAt;
    qint64 TableAt;
    int Entries;
    bool Overhangs;     // 8-byte entries with A and C
    qint64 AccentsAt;   // −1: none
    qint64 ChannelsAt;  // −1: none, so the file is refused
};

constexpr TOldLayout OldLayouts[] = {
    {u"DibFont", 1496, 9, 138, 152, 224, false, -1, -1},
    {u"DFONTEX", 1501, 13, 142, 156, 224, false, -1, 1500},
    {u"DFONTU", 2461, 13, 142, 156, 256, true, 2204, 2460},
};

// The older names are 129 bytes of which 128 characters are taken.
constexpr int OldNameBytes = 129;
constexpr int OldNameChars = 128;

// Overhangs are fractions of a cell; a cell is at most 65535 pixels wide.
constexpr float MaxOverhang = 65535.0f;

enum class THeaderResult { Ok, NotAFont, Truncated };

struct THeaderRead {
    THeaderResult Result = THeaderResult::NotAFont;
    bool OldVersion = false;
    QString Error;  // "byte N: reason" unless Ok
};

void ReadMetrics(TByteReader& in, TDibFontFileHeader& h)
{
    h.dfSize = in.U32();
    h.dfHeight = in.I16();
    h.dfBaseline = in.I16();
    h.dfExternalLeading = in.I16();
    h.dfMaxWidth = in.U32();
}

void ReadAccents(TByteReader& in, TDibFontFileHeader& h)
{
    for (TDibFontAccent& a : h.dfAccents) {
        a.dx = in.I8();
        a.dy = in.I8();
    }
}

void ReadCurrentHeader(TByteReader& in, TDibFontFileHeader& h)
{
    in.Seek(SignatureBytes);
    in.U32();  // the version, which every reader ignores
    for (char16_t& unit : h.dfName)
        unit = in.U16();
    ReadMetrics(in, h);
    for (TDibFontGlyphEntry& e : h.dfTable) {
        e.X = in.U16();
        e.Y = in.U16();
        e.Width = in.U16();
        e.A = in.F32();
        e.C = in.F32();
    }
    ReadAccents(in, h);
    h.dfChannels = in.U8();
}

void ReadOldHeader(TByteReader& in, const TOldLayout& layout, TDibFontFileHeader& h)
{
    in.Seek(layout.NameAt);
    h.SetName(ArrayToStr(in.Bytes(OldNameBytes).left(OldNameChars)));
    in.Seek(layout.MetricsAt);
    ReadMetrics(in, h);
    in.Seek(layout.TableAt);
    for (int i = 0; i < layout.Entries; ++i) {
        TDibFontGlyphEntry& e = h.dfTable[size_t(i)];
        e.X = in.U16();
        in.Skip(2);
        e.Width = in.U16();
        if (layout.Overhangs) {
            e.A = in.I8();
            e.C = in.I8();
        }
    }
    if (layout.AccentsAt >= 0) {
        in.Seek(layout.AccentsAt);
        ReadAccents(in, h);
    }
    if (layout.ChannelsAt >= 0) {
        in.Seek(layout.ChannelsAt);
        h.dfChannels = in.U8();
    }
}

// The signature picks the form; the header is converted to the current one.
THeaderRead ReadHeader(TByteReader& in, TDibFontFileHeader& h)
{
    if (!in.Require(SignatureBytes, u"font signature"))
        return {THeaderResult::NotAFont, false, in.Error()};
    const QByteArray signature = in.Bytes(SignatureBytes);
    const QByteArrayView text = QByteArrayView(signature).first(8);
    const TOldLayout* old = nullptr;
    for (const TOldLayout& layout : OldLayouts)
        if (AnsiStrEqualStr(text, layout.Signature))
            old = &layout;
    if (!old && !AnsiStrEqualStr(text, u"DFONTFMX")) {
        const QString shown = NarrowToString(BeforeNul(text));
        return {THeaderResult::NotAFont, false,
                TByteReader::ErrorAt(0, QStringLiteral("signature \"%1\" is no bitmap font's").arg(shown))};
    }

    const qint64 headerBytes = old ? old->HeaderBytes : DibFontHeaderSize;
    if (!in.Require(headerBytes - SignatureBytes, u"font header"))
        return {THeaderResult::Truncated, old != nullptr, in.Error()};
    const QByteArray block = signature + in.Bytes(headerBytes - SignatureBytes);
    TByteReader fields(block);
    if (old)
        ReadOldHeader(fields, *old, h);
    else
        ReadCurrentHeader(fields, h);
    return {THeaderResult::Ok, old != nullptr, {}};
}

// Reading the images of a font; the first failure fails the reader, whose
// Error() then gives the message.
class TImageReader {
public:
    TImageReader(TByteReader& in, const TDibFontFileHeader& h) : FIn(in), FHeader(h) {}

    // A mask image: compressed size, width, height and the zlib-compressed
    // coverage bytes. Size 0 is no image.
    QImage Mask(const QString& what, bool white)
    {
        if (!FIn.Require(4, what))
            return {};
        const uint32_t packed = FIn.U32();
        if (packed == 0)
            return {};
        const qint64 sizeAt = FIn.Pos();
        if (!FIn.Require(8, what))
            return {};
        const int32_t width = FIn.I32(), height = FIn.I32();
        const qint64 pixels = qint64(width) * height;
        if (width <= 0 || height <= 0 || pixels > DefaultInflateCeiling)
            return Fail(sizeAt, QStringLiteral("%1 has a bad size: %2 × %3").arg(what).arg(width).arg(height));
        if (!FIn.Require(packed, what))
            return {};
        const qint64 at = FIn.Pos();
        QByteArray coverage;
        if (!ZDecompressBuffer(FIn.Bytes(packed), coverage, pixels) || coverage.size() != pixels)
            return Fail(at,
                        QStringLiteral("%1 does not inflate to %2 × %3 bytes").arg(what).arg(width).arg(height));
        return Coverage(coverage, width, height, width, false, white);
    }

    // The older forms: an uncompressed strip of dfMaxWidth × dfHeight
    // coverage bytes, rows padded to 4 bytes and stored bottom row first.
    QImage Strip(const QString& what)
    {
        const int64_t width = FHeader.dfMaxWidth, height = FHeader.dfHeight;
        const int64_t rowBytes = (width * 8 + 31) / 32 * 4;
        if (width > INT32_MAX)
            return Fail(FIn.Pos(), QStringLiteral("%1 %2 pixels wide").arg(what).arg(width));
        if (!FIn.Require(uint64_t(rowBytes) * uint64_t(height), what))
            return {};
        if (width == 0 || height == 0)
            return {};
        const QByteArray rows = FIn.Bytes(rowBytes * height);
        return Coverage(rows, int(width), int(height), rowBytes, true, false);
    }

    // A colour glyph image: its size, then a DEX image. Size 0 is no image.
    QImage Color(const QString& what)
    {
        if (!FIn.Require(4, what))
            return {};
        const uint32_t size = FIn.U32();
        if (size == 0)
            return {};
        if (!FIn.Require(size, what))
            return {};
        const qint64 at = FIn.Pos();
        const QByteArray dex = FIn.Bytes(size);
        TByteReader picture(dex);
        TDibObject image;
        if (!image.LoadFromReader(picture))
            return Fail(at, QStringLiteral("%1: %2").arg(what, image.LastError()));
        return image.Image();
    }

private:
    QImage Fail(qint64 at, const QString& reason)
    {
        FIn.FailAt(at, reason);
        return {};
    }

    // Opaque white or black, each pixel taking its coverage byte as alpha.
    QImage Coverage(const QByteArray& bytes, int width, int height, qint64 rowBytes, bool bottomUp, bool white)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return Fail(FIn.Pos(),
                        QStringLiteral("an image of %1 × %2 pixels is too large").arg(width).arg(height));
        for (int y = 0; y < height; ++y) {
            const auto* src =
                reinterpret_cast<const uint8_t*>(bytes.constData()) + rowBytes * (bottomUp ? height - 1 - y : y);
            auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uint32_t a = src[x];
                dst[x] = a << 24 | (white ? a << 16 | a << 8 | a : 0);
            }
        }
        return image;
    }

    TByteReader& FIn;
    const TDibFontFileHeader& FHeader;
};

// Width-0 glyphs show the default glyph (237), else "?", else the space.
void FillMissingGlyphs(TDibFontFileHeader& h)
{
    const int source = h.dfTable[GlyphDefault].Width != 0 ? GlyphDefault
        : h.dfTable[GlyphQuestionMark].Width != 0         ? GlyphQuestionMark
                                                          : GlyphSpace;
    const TDibFontGlyphEntry fill = h.dfTable[size_t(source)];
    for (TDibFontGlyphEntry& e : h.dfTable)
        if (e.Width == 0)
            e = fill;
}

// Every glyph cell must lie inside the glyph image, and its overhangs must be
// numbers a drawing can use.
QString CheckGlyphs(const TDibFontFileHeader& h, const QImage& glyphs)
{
    for (int g = 0; g < GlyphCount; ++g) {
        const TDibFontGlyphEntry& e = h.dfTable[size_t(g)];
        if (!std::isfinite(e.A) || !std::isfinite(e.C) || std::fabs(e.A) > MaxOverhang ||
            std::fabs(e.C) > MaxOverhang)
            return QStringLiteral("glyph %1 has a bad overhang").arg(g);
        if (e.Width == 0 || glyphs.isNull())
            continue;
        if (e.X + e.Width > glyphs.width() || e.Y + h.dfHeight > glyphs.height())
            return QStringLiteral("glyph %1 lies outside the glyph image").arg(g);
    }
    return {};
}

}  // namespace

bool TDibFont::LoadFromFile(const QString& folder, QStringView name)
{
    const QString path = ResolveDataFileName(folder, name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        Reset();
        FLastError =
            path.isEmpty() ? RefusedDataFileName(folder, name) : QStringLiteral("cannot open %1").arg(path);
        return false;
    }
    return LoadFromStream(file);
}

bool TDibFont::LoadFromStream(QIODevice& f, qint64 limit)
{
    Reset();
    FLastError.clear();
    TByteReader in(f, limit);
    const THeaderRead header = ReadHeader(in, FHeader);
    const auto fail = [this](const QString& why) {
        Reset();
        FLastError = why;
        return false;
    };
    if (header.Result != THeaderResult::Ok)
        return fail(header.Error);
    // The program's own words for fonts of the first form, which it never read.
    if (FHeader.dfChannels < dfcCurrent)
        return fail(QStringLiteral("Old version of DibFont not supported"));
    if (FHeader.dfHeight < 0)
        return fail(QStringLiteral("font height %1 is negative").arg(FHeader.dfHeight));
    FOldVersion = header.OldVersion;
    SpecialFontWithAlpha = FHeader.dfChannels & dfcColorImage;

    // Mask images of the current form are white when the font tints, so that
    // a tint gives the colour; everything else is black.
    const bool white = DibFontColorMode() == fcmTint;
    TImageReader images(in, FHeader);
    const auto image = [&](const QString& what, bool color) {
        return FOldVersion ? images.Strip(what) : color ? images.Color(what) : images.Mask(what, white);
    };
    QImage glyphs = image(QStringLiteral("glyph image"), SpecialFontWithAlpha);
    if (FHeader.dfChannels & dfcOutline)
        FOImg = image(QStringLiteral("outline image"), false);
    if (FHeader.dfChannels & dfcShadow)
        FSImg = image(QStringLiteral("shadow image"), false);
    if (!in.Ok())
        return fail(in.Error());

    if (!Designing)
        FillMissingGlyphs(FHeader);
    const QString bad = CheckGlyphs(FHeader, glyphs);
    if (!bad.isEmpty())
        return fail(bad);

    if (!glyphs.isNull())
        SetFontImage(std::move(glyphs));
    if (DibFontColorMode() == fcmRecolor) {
        RecolorImage(FOImg, FOutlineColor);
        RecolorImage(FSImg, FShadowColor);
    }
    for (const TDibFontAccent& a : FHeader.dfAccents)
        tmAscent = std::min<int32_t>(tmAscent, a.dy);
    FFirstTime = true;
    return true;
}

QString TDibFont::GetFontname(QIODevice& f)
{
    TByteReader in(f);
    TDibFontFileHeader header;
    if (ReadHeader(in, header).Result != THeaderResult::Ok)
        return {};
    return header.Name();
}

}  // namespace kv
