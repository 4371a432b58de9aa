#pragma once

#include <QString>

namespace kv {

class TDGObjBase;

// A line of an object kind to its scene's log in the form of a running
// script's messages (the script line under way, then the text in quotes);
// nothing for an object without a scene.
void ScriptLog(TDGObjBase& obj, const QString& text);

}  // namespace kv
