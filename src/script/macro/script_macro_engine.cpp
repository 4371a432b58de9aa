/*
 * Compiles script text through one shared parser, which overwrites FMacroErrorLine on each call,
 * so read it before compiling again.
 */
#include "script/macro/script_macro_engine.h"

#include "script/macro/macro_parser.h"
#include "script/macro/script_macro_list.h"

namespace kv {

std::unique_ptr<TMacroList> TScriptMacroEngine::ParseMacroText(const QString& text)
{
    return Parse(text, false);
}

std::unique_ptr<TScriptMacroList> TScriptMacroEngine::Parse(const QString& text, bool checkParens)
{
    // The qualifier is needed: the member of the same name hides the free function.
    return kv::ParseMacroText(text, checkParens, *this, FMacroErrorLine);
}

}  // namespace kv
