#include "objects/interactive/database/table_scene.h"

#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QDir>
#include <QFileInfo>

namespace kv::test {

struct TTableSceneParts {
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    TDGScene scene{mixer, engine, registry, TCanvasQuality::HighQuality};
};

TTableScene::TTableScene() : parts(std::make_unique<TTableSceneParts>())
{
    QDir(dir.path()).mkpath(QStringLiteral("data/lesson"));
    TDGScene& scene = parts->scene;
    scene.SetDataPath(Data());
    scene.SetScenePath(Lesson());
    scene.OnLog = [this](QObject*, const QString& msg) { Log << msg; };
    scene.SetPlaying(true);
}

TTableScene::~TTableScene() = default;

std::unique_ptr<TODFFile> TTableScene::NewTable(const QString& path, std::unique_ptr<TODFStructure> structure)
{
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(path)).path());
    return TODFFile::CreateNew(dir.filePath(path), std::move(structure));
}

TDGScene& TTableScene::Scene()
{
    return parts->scene;
}

TDGSceneServices& TTableScene::Services()
{
    return parts->scene;
}

void TTableScene::AddObject(std::unique_ptr<TDGObjBase> obj)
{
    parts->scene.AddObject(std::move(obj));
}

}  // namespace kv::test
