#pragma once

#include "graphics/text/data_string_list.h"

#include <QStringView>
#include <cstdint>
#include <vector>

namespace kv {

// What each token of a split expression is, its item's datum.
enum TExpressionToken : int32_t {
    etBracket = 0,   // "(", ")" or "="
    etOperator = 1,  // "*", "+", "-" or ":"
    etNumber = 2,    // digits with ".", "," or "/", the "/" only first
    etFraction = 3,  // a number with "/" after its first character
    etName = 4,      // a run of other characters, or what stands between "[" and "]"
    etPower = 5,     // "^"
    etRoot = 6,      // "~"
};

// Only this many characters of an expression are split: a lesson's sums are
// a line long, and a script's run-away text stops there.
inline constexpr qsizetype MaxExpressionLength = 4096;

// The tokens of a maths expression in reading order. Spaces are skipped and
// end nothing ("1 000" is one number); a name ends at a digit or a sign, a
// number at a letter or a sign; inside "[" … "]" every character is the
// name's, while a number before the "[" waits for the next sign.
std::vector<TDataStringItem> SplitExpression(QStringView text);

}  // namespace kv
