#include "app/install/installed_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kv {

QString InstalledFilesFolder()
{
    if (!QCoreApplication::instance())
        return {};
    // KV_INSTALLED_FILES is the files' folder relative to the program's
    // (bin/ to share/kavoti5/), as the install lays them out.
    const QString folder =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KV_INSTALLED_FILES)));
    return QFileInfo(QDir(folder).filePath(QStringLiteral("Symbols.oda"))).isFile() ? folder + u'/' : QString();
}

}  // namespace kv
