#include "scene/object/macro_list.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_writer.h"
#include "scene/object/narrow_text_block.h"

namespace kv {

bool TMacroList::Write(TByteWriter& out, uint8_t tag)
{
    out.U8(tag);
    return WriteNarrowBlock(out, Decode(0), "\r\n");
}

std::unique_ptr<TMacroList> ReadMacroList(TByteReader& in, TMacroEngine& engine)
{
    const QString text = ReadNarrowBlock(in, "script block");
    return text.isEmpty() ? nullptr : engine.ParseMacroText(DecodeCharRefs(text));
}

}  // namespace kv
