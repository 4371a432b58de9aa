#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TDGObjBase;
class TScriptMacroList;
class TScriptScene;
class TVariableList;
struct TVariableScopes;

// An event script run for obj (null for scene scripts): fresh locals with
// the style's built-in variables, the lines, then what the style hands back.
// Nothing without a scene, while it is designed or while it does not play.
void ExecuteMacro(TScriptMacroList& list, TDGObjBase* obj, uint8_t style);
// The lines for obj with the caller's variables: no built-in variables,
// nothing handed back. event: what the kind calls the event, for the log.
void ExecuteMacroCustom(TScriptMacroList& list, TDGObjBase* obj, TVariableList& vars, const QString& event);
// Every line of list as a run nested in whatever runs now, with the lists
// of variables (its locals, never null, first); false when it did not start
// (calls nested too deep) or ended early.
bool RunNested(TScriptScene& scene, TScriptMacroList& list, TDGObjBase* obj, const TVariableScopes& variables,
               bool inInit);
// A script text compiled (parentheses checked), bound for obj and run in
// style 0; nothing for a blank text, and a log line for one that does not
// compile.
void ExecuteMacroText(TScriptScene& scene, TDGObjBase* obj, const QString& text);

// One line to the scene's log: the current script line, ": ", then the text
// in double quotes, or the number when the text is empty. The one form of
// every message of a running script, the Log command's and the system's.
void MacroLog(TScriptScene& scene, const QString& text, double number);
// The sink of the language's messages to the user; they are not shown.
void MacroMessage(const QString& text);

}  // namespace kv
