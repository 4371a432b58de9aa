#include "graphics/files/path_alias.h"

#include "graphics/files/data_file_name.h"

#include <QCoreApplication>

namespace kv {

TPathAlias::TPathAlias() : FPath(GetDefaultPath()) {}

QString TPathAlias::GetDefaultPath()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

void TPathAlias::SetPath(const QString& value)
{
    if (value == FPath)
        return;
    FPath = DataFolderPath(value);
}

QString TPathAlias::Folder() const
{
    if (FSubPath.isEmpty())
        return FPath;
    QString folder = DataFolderPath(FPath + FSubPath);
    folder.chop(1);
    return folder;
}

QString TPathAlias::GetFullPath(QStringView filename) const
{
    return ResolveDataFileName(Folder(), filename);
}

}  // namespace kv
