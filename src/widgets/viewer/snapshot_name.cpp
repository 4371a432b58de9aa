#include "widgets/viewer/snapshot_name.h"

#include <QFileInfo>

namespace kv {

QString SnapshotFileName(const QString& name, const QDateTime& at)
{
    // Only the base name is kept, so a name from a scene never picks the folder.
    const QString base = QFileInfo(QString(name).replace(u'\\', u'/')).completeBaseName();
    return base + at.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral(".jpg");
}

}  // namespace kv
