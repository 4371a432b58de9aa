/*
 * Joins a base folder, the program's own until one is set, with a sub-path and resolves names
 * below it, refusing while the base is empty or the root.
 */
#include "graphics/files/path_alias.h"

#include "graphics/files/data_file_name.h"

#include <QCoreApplication>
#include <QDir>

namespace kv {

TPathAlias::TPathAlias(QObject* AOwner) : QObject(AOwner) {}

QString TPathAlias::GetDefaultPath()
{
    // Without an application its folder is unknown, and "/" would be taken
    // for it.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + u'/' : QString();
}

QString TPathAlias::Path() const
{
    return FProgramFolder ? GetDefaultPath() : FPath;
}

void TPathAlias::SetPath(const QString& value)
{
    // While FProgramFolder is set, even a value equal to FPath, such as an empty one, has to go on
    // and clear the flag.
    if (!FProgramFolder && value == FPath)
        return;
    FPath = DataFolderPath(value);
    FProgramFolder = false;
}

QString TPathAlias::Folder() const
{
    const QString base = Path();
    if (FSubPath.isEmpty())
        return base;
    QString folder = DataFolderPath(base + FSubPath);
    // DataFolderPath has just ensured a final "/", so only that is cut; ResolveDataFileName adds
    // it again.
    folder.chop(1);
    return folder;
}

bool TPathAlias::BaseKnown() const
{
    const QString base = Path();
    return !base.isEmpty() && !QDir(base).isRoot();
}

QString TPathAlias::GetFullPath(QStringView filename) const
{
    return BaseKnown() ? ResolveDataFileName(Folder(), filename) : QString();
}

}  // namespace kv
