/*
 * Writes a hot region as one line of text and reads it back, with the script passed through
 * ScriptToLine and LineToScript.
 */
#include "objects/interactive/character/hot_region.h"

#include "objects/interactive/parts/object_scripts.h"

#include <QStringList>

namespace kv {

QString THotRegionInfo::ToText() const
{
    return QStringLiteral("%1,%2,%3,%4\t%5").arg(Left).arg(Top).arg(Right).arg(Bottom).arg(ScriptToLine(hriMacro));
}

bool THotRegionInfo::FromText(QStringView value)
{
    const QList<QStringView> parts = value.split(u'\t');
    if (value.isEmpty())
        return false;
    int32_t* edges[] = {&Left, &Top, &Right, &Bottom};
    const QList<QStringView> numbers = parts[0].split(u',');
    // "10,20" gives 10, 20, 0, 0; an edge that is not a number also reads as 0.
    for (int i = 0; i < 4; ++i)
        *edges[i] = i < numbers.size() ? numbers[i].trimmed().toInt() : 0;
    // Cleared first so that a value without a TAB does not keep the old script.
    hriMacro.clear();
    if (parts.size() > 1)
        hriMacro = LineToScript(parts[1]);
    return true;
}

}  // namespace kv
