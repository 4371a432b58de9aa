#include "scene/object/narrow_text_block.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {
namespace {

// The length field counts the closing 0 byte too.
constexpr qsizetype MaxStoredText = 0xFFFF - 1;

}  // namespace

bool WriteNarrowBlock(TByteWriter& out, const QString& text, QByteArrayView lineEnd)
{
    // After the escape every character is below 256: Latin-1 is byte = code.
    QByteArray bytes = EncodeCharRefs(text).toLatin1();
    const bool whole = bytes.size() <= MaxStoredText;
    if (!whole) {
        // The escape never holds a line break, so a cut there leaves whole escapes.
        const qsizetype end = bytes.lastIndexOf(lineEnd, MaxStoredText);
        bytes.truncate(end > 0 ? end : 0);
    }
    out.U16(uint16_t(bytes.size() + 1));
    out.Bytes(bytes);
    out.U8(0);
    return whole;
}

QString ReadNarrowBlock(TByteReader& in, QStringView what)
{
    const uint16_t n = in.U16();
    if (!in.Ok() || n == 0)
        return {};
    if (!in.CanTake(n)) {
        in.Fail(QStringLiteral("%1 of %2 bytes runs past the data").arg(what).arg(n));
        return {};
    }
    QByteArray bytes = in.Bytes(n);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromLatin1(bytes);
}

}  // namespace kv
