#pragma once

#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kv {
class TODFFile;
class TODFStructure;
}  // namespace kv

namespace kv::test {

// A playing scene whose folder lies in a data folder ("data/lesson/"), with
// what it logs written down, for the objects that open tables and sounds.
struct TTableScene {
    TTableScene();
    QString Data() const { return dir.filePath(QStringLiteral("data")) + u'/'; }
    QString Lesson() const { return Data() + QStringLiteral("lesson/"); }
    // A new table of the structure at a path under the temporary folder.
    std::unique_ptr<TODFFile> NewTable(const QString& path, std::unique_ptr<TODFStructure> structure);
    TDGScene& Scene() { return scene; }
    TDGSceneServices& Services() { return scene; }
    template <typename T> T& Add(const QString& name)
    {
        auto obj = std::make_unique<T>();
        T& added = *obj;
        obj->SetObjName(name);
        scene.AddObject(std::move(obj));
        return added;
    }

    QTemporaryDir dir;
    QStringList Log;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    TDGScene scene{mixer, engine, registry, TCanvasQuality::HighQuality};
};

}  // namespace kv::test
