#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace kv {
class TDGObjBase;
class TDGScene;
class TDGSceneServices;
class TODFFile;
class TODFStructure;
}  // namespace kv

namespace kv::test {

struct TTableSceneParts;

// A playing scene whose folder lies in a data folder ("data/lesson/"), with
// what it logs written down, for the objects that open tables and sounds.
// The scene's header stays in table_scene.cpp: the table component's header
// names a progress event as the scene's does.
struct TTableScene {
    TTableScene();
    ~TTableScene();
    QString Data() const { return dir.filePath(QStringLiteral("data")) + u'/'; }
    QString Lesson() const { return Data() + QStringLiteral("lesson/"); }
    // A new table of the structure at a path under the temporary folder.
    std::unique_ptr<TODFFile> NewTable(const QString& path, std::unique_ptr<TODFStructure> structure);
    TDGScene& Scene();
    TDGSceneServices& Services();
    void AddObject(std::unique_ptr<TDGObjBase> obj);
    template <typename T>
    T& Add(const QString& name)
    {
        auto obj = std::make_unique<T>();
        T& added = *obj;
        obj->SetObjName(name);
        AddObject(std::move(obj));
        return added;
    }

    QTemporaryDir dir;
    QStringList Log;
    std::unique_ptr<TTableSceneParts> parts;
};

}  // namespace kv::test
