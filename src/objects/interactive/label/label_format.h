#pragma once

#include <QString>

namespace kv {

// A number as a label shows it: the shortest general form with at most 15
// significant digits (fixed while the exponent is below 15 and the value is
// at least 0.00001, else "d.dddE±x" without a plus sign), in which every "."
// or "," becomes the separator text, whole.
QString FloatToStrSep(double value, const QString& separator);

}  // namespace kv
