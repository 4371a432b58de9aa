#pragma once

#include "scene/object/value_kind.h"
#include "script/variables/variable_list.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TByteReader;
class TByteWriter;
class TScriptMacroEngine;
class TScriptMacroList;

// The tag byte of a procedure block among a scene's script records.
constexpr uint8_t ProcedureBlockTag = 254;

// One procedure or function of a scene: its name, declared parameters, the
// kind it returns and its body.
class TProcedureInfo {
public:
    TProcedureInfo();
    ~TProcedureInfo();

    // Takes source's name, return kind, parameters and a copy of its body,
    // whose lines are then unresolved.
    void Assign(const TProcedureInfo& source);

    // The procedure block after its tag byte (the caller reads the tag): the
    // name, a 16-bit parameter count, each parameter's name and kind byte,
    // the return kind byte and the body text, compiled by engine without the
    // parenthesis check; a blank or failing body leaves no body. False when
    // the block runs past the input, which then fails the reader.
    bool Read(TByteReader& in, TScriptMacroEngine& engine);
    // The whole block, tag included. False when a text did not fit its
    // 16-bit length (it is cut after its last whole line) or there are more
    // than 65,535 parameters (the first 65,535 are written): the block still
    // reads back as written.
    bool Write(TByteWriter& out) const;

    // "Sub Name (…)" or "Function Name (…) : Kind", the body indented by two
    // spaces (" " without a body), and "EndSub" or "EndFunction", joined by
    // CR LF; the body's lines are numbered from startLine.
    QString Decode(int startLine = 0) const;
    // The header line: "Function Twice ($a Number) : Number".
    QString Declaration() const;
    // The header line in the text canvas's markup: keyword in its colour,
    // the name bold, kind words italic.
    QString FormatDeclaration() const;

    QString piName;
    TVariableList piParams;            // with "$" names, kind 2 Number or 3 String
    TValueKind piReturnType = vkNone;  // 0 Sub, 2 Number or 3 String function
    std::unique_ptr<TScriptMacroList> piMacro;

private:
    QString HeaderLine(bool markup) const;
};

}  // namespace kv
