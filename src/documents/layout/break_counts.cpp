/*
 * Searches a line backwards for what justification needs.
 */
#include "documents/layout/break_counts.h"

namespace kv {

int CountSpaces(QStringView text)
{
    if (text.size() < 2)
        return 0;
    qsizetype last = text.size() - 1;
    // Stops at 0 at the latest, so a line of spaces counts none.
    while (last > 0 && text[last] == u' ')
        --last;
    return int(text.first(last).count(u' '));
}

int LastTabIndex(QStringView text)
{
    return int(text.lastIndexOf(u'\t'));
}

}  // namespace kv
