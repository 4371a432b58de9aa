#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// How a compiled operand is written back: outside double quotes operators get
// spaces around them ("$y:=$y+1" prints as "$y := $y + 1", "-1" stays "-1"),
// inside them every character stays. The parser drops those spaces again.
QString FormatMacroParam(QStringView text);

// prefix before the first line of text and after every LF; "" for "".
QString IndentLines(QStringView text, QStringView prefix);

}  // namespace kv
