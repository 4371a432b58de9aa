/*
 * Logs messages and compiles script text for an object through the scene services its Parent
 * returns, and folds a script into one line and back. Logging and compiling give up quietly
 * without a parent; folding needs no object.
 */
#include "objects/interactive/parts/object_scripts.h"

#include "scene/object/dg_obj_base.h"
#include "scene/object/macro_list.h"
#include "scene/object/scene_services.h"
#include "script/binding/dg_script_scene.h"
#include "script/interpreter/macro_execute.h"

namespace kv {

namespace {

constexpr QChar LineEnd = QChar(27);

}  // namespace

void ScriptLog(TDGObjBase& obj, const QString& text)
{
    TDGSceneServices* parent = obj.Parent();
    if (!parent)
        return;
    if (TDGScene* scene = parent->DGScene())
        MacroLog(ScriptSceneOf(*scene), text, 0);
    else
        parent->Log(text);
}

std::unique_ptr<TMacroList> CompileScript(TDGObjBase& obj, const QString& text)
{
    TDGSceneServices* parent = obj.Parent();
    if (!parent || text.trimmed().isEmpty())
        return nullptr;
    std::unique_ptr<TMacroList> script = parent->MacroEngine().ParseMacroText(text);
    // A failed parse leaves script null and skips the binding; the caller owns whatever is
    // returned.
    if (script)
        script->Attach(*parent, &obj);
    return script;
}

QString ScriptToLine(const QString& script)
{
    QString line = script;
    // Only the pair CR LF is folded, two characters into one; a lone LF stays in the line.
    return line.replace(QStringLiteral("\r\n"), QString(LineEnd));
}

QString LineToScript(QStringView line)
{
    return line.toString().replace(LineEnd, QStringLiteral("\r\n"));
}

}  // namespace kv
