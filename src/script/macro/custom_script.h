#pragma once

#include <QString>

namespace kv {

class TDGObjBase;
class TMacroList;
class TVariableList;

// Runs a script of the interpreter with the variables a kind made for one of
// its own events, named by that event; nothing for no script, one of another
// engine, an object without a scene or a scene being designed.
void RunCustomScript(TDGObjBase& obj, TMacroList* macro, TVariableList& vars, const QString& event);

}  // namespace kv
