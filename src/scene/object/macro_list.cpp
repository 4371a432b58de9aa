/*
 * Stores scripts as source text and compiles them again on reading; the tag byte stays outside the
 * block, so ReadMacroList expects it already taken.
 */
#include "scene/object/macro_list.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_writer.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/narrow_text_block.h"

namespace kv {

bool WriteMacroString(TByteWriter& out, const QString& text)
{
    return WriteNarrowBlock(out, text, "\r\n");
}

QString ReadMacroString(TByteReader& in, QStringView what)
{
    // Escapes are decoded after the cut at the 0 byte, so none can end the text early.
    return DecodeCharRefs(ReadNarrowBlock(in, what));
}

bool TMacroList::Write(TByteWriter& out, uint8_t tag)
{
    out.U8(tag);
    return WriteMacroString(out, Decode(0));
}

std::unique_ptr<TMacroList> ReadMacroList(TByteReader& in, TMacroEngine& engine)
{
    // A failed or zero-length read arrives as an empty text, which holds no command and so gives
    // nullptr.
    return engine.ParseMacroText(ReadMacroString(in, u"script block"));
}

QString MacroOwner(const TDGObjBase* obj, int event)
{
    const QString whose = obj ? QStringLiteral("object '%1'").arg(obj->ObjName()) : QStringLiteral("the scene");
    return whose + QStringLiteral(", event %1").arg(event);
}

QString MacroCompileFailure(const QString& whose, int line)
{
    return QStringLiteral("The script of %1 does not compile at its line %2; it does not run")
        .arg(whose)
        .arg(line);
}

}  // namespace kv
