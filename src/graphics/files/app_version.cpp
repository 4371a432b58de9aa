/*
 * Cuts the version text to its first two numbers: "3.7.12" gives "3.7", and a missing minor number
 * reads as 0.
 */
#include "graphics/files/app_version.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace kv {

QString GetAppVersion()
{
    QString text = QCoreApplication::applicationVersion();
    if (text.isEmpty())
        text = QStringLiteral(KV_PROGRAM_VERSION);
    const QVersionNumber version = QVersionNumber::fromString(text);
    return QStringLiteral("%1.%2").arg(version.majorVersion()).arg(version.minorVersion());
}

}  // namespace kv
