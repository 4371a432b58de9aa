#pragma once

#include "graphics/geometry/path_data_ex.h"

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace kv {

// The text form of editable paths. Reading takes SVG path data: M L H V C S Q
// T A Z in absolute and relative form, numbers separated by blanks or commas;
// lines of every kind become line points, quadratic curves and arcs become
// cubic curves. Coordinates beyond single precision, given or reached by a
// relative step or an arc, make the text malformed.
bool ParsePathText(QStringView text, std::vector<TPathPointEx>& points);

// Writing gives "M", "L", "C" with their points as "x,y" each followed by a
// blank, and "Z " for a close.
QString PathText(std::span<const TPathPointEx> points);

// A number in general form with up to 15 significant digits and "." as the
// decimal point: fixed notation unless it is below 0.00001 or needs more than
// 15 digits before the point, then "1.5E-7" or "1E20".
QString GeneralFloatText(double value);

}  // namespace kv
