#pragma once

#include "graphics/draw/colors.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// '0'..'9' and 'A'..'F' give their value; every other character gives 0.
int HexDigitValue(QChar c);
// The first two characters, upper-cased, as one byte; missing ones count 0.
int HexByteValue(QStringView text);
// Upper-case hexadecimal text, digit by digit; other characters count as 0
// (lower-case letters are upper-cased first). Wraps like a 32-bit register.
int32_t HexStrToInt(QStringView text);
// Two upper-case hexadecimal digits.
QString ByteToHex(uint8_t value);

// Colour text as people type it: "RRGGBB", optionally after '#' or '$', with
// leading zeros optional. A text of fewer than two characters gives black.
TColor HexToColor(QStringView text);
// "RRGGBB" of a colour 0x00BBGGRR.
QString ColorToHex(TColor color);

// The colour's property text: "$00" then blue, green and red, two digits
// each. A text shorter than nine characters reads as black.
QString ColorToText(TColor color);
TColor TextToColor(QStringView text);

}  // namespace kv
