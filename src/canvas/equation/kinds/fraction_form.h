#pragma once

#include <QString>

namespace kv {

// The text form of a fraction of two plain runs, as course texts carry an
// inline fraction between "~E" and "~e".
QString FractionTextForm(const QString& numerator, const QString& denominator);

}  // namespace kv
