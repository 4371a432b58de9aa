/*
 * Turns a canvas font into the fixed-size record stored with an equation and back, and moves that
 * record to and from bytes. Write and Read take the fields in the same order, so a change to one
 * needs the same change in the other. Underline has its place in the record, but the font
 * conversions write it as 0 and do not carry it back.
 */
#include "canvas/font_id.h"

#include "canvas/canvas_font.h"
#include "canvas/equation/equation.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/code_page.h"
#include "platform/rounding.h"

#include <cstring>

namespace kv {

namespace {

// Families are written with at most 50 characters and read up to the NUL,
// at most 128.
constexpr qsizetype WrittenNameLength = 50;
constexpr qsizetype ReadNameLength = TFontID::FaceNameSize - 1;

}  // namespace

void TFontID::Write(TByteWriter& w) const
{
    w.Bytes(ftFaceName.data(), FaceNameSize);
    w.U8(ftBold);
    w.U8(ftItalic);
    w.U8(ftUnderline);
    w.I32(ftSize);
}

bool TFontID::Read(TByteReader& r)
{
    // 129 name bytes, 3 flag bytes and 4 size bytes make 136. The check comes first, so a short
    // record leaves the fields as they were.
    if (!r.CanTake(Size)) {
        r.Fail(QStringLiteral("font of %1 bytes runs past the data").arg(Size));
        return false;
    }
    r.Read(ftFaceName.data(), FaceNameSize);
    ftBold = r.U8();
    ftItalic = r.U8();
    ftUnderline = r.U8();
    ftSize = r.I32();
    return r.Ok();
}

void TEquation::FontToFontID(const TCanvasFont& font, TFontID& fontID)
{
    // The fresh record is all zeros, so zeros follow the copied name.
    fontID = TFontID();
    const QByteArray name = StringToNarrow(QStringView(font.Family).left(WrittenNameLength));
    std::memcpy(fontID.ftFaceName.data(), name.constData(), size_t(name.size()));
    fontID.ftBold = font.Style.testFlag(fsBold) ? 1 : 0;
    fontID.ftItalic = font.Style.testFlag(fsItalic) ? 1 : 0;
    fontID.ftUnderline = 0;
    fontID.ftSize = RoundHalfEven(font.Size);
}

void TEquation::SetFontIDToFont(const TFontID& fontID, TCanvasFont& font)
{
    font.Family = ArrayToStr(QByteArrayView(fontID.ftFaceName.data(), ReadNameLength));
    font.Size = float(fontID.ftSize);
    TFontStyles style;
    if (fontID.ftBold)
        style |= fsBold;
    if (fontID.ftItalic)
        style |= fsItalic;
    font.Style = style;
}

}  // namespace kv
