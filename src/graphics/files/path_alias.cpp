#include "graphics/files/path_alias.h"

#include "graphics/files/data_file_name.h"

#include <QCoreApplication>

namespace kv {

namespace {

QString WithSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

}  // namespace

TPathAlias::TPathAlias() : FPath(GetDefaultPath()) {}

QString TPathAlias::GetDefaultPath()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

void TPathAlias::SetPath(const QString& value)
{
    if (value == FPath)
        return;
    FPath = WithSlashes(value);
    if (!FPath.isEmpty() && !FPath.endsWith(u'/'))
        FPath += u'/';
}

QString TPathAlias::Folder() const
{
    return FPath + WithSlashes(FSubPath);
}

QString TPathAlias::GetFullPath(QStringView filename) const
{
    return ResolveDataFileName(Folder(), filename);
}

}  // namespace kv
