#include "scene/object/macro_list.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_writer.h"
#include "scene/object/narrow_text_block.h"

namespace kv {

bool WriteMacroString(TByteWriter& out, const QString& text)
{
    return WriteNarrowBlock(out, text, "\r\n");
}

QString ReadMacroString(TByteReader& in, QStringView what)
{
    return DecodeCharRefs(ReadNarrowBlock(in, what));
}

bool TMacroList::Write(TByteWriter& out, uint8_t tag)
{
    out.U8(tag);
    return WriteMacroString(out, Decode(0));
}

std::unique_ptr<TMacroList> ReadMacroList(TByteReader& in, TMacroEngine& engine)
{
    const QString text = ReadMacroString(in, u"script block");
    return text.isEmpty() ? nullptr : engine.ParseMacroText(text);
}

}  // namespace kv
