/*
 * Lays out a memo reference as its stored bytes and gives memo kinds their display names.
 */
#include "database/memo/memo_field.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace kv {

void TMemoField::ToBytes(std::span<uint8_t> bytes) const
{
    // Built whole first, so that a short span gets just the leading bytes: a span of 2 takes the
    // kind and the reserved byte.
    uint8_t raw[Size];
    raw[0] = mfStyle;
    raw[1] = mfReserved;
    qToLittleEndian(mfPosition, raw + 2);
    qToLittleEndian(mfSize, raw + 6);
    if (!bytes.empty())
        std::memcpy(bytes.data(), raw, std::min<size_t>(bytes.size(), Size));
}

QString MemoKindName(uint8_t kind)
{
    // Indexed by kind, so the order must follow TMemoKind from 0 to 13; 14 and 15 fall through to
    // (Unknown).
    static const char* const names[] = {"(None)",    "(Text)",      "(FMT Text)", "(Bitmap)", "(Data)",
                                        "(JPEG)",    "(User data)", "(Unicode)",  "(Wave)",   "(DEX)",
                                        "(CF Text)", "(CU Text)",   "(PNG)",      "(MP3)"};
    if (kind < std::size(names))
        return QString::fromLatin1(names[kind]);
    if (kind == mkUtf8)
        return QStringLiteral("(Utf8)");
    if (kind == mkCUtf8)
        return QStringLiteral("(CUtf8)");
    return QStringLiteral("(Unknown)");
}

}  // namespace kv
