#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace kv {

class TDGObjBase;
class TMacroList;

// What the kinds that carry scripts of their own (dialogue items, position
// scripts of sound players) do with them.

// A line to the object's scene log in the form of a running script's
// messages (the script line under way, then the text in quotes); nothing for
// an object without a scene.
void ScriptLog(TDGObjBase& obj, const QString& text);

// The script text compiled by the scene's engine and bound for obj; nullptr
// for a blank text, a text that does not compile or an object without a scene.
std::unique_ptr<TMacroList> CompileScript(TDGObjBase& obj, const QString& text);

// A script kept on one property line: each CR LF as ESC, and back.
QString ScriptToLine(const QString& script);
QString LineToScript(QStringView line);

}  // namespace kv
