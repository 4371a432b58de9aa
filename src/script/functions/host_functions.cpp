// What the host answers to the scene, and the scene files beside it.

#include "graphics/files/data_file_name.h"
#include "scene/scene/dg_scene.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/scene_arguments.h"

#include <QFileInfo>

namespace kv {
namespace {

// Either code answers in its own result kind when there is no scene or the id is not a text: 0 for
// fnQueryValue, an empty text for fnQueryString.
TValueKind Query(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    const TArgument id = call.Single();
    const bool known = scene && id.IsText();
    if (call.Code() == fnQueryValue)
        return call.Number(known ? scene->QueryValue(id.St) : 0);
    return call.Text(known ? scene->QueryString(id.St) : QString());
}

// The id and the data go to the scene without being passed through Whole first. A missing or
// non-numeric argument answers 0 before the scene is asked.
TValueKind RequireBuffer(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    if (!scene || call.Count() < 2)
        return call.Number(0);
    const TArgument id = call.Arg(0), data = call.Arg(1);
    if (!id.IsNumber() || !data.IsNumber())
        return call.Number(0);
    return call.Number(scene->RequireBuffer(id.Value, data.Value));
}

// The name with the playing scene's extension, in the scene's folder.
TValueKind SceneExists(TFunctionCall& call)
{
    TDGScene* scene = SceneOf(call);
    const TArgument name = call.Single();
    if (!scene || !name.IsText())
        return call.Number(0);
    QString file = name.St;
    // Slashes come first, as QFileInfo splits at "/" on every platform but at "\" only on Windows.
    // Elsewhere "a.b\c" would otherwise lose "b\c" as its suffix.
    file.replace(u'\\', u'/');
    const QString suffix = QFileInfo(file).suffix();
    // suffix() leaves out the dot, so one more character goes: "a/b.dat" has a suffix of 3, loses
    // 4 characters and becomes "a/b".
    if (!suffix.isEmpty())
        file.chop(suffix.size() + 1);
    const QString extension = QFileInfo(scene->SceneFilename).suffix();
    // A scene file without an extension leaves the name bare, with no dot at its end.
    if (!extension.isEmpty())
        file += u'.' + extension;
    const QString path = ResolveDataFileName(scene->ScenePath(), file);
    // isFile() refuses a folder that bears the name.
    return call.Number(!path.isEmpty() && QFileInfo(path).isFile() ? 1 : 0);
}

TValueKind PlatformName(TFunctionCall& call)
{
    return call.Text(QStringLiteral("WINDOWS"));
}

}  // namespace

void AddHostFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnQueryValue, fnQueryString}, Query);
    table.Add({fnRequireBuffer}, RequireBuffer);
    table.Add({fnSceneExists}, SceneExists);
    table.Add({fnPlatformName}, PlatformName);
    // Only the text form is marked, as a number carries no text that could run as script.
    table.MarkOutside({fnQueryString});
}

}  // namespace kv
