#include "scene/object/macro_list.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {
namespace {

// The length field counts the closing 0 byte too.
constexpr qsizetype MaxStoredText = 0xFFFF - 1;

}  // namespace

bool TMacroList::Write(TByteWriter& out, uint8_t tag)
{
    // After the escape every character is below 256: Latin-1 is byte = code.
    QByteArray text = EncodeCharRefs(Decode(0)).toLatin1();
    const bool whole = text.size() <= MaxStoredText;
    if (!whole) {
        // The escape never holds a line break, so a cut there leaves whole escapes.
        const qsizetype lineEnd = text.lastIndexOf("\r\n", MaxStoredText);
        text.truncate(lineEnd > 0 ? lineEnd : 0);
    }
    out.U8(tag);
    out.U16(uint16_t(text.size() + 1));
    out.Bytes(text);
    out.U8(0);
    return whole;
}

std::unique_ptr<TMacroList> ReadMacroList(TByteReader& in, TMacroEngine& engine)
{
    const uint16_t n = in.U16();
    if (!in.Ok() || n == 0)
        return nullptr;
    if (!in.CanTake(n)) {
        in.Fail(QStringLiteral("script block of %1 bytes runs past the data").arg(n));
        return nullptr;
    }
    QByteArray bytes = in.Bytes(n);
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return engine.ParseMacroText(DecodeCharRefs(QString::fromLatin1(bytes)));
}

}  // namespace kv
