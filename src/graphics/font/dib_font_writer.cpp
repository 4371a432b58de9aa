/*
 * Saves a loaded font as one file: a header, then the glyph coverage mask, then the outline and
 * shadow masks when the font has them. SaveToFile refuses a font that cannot be stored, settles
 * the path, and sends everything through a single byte writer, so the order of the calls is the
 * file format. The writer's state is looked at once, at the end.
 */
#include "graphics/font/dib_font.h"

#include "graphics/files/data_file_name.h"
#include "graphics/image/zlib_buffer.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kv {

namespace {

void WriteHeader(TByteWriter& out, const TDibFontFileHeader& h)
{
    out.Bytes("DFONTFMX", 8);
    out.U8(0);
    out.U32(DibFontVersion);
    for (char16_t unit : h.dfName)
        out.U16(unit);
    out.U32(h.dfSize);
    out.I16(h.dfHeight);
    out.I16(h.dfBaseline);
    out.I16(h.dfExternalLeading);
    out.U32(h.dfMaxWidth);
    // Fields go out one by one, 2 + 2 + 2 + 4 + 4 = 14 bytes a glyph, so padding in the struct
    // never reaches the file.
    for (const TDibFontGlyphEntry& e : h.dfTable) {
        out.U16(e.X);
        out.U16(e.Y);
        out.U16(e.Width);
        out.F32(e.A);
        out.F32(e.C);
    }
    for (const TDibFontAccent& a : h.dfAccents) {
        out.I8(a.dx);
        out.I8(a.dy);
    }
    out.U8(h.dfChannels);
}

// The coverage of a pixel is its alpha.
void WriteMask(TByteWriter& out, const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // One byte per pixel without row padding: a 3x2 image gives 6 bytes, whatever its scan lines
    // measure. The cast widens the product before it could overflow int.
    QByteArray coverage(qsizetype(argb.width()) * argb.height(), Qt::Uninitialized);
    char* dst = coverage.data();
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            *dst++ = char(row[x] >> 24);
    }
    const QByteArray packed = ZCompressBuffer(coverage);
    out.U32(uint32_t(packed.size()));
    out.I32(argb.width());
    out.I32(argb.height());
    out.Bytes(packed);
}

}  // namespace

uint8_t TDibFont::MaskChannels() const
{
    // Tests the same images as the two conditions in SaveToFile, so the flags name exactly the
    // masks that follow the header.
    return dfcCurrent | (FOImg.isNull() ? 0 : dfcOutline) | (FSImg.isNull() ? 0 : dfcShadow);
}

bool TDibFont::SaveToFile(const QString& folder, QStringView name)
{
    // A colour glyph image has no mask form; writing the header alone would
    // make a font without glyphs.
    const QImage glyphs = FontBitmap();
    if (glyphs.isNull() || glyphs.width() == 0 || glyphs.height() == 0 || SpecialFontWithAlpha) {
        FLastError = SpecialFontWithAlpha ? QStringLiteral("a colour font cannot be written")
                                          : QStringLiteral("the font has no glyph image");
        return false;
    }
    QString fileName = name.toString();
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".dfu");
    const QString path = ResolveDataFileName(folder, fileName);
    if (path.isEmpty()) {
        FLastError = RefusedDataFileName(folder, fileName);
        return false;
    }

    // Only the copy gets the channel flags; FHeader stays as it was.
    TDibFontFileHeader header = FHeader;
    header.dfChannels = MaskChannels();
    // QSaveFile writes to a temporary file until the commit, so returning early leaves an existing
    // font at this path intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        FLastError = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    TByteWriter out(file);
    WriteHeader(out, header);
    WriteMask(out, glyphs);
    if (!FOImg.isNull())
        WriteMask(out, FOImg);
    if (!FSImg.isNull())
        WriteMask(out, FSImg);
    if (!out.Ok() || !CommitFile(file)) {
        FLastError = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

}  // namespace kv
