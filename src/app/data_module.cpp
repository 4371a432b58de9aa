#include "app/data_module.h"

#include "app/install/installed_files.h"
#include "graphics/image/resource_pack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace kv {

TMainDataObj::TMainDataObj(const QString& courseFolder) : FOwnFolder(courseFolder.isEmpty())
{
    const QString installed = InstalledFilesFolder();
    for (TPathAlias* alias : {&FDataAlias, &FAppAlias}) {
        if (FOwnFolder) {
            if (!installed.isEmpty())
                alias->SetPath(installed);
            alias->SetSubPath(QStringLiteral("Data"));
        } else {
            alias->SetPath(QFileInfo(courseFolder).absoluteFilePath());
        }
    }
    FInfo.SetAlias(&FAppAlias);
    FInfo.SetFilename(QStringLiteral("Instructions.oda"));
}

TMainDataObj::~TMainDataObj() = default;

const QStringList& TMainDataObj::OldDataFiles()
{
    static const QStringList names = [] {
        QStringList list{QStringLiteral("birds.mp3")};
        // The chapter scenes of the older course: a chapter scene and its parts.
        const int parts[] = {5, 15, 4, 8, 5, 10};
        for (int chapter = 1; chapter <= 6; ++chapter) {
            const QString name = QStringLiteral("CP%1").arg(chapter, 2, 10, QLatin1Char('0'));
            list.append(name + QStringLiteral(".gmf"));
            for (int part = 1; part <= parts[chapter - 1]; ++part) {
                list.append(QStringLiteral("%1_%2.gmf").arg(name).arg(part, 2, 10, QLatin1Char('0')));
                // Chapter 2 had an extra part after its ninth.
                if (chapter == 2 && part == 9)
                    list.append(QStringLiteral("CP02_09A.gmf"));
            }
        }
        list.append(QStringLiteral("Exercises.oda"));
        list.append(QStringLiteral("Previous.gmf"));
        return list;
    }();
    return names;
}

QStringList TMainDataObj::DataModuleCreate()
{
    // A named folder that is missing is most likely a typo: making it would
    // play an empty course, so it stays missing and the start-up says so.
    if (!FOwnFolder)
        return {};
    // An installed program's folder is not the pupil's to write in.
    const QString beside = DataFolder();
    if (!beside.isEmpty() && !CanWriteIn(QFileInfo(beside).isDir() ? beside : FDataAlias.Path())) {
        FDataAlias.SetPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        std::fprintf(stderr, "Kavoti5: the lessons are read from %s; what their scripts write goes to %s\n",
                     qPrintable(FAppAlias.Folder()), qPrintable(DataFolder()));
    }
    const QString folder = DataFolder();
    if (folder.isEmpty())
        return {};
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    // Older versions' files were once cleared away here; a teacher's own
    // course file of such a name would go with them, so they are only told.
    QStringList found;
    for (const QString& name : OldDataFiles()) {
        if (QFileInfo(QDir(folder).filePath(name)).isFile())
            found.append(name);
    }
    if (!found.isEmpty()) {
        std::fprintf(stderr, "Kavoti5: %s holds files with the names older versions used, left as they are: %s\n",
                     qPrintable(folder), qPrintable(found.join(QStringLiteral(", "))));
    }
    return found;
}

bool TMainDataObj::CanWriteIn(const QString& folder)
{
    // Trying is the only answer that holds for every file system and user:
    // permission bits say nothing about a read-only mount, or to root.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kavoti5-XXXXXX")));
    return probe.open();
}

QString TMainDataObj::DataFolder() const
{
    QString folder = FDataAlias.Folder();
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder.append(u'/');
    return folder;
}

QString TMainDataObj::GUIFilename() const
{
    return FAppAlias.GetFullPath(u"GUI.rsf");
}

std::unique_ptr<TYolResourceFile> TMainDataObj::OpenResourceFile() const
{
    const QString file = GUIFilename();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return nullptr;
    auto pack = std::make_unique<TYolResourceFile>(file);
    if (!pack->IsValid())
        return nullptr;
    return pack;
}

}  // namespace kv
