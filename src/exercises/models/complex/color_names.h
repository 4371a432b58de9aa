#pragma once

#include "graphics/draw/colors.h"

#include <QStringView>

namespace kv {

// The colour of a colour field in exercise data: "$" and eight hexadecimal
// digits of a TColor ($00BBGGRR, the top byte kept), or one of the sixteen
// basic colour names and four more that authors typed ("Red", "clRed",
// "MoneyGreen"; case ignored, blanks around allowed). False for any other
// text, with color untouched.
bool ColorFromText(QStringView text, TColor& color);

}  // namespace kv
