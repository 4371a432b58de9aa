#include "objects/interactive/character/hot_region.h"

#include <QStringList>

namespace kv {

namespace {

constexpr char16_t Esc = u'\x1B';

}  // namespace

QString THotRegionInfo::ToString() const
{
    QString script = hriMacro;
    script.replace(QStringLiteral("\r\n"), QString(QChar(Esc)));
    return QStringLiteral("Region:%1,%2,%3,%4\t%5\r").arg(Left).arg(Top).arg(Right).arg(Bottom).arg(script);
}

bool THotRegionInfo::FromText(QStringView value)
{
    const QList<QStringView> parts = value.split(u'\t');
    if (value.isEmpty())
        return false;
    int32_t* edges[] = {&Left, &Top, &Right, &Bottom};
    const QList<QStringView> numbers = parts[0].split(u',');
    for (int i = 0; i < 4; ++i)
        *edges[i] = i < numbers.size() ? numbers[i].trimmed().toInt() : 0;
    hriMacro.clear();
    if (parts.size() > 1) {
        hriMacro = parts[1].toString();
        hriMacro.replace(QChar(Esc), QStringLiteral("\r\n"));
    }
    return true;
}

}  // namespace kv
