/*
 * Holds a script procedure, its name, parameters, return kind and compiled body, and converts it
 * to and from stored bytes and source text. Write puts out a tag, the name, the parameter count, a
 * name and kind for each parameter, the return kind and the body as text. Read starts at the name,
 * so the tag must already have been consumed. It compiles the body but does not bind it to a
 * scene.
 */
#include "script/procedures/procedure_info.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/macro_list.h"
#include "script/macro/macro_text_format.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"

#include <QStringList>
#include <algorithm>

namespace kv {
namespace {

// The least a stored parameter takes: an empty name's length and a kind byte.
constexpr uint64_t MinParameterBytes = 3;
// The count is stored in 16 bits.
constexpr int MaxStoredParameters = 0xFFFF;

}  // namespace

TProcedureInfo::TProcedureInfo() = default;
TProcedureInfo::~TProcedureInfo() = default;

void TProcedureInfo::Assign(const TProcedureInfo& source)
{
    // Without this test FreeAll would empty the very parameters that the loop is about to copy.
    if (&source == this)
        return;
    piName = source.piName;
    piReturnType = source.piReturnType;
    piParams.FreeAll();
    for (int i = 0; i < source.piParams.Count(); ++i) {
        const TVariableItem& param = *source.piParams.GetItem(i);
        piParams.AddVar(param.Name, param.VarType);
    }
    // The clone is unresolved, so the body must be analyzed before it runs here.
    piMacro = source.piMacro ? source.piMacro->Clone() : nullptr;
}

bool TProcedureInfo::Read(TByteReader& in, TScriptMacroEngine& engine)
{
    piName = ReadMacroString(in, u"procedure name");
    const uint16_t count = in.U16();
    if (!in.Ok())
        return false;
    // Checked before the loop, so that a damaged count fails at once: 1000 parameters need at
    // least 3000 more bytes.
    if (!in.CanTake(count * MinParameterBytes))
        return in.Fail(QStringLiteral("%1 procedure parameters run past the data").arg(count));
    // Parameters are added to those already in piParams, so Read expects a freshly made object.
    for (int i = 0; i < count && in.Ok(); ++i) {
        const QString name = ReadMacroString(in, u"parameter name");
        piParams.AddVar(name, TValueKind(in.U8()));
    }
    piReturnType = TValueKind(in.U8());
    const QString body = ReadMacroString(in, u"procedure body");
    if (!in.Ok())
        return false;
    // A null body does not fail the read; Write and Decode put a single space in its place.
    piMacro = engine.Parse(body, false);
    return true;
}

bool TProcedureInfo::Write(TByteWriter& out) const
{
    out.U8(ProcedureBlockTag);
    // Turns false once anything could not be stored in full. Writing goes on regardless, so the
    // block keeps its layout.
    bool whole = WriteMacroString(out, piName);
    const int count = std::min(piParams.Count(), MaxStoredParameters);
    whole = whole && count == piParams.Count();
    out.U16(uint16_t(count));
    for (int i = 0; i < count; ++i) {
        const TVariableItem& param = *piParams.GetItem(i);
        // The call stands left of && so that the name is written even when whole is already false;
        // otherwise the fields after it would shift.
        whole = WriteMacroString(out, param.Name) && whole;
        out.U8(param.VarType);
    }
    out.U8(piReturnType);
    // Decoding also renumbers the body's lines from 0, although Write itself is const.
    return WriteMacroString(out, piMacro ? piMacro->Decode(0) : QStringLiteral(" ")) && whole;
}

QString TProcedureInfo::Decode(int startLine) const
{
    // startLine is the number of the first body line; the declaration printed above it is not
    // counted.
    const QString body = piMacro ? piMacro->Decode(startLine) : QStringLiteral(" ");
    return Declaration() + QStringLiteral("\r\n") + IndentLines(body, u"  ") + QStringLiteral("\r\n") +
        (piReturnType == vkNone ? QStringLiteral("EndSub") : QStringLiteral("EndFunction"));
}

QString TProcedureInfo::Declaration() const
{
    return HeaderLine(false);
}

QString TProcedureInfo::FormatDeclaration() const
{
    return HeaderLine(true);
}

// Gives "Function Add (x Number, y String) : Number", or just "Sub Reset" when there are neither
// parameters nor a return kind. With markup the keyword, name and kinds are wrapped in "~" marks,
// and the rest is the same.
QString TProcedureInfo::HeaderLine(bool markup) const
{
    const auto kindWord = [markup](TValueKind kind) {
        const QString word = kind == vkNumber ? QStringLiteral("Number") : QStringLiteral("String");
        return markup ? QStringLiteral("~I") + word + QStringLiteral("~i") : word;
    };
    const QString keyword = piReturnType == vkNone ? QStringLiteral("Sub") : QStringLiteral("Function");
    QString line = markup
        ? QStringLiteral("~M") + keyword + QStringLiteral("~m ~B") + piName + QStringLiteral("~b")
        : keyword + u' ' + piName;
    if (piParams.Count() > 0) {
        QStringList params;
        for (int i = 0; i < piParams.Count(); ++i) {
            const TVariableItem& param = *piParams.GetItem(i);
            params << param.Name + u' ' + kindWord(param.VarType);
        }
        line += QStringLiteral(" (") + params.join(QStringLiteral(", ")) + u')';
    }
    if (piReturnType != vkNone)
        line += QStringLiteral(" : ") + kindWord(piReturnType);
    return line;
}

}  // namespace kv
