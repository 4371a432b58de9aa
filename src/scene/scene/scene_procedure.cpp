/*
 * Converts a scene's library procedures between memory and their stored block. Texts pass through
 * the character-reference escape and Latin-1 in both directions; the body is parsed by the macro
 * engine on reading and decoded back to text on writing. The tag byte must be consumed before Read
 * is called, whereas Write puts it out itself.
 */
#include "scene/scene/scene_procedure.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/macro_list.h"

namespace kv {

namespace {

// The length field counts the closing 0 byte too.
constexpr qsizetype MaxStoredText = 0xFFFF - 1;

QString ReadMacroString(TByteReader& in)
{
    const uint16_t n = in.U16();
    if (!in.Ok() || n == 0)
        return {};
    if (!in.CanTake(n)) {
        in.Fail(QStringLiteral("procedure text of %1 bytes runs past the data").arg(n));
        return {};
    }
    QByteArray bytes = in.Bytes(n);
    // The text ends at the first 0 byte, but all n bytes are consumed, so the next field starts in
    // the right place.
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return DecodeCharRefs(QString::fromLatin1(bytes));
}

// After the escape every character is below 256: Latin-1 is byte = code.
// Empty (not null) when the text does not fit.
bool NarrowField(const QString& text, QByteArray& out)
{
    out = EncodeCharRefs(text).toLatin1();
    return out.size() <= MaxStoredText;
}

void WriteMacroString(TByteWriter& out, const QByteArray& narrow)
{
    // Cannot wrap: NarrowField allows at most 65534 bytes, and the closing 0 makes 65535. "abc" is
    // stored with length 4.
    out.U16(uint16_t(narrow.size() + 1));
    out.Bytes(narrow);
    out.U8(0);
}

}  // namespace

TSceneProcedure::TSceneProcedure() = default;
TSceneProcedure::~TSceneProcedure() = default;

bool TSceneProcedure::Read(TByteReader& in, TMacroEngine& engine)
{
    Name = ReadMacroString(in);
    const uint16_t count = in.U16();
    // Each parameter takes at least its length field and its kind.
    if (in.Ok() && !in.CanTake(3 * uint64_t(count)))
        return in.Fail(QStringLiteral("procedure of %1 parameters runs past the data").arg(count));
    Params.clear();
    for (uint16_t i = 0; i < count && in.Ok(); ++i) {
        TParam p;
        p.Name = ReadMacroString(in);
        p.Kind = in.U8();
        Params.push_back(p);
    }
    ReturnKind = in.U8();
    const QString body = ReadMacroString(in);
    // On failure Name, Params and ReturnKind may already be changed, while Body keeps its former
    // value.
    if (!in.Ok())
        return false;
    Body = engine.ParseMacroText(body);
    return true;
}

bool TSceneProcedure::Write(TByteWriter& out) const
{
    if (Params.size() > 0xFFFF)
        return false;
    // Every text is narrowed and measured before the first byte goes out; that is what lets a
    // misfit leave the output untouched.
    QByteArray name, body;
    std::vector<QByteArray> params(Params.size());
    bool fits = NarrowField(Name, name) && NarrowField(Body ? Body->Decode(0) : QStringLiteral(" "), body);
    for (size_t i = 0; i < Params.size(); ++i)
        fits = fits && NarrowField(Params[i].Name, params[i]);
    if (!fits)
        return false;
    out.U8(BlockTag);
    WriteMacroString(out, name);
    out.U16(uint16_t(Params.size()));
    for (size_t i = 0; i < Params.size(); ++i) {
        WriteMacroString(out, params[i]);
        out.U8(Params[i].Kind);
    }
    out.U8(ReturnKind);
    WriteMacroString(out, body);
    return out.Ok();
}

TSceneProcedure* FindProcedure(const TSceneProcedureList& list, const QString& name)
{
    // With duplicate names the first in list order wins.
    for (const auto& p : list)
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

}  // namespace kv
