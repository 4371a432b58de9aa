#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace kv {

class TMacroItem;
class TScriptMacroEngine;
class TScriptMacroList;

// A script text compiled into a list of lines for engine, or null: for a
// text without a command (errorLine then 0), or when a line does not parse,
// and errorLine is then the 1-based physical line where the failing logical
// line ends. A line ending in ";" goes on in the next physical line; on the
// last line the ";" is dropped. With checkParens every line's parentheses
// outside double quotes must balance. The work is linear in the text.
std::unique_ptr<TScriptMacroList> ParseMacroText(QStringView text, bool checkParens, TScriptMacroEngine& engine,
                                                 int& errorLine);

// One logical line; null on a syntax error.
std::unique_ptr<TMacroItem> ParseMacroLine(QStringView line, bool checkParens);

}  // namespace kv
