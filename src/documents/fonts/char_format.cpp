/*
 * Moves a character format to and from its stored record, and decides when two formats may share
 * one entry of the font table.
 */
#include "documents/fonts/char_format.h"

#include "documents/model/document_limits.h"
#include "platform/field_io.h"

#include <algorithm>

namespace kv {

void TCharFormat::Fields(TFieldIo& io)
{
    // The order and widths of these calls are the record's layout, for reading and writing alike;
    // changing either breaks stored documents.
    ftFaceName.Fields(io);
    io.I16(ftHeight);
    io.U8(ftAttr);
    io.U32(ftColor);
    io.I16(ftShadow);
    io.U32(ftShadColor);
    io.I16(ftScale);
    io.I16(ftScript);
    io.U16(ftUnderline);
    io.U32(ftUnderlineColor);
    io.U16(ftStrikethrough);
    io.U32(ftStrikeColor);
    io.I32(ftReserved);
    // Limited only on reading, so a stored height cannot exceed MaxFontPoints in either direction;
    // negative heights are kept.
    if (io.Reads())
        ftHeight = std::clamp<int16_t>(ftHeight, -MaxFontPoints, MaxFontPoints);
}

bool SameCharFormat(const TCharFormat& a, const TCharFormat& b)
{
    return a.ftFaceName.SameAs(b.ftFaceName) && a.ftHeight == b.ftHeight && a.ftAttr == b.ftAttr &&
        a.ftColor == b.ftColor && a.ftScale == b.ftScale && a.ftScript == b.ftScript &&
        a.ftUnderline == b.ftUnderline && a.ftStrikethrough == b.ftStrikethrough && a.ftShadow == b.ftShadow &&
        (a.ftUnderline == 0 || a.ftUnderlineColor == b.ftUnderlineColor) &&
        (a.ftStrikethrough == 0 || a.ftStrikeColor == b.ftStrikeColor) &&
        (a.ftShadow == 0 || a.ftShadColor == b.ftShadColor);
}

}  // namespace kv
