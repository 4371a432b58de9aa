#pragma once

#include <QStringView>

namespace kv {

// The spaces of a line that justification widens: those before its last
// character that is not a space (trailing spaces are not widened). None in a
// line shorter than two characters.
int CountSpaces(QStringView text);

// The offset of the line's last TAB; -1 when it has none.
int LastTabIndex(QStringView text);

}  // namespace kv
