/*
 * Checks a download's file name and joins it to the scene folder. The name itself is checked first
 * and the disk after that, and the first check that fails supplies the reason.
 */
#include "objects/interactive/downloader/download_target.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

QString DownloadTargetPath(const QString& sceneFolder, const QString& fileName, QString& why)
{
    const auto refuse = [&why, &fileName](const QString& reason) {
        why = QStringLiteral("the download's file \"%1\" is refused: %2").arg(fileName, reason);
        return QString();
    };
    if (sceneFolder.isEmpty())
        return refuse(QStringLiteral("the scene has no folder"));
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        return refuse(QStringLiteral("not a file name"));
    if (fileName.contains(u'/') || fileName.contains(u'\\') || fileName.contains(QChar(0)))
        return refuse(QStringLiteral("a plain name in the scene's folder is wanted, no folders"));
    // The suffix is what follows the last dot: "a.txt.GMF" is refused, since case is ignored,
    // while "a.gmf.txt" passes.
    const QString suffix = QFileInfo(fileName).suffix();
    for (const char16_t* course : {u"gmf", u"oda", u"odf", u"odm"}) {
        if (suffix.compare(QStringView(course), Qt::CaseInsensitive) == 0)
            return refuse(QStringLiteral("a download never replaces a scene, script or table"));
    }
    const QString path = QDir(sceneFolder).filePath(fileName);
    const QFileInfo existing(path);
    // The link is tested on its own because exists() follows links: one whose target is missing
    // would look like a free name.
    if (existing.isSymLink() || (existing.exists() && !existing.isFile()))
        return refuse(QStringLiteral("something other than a plain file has that name"));
    return path;
}

}  // namespace kv
