/*
 * Sets up a playing scene over a temporary data/lesson folder tree and creates tables beneath it,
 * making missing parent folders first.
 */
#include "objects/interactive/database/table_scene.h"

#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"

#include <QDir>
#include <QFileInfo>

namespace kv::test {

TTableScene::TTableScene()
{
    QDir(dir.path()).mkpath(QStringLiteral("data/lesson"));
    scene.SetDataPath(Data());
    scene.SetScenePath(Lesson());
    // The lambda keeps this pointer, so the fixture must stay where it was built.
    scene.OnLog = [this](QObject*, const QString& msg) { Log << msg; };
    scene.SetPlaying(true);
}

std::unique_ptr<TODFFile> TTableScene::NewTable(const QString& path, std::unique_ptr<TODFStructure> structure)
{
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(path)).path());
    return TODFFile::CreateNew(dir.filePath(path), std::move(structure));
}

}  // namespace kv::test
