/*
 * Turns string lists into one text and back, the separator standing between the parts or after
 * each one.
 */
#include "scene/object/prop_lists.h"

namespace kv {

QString JoinStrings(const QStringList& list, QChar separator, TJoin join)
{
    QString text = list.join(separator);
    if (join == TJoin::After && !list.isEmpty())
        text += separator;
    return text;
}

QStringList SplitStrings(QStringView text, QChar separator, TJoin join)
{
    QStringList list;
    // Splitting an empty text with KeepEmptyParts would give one empty part instead of none.
    if (text.isEmpty())
        return list;
    // With After, empty parts are dropped, so "a,,b," comes back as a and b.
    for (QStringView part : text.split(separator, join == TJoin::After ? Qt::SkipEmptyParts : Qt::KeepEmptyParts))
        list.append(part.toString());
    return list;
}

}  // namespace kv
