#include "scene/object/macro_list.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {
namespace {

// The length field counts the closing 0 byte too.
constexpr qsizetype MaxStoredText = 0xFFFF - 1;

}  // namespace

bool WriteMacroString(TByteWriter& out, const QString& text)
{
    // After the escape every character is below 256: Latin-1 is byte = code.
    QByteArray bytes = EncodeCharRefs(text).toLatin1();
    const bool whole = bytes.size() <= MaxStoredText;
    if (!whole) {
        // The escape never holds a line break, so a cut there leaves whole escapes.
        const qsizetype lineEnd = bytes.lastIndexOf("\r\n", MaxStoredText);
        bytes.truncate(lineEnd > 0 ? lineEnd : 0);
    }
    out.U16(uint16_t(bytes.size() + 1));
    out.Bytes(bytes);
    out.U8(0);
    return whole;
}

QString ReadMacroString(TByteReader& in, QStringView what)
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
    return DecodeCharRefs(QString::fromLatin1(bytes));
}

bool TMacroList::Write(TByteWriter& out, uint8_t tag)
{
    out.U8(tag);
    return WriteMacroString(out, Decode(0));
}

std::unique_ptr<TMacroList> ReadMacroList(TByteReader& in, TMacroEngine& engine)
{
    return engine.ParseMacroText(ReadMacroString(in, u"script block"));
}

}  // namespace kv
