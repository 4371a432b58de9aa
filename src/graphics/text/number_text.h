#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// The decimal text of value with '0' in front of the whole text until it has
// at least digits characters (so -5 to 3 digits is "0-5").
QString IntToStrZero(int value, int digits);
// A decimal integer with spaces around it allowed; a text that is not one,
// or is beyond 32 bits, gives the default.
int32_t StrValueToInt(QStringView text, int32_t defaultValue = 0);

// Number text of property values and stored forms. It never depends on the
// user's locale: '.' is the decimal point on every machine.

// Fixed notation with exactly 2 decimals, after rounding to 2 decimals and to
// at most 9 significant digits (halves to even); values with 10 or more
// integer digits come out as "1.23456789E+10".
QString FloatToStrValue(double value);
// Both '.' and ',' are taken as the decimal point; text that is not a finite
// number gives 0 or the default.
double StrValueToFloat(QStringView text);
double StrValueToFloatDef(QStringView text, double defaultValue);
// For single-precision fields: a number beyond what they hold is not a
// number either, and gives the default too.
float StrValueToSingle(QStringView text, float defaultValue = 0);

// Every '.' and ',' becomes the decimal point; with decimals > 0 the text is
// then cut or padded as NormalizeFloatText does.
QString LocalizeFloatText(QStringView text, int decimals);
// When decimals > 0 and the text holds a '.' after its first character, the
// characters after the first '.' are cut (not rounded) or padded with '0' to
// that many; other texts come back unchanged.
QString NormalizeFloatText(QStringView text, int decimals);

}  // namespace kv
