/*
 * Runs formulas that turn numbers into texts and back through a fake host and compares each result
 * with a table row. A row holds the formula, the kind of the result, its number, its text and a
 * note, so a text result carries 0 as its number. The tables pin the edges: rounding, caps,
 * arguments of the wrong kind and missing arguments. The rows of a table share one scene but do
 * not build on each other.
 */
#include "../formula_cases.h"

#include "script/formula/text_limit.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ExpectCases;

// The argument count picks the form. With one or two arguments the number is cut to a whole one; a
// third argument sets the decimals and rounds instead. The same infinite 2^99999999 therefore ends
// as the largest 64-bit number in the first form and as "INF" in the second.
TEST(ConversionFunctions, StrWritesStoredNumberText)
{
    test::TFakeFormulaHost scene;  // a Vietnamese desktop: the point stays "."
    // The decimals form keeps nine significant digits and then pads with zeros: 12345678.123
    // becomes 12345678.1 and is written "12345678.10". With 0 decimals, 1234567 still fits, while
    // 123456789 turns to the exponent form with seven digits, "1.234568E8".
    ExpectCases(scene,
                {
                    {"STR(3.7)", vkText, 0, "3", "truncated"},
                    {"STR(0-3.7)", vkText, 0, "-3", "toward zero"},
                    {"STR(0-0.5)", vkText, 0, "0", "no negative zero"},
                    {"STR(5,3)", vkText, 0, "5", "the width is not used"},
                    {"STR(2^99999999)", vkText, 0, "9223372036854775807", "beyond 64 bits it stops at the end"},
                    {"STR(\"7\")", vkText, 0, "0", "a text reads 0"},
                    {"STR()", vkText, 0, {}, "no argument"},
                    {"STR(3.14159,0,2)", vkText, 0, "3.14", ""},
                    {"STR(2,0,3)", vkText, 0, "2.000", "exactly that many decimals"},
                    {"STR(2.5,0,1)", vkText, 0, "2.5", "\".\" whatever the locale"},
                    {"STR(0-2.5,0,1)", vkText, 0, "-2.5", ""},
                    {"STR(2.5,0,0)", vkText, 0, "2", "halves to even"},
                    {"STR(1.005,0,2)", vkText, 0, "1.00", "the binary value just below 1.005"},
                    {"STR(1234567.891,0,2)", vkText, 0, "1234567.89", "nine significant digits"},
                    {"STR(12345678.123,0,2)", vkText, 0, "12345678.10", "no more than nine"},
                    {"STR(123456789,0,0)", vkText, 0, "1.234568E8", "more whole digits than seven"},
                    {"STR(1234567,0,0)", vkText, 0, "1234567", "seven still fit"},
                    {"STR(2,0,0-3)", vkText, 0, "2", "no decimals below 0"},
                    {"STR(2^99999999,0,2)", vkText, 0, "INF", "out of range"},
                });
}

// An argument of the wrong kind does not change the kind of the result: HEX, BIN, CHR and LEADSTR
// still give a text, an empty one, and VAL, HEXTODEC and ORD still give the number 0.
TEST(ConversionFunctions, TextsToNumbersAndCodes)
{
    test::TFakeFormulaHost scene;
    // HEX stops at the largest signed 32-bit number, 7FFFFFFF, while HEXTODEC reads eight digits
    // as a signed number, so "FFFFFFFF" is -1. BIN keeps the low byte: 259 is 256 + 3 and gives
    // 00000011. LEADSTR pads the finished text, so "-7" at width 3 gets one zero in front, "0-7".
    // The last row compares a length, as the text itself is as long as the cap.
    ExpectCases(scene,
                {
                    {"VAL(\"2,5\")", vkNumber, 2.5, {}, "a comma as the point"},
                    {"VAL(\"2.5\")", vkNumber, 2.5, {}, ""},
                    {"VAL(\"12\")", vkNumber, 12, {}, ""},
                    {"VAL(\"abc\")", vkNumber, 0, {}, "not a number"},
                    {"VAL(5)", vkNumber, 0, {}, "not a text"},
                    {"HEX(255)", vkText, 0, "000000FF", ""},
                    {"HEX(0-1)", vkText, 0, "FFFFFFFF", "two's complement"},
                    {"HEX(2.5)", vkText, 0, "00000002", "rounded"},
                    {"HEX(99999999999)", vkText, 0, "7FFFFFFF", "stops at 32 bits"},
                    {"HEX(\"a\")", vkText, 0, {}, "not a number"},
                    {"BIN(5)", vkText, 0, "00000101", ""},
                    {"BIN(259)", vkText, 0, "00000011", "the low byte"},
                    {"BIN(0-1)", vkText, 0, "11111111", ""},
                    {"BIN(\"x\")", vkText, 0, {}, ""},
                    {"HEXTODEC(\"FF\")", vkNumber, 255, {}, ""},
                    {"HEXTODEC(\"ff\")", vkNumber, 255, {}, ""},
                    {"HEXTODEC(\"FFFFFFFF\")", vkNumber, -1, {}, "32 bits"},
                    {"HEXTODEC(12)", vkNumber, 0, {}, "not a text"},
                    {"CHR(65)", vkText, 0, "A", ""},
                    {"CHR(7842)", vkText, 0, QString(QChar(7842)), "a Vietnamese letter"},
                    {"CHR(0)", vkText, 0, {}, ""},
                    {"CHR(0.4)", vkText, 0, {}, "rounds to 0"},
                    {"CHR(70000)", vkText, 0, QString(QChar(0xFFFF)), "stops at one UTF-16 unit"},
                    {"CHR(\"A\")", vkText, 0, {}, "not a number"},
                    {"ORD(\"Abc\")", vkNumber, 65, {}, ""},
                    {"ORD(\"\")", vkNumber, 0, {}, ""},
                    {"ORD(65)", vkNumber, 0, {}, "not a text"},
                    {"LEADSTR(7,3)", vkText, 0, "007", ""},
                    {"LEADSTR(0-7,3)", vkText, 0, "0-7", "the zeros go before the sign"},
                    {"LEADSTR(1234,2)", vkText, 0, "1234", "never cut"},
                    {"LEADSTR(2.5,3)", vkText, 0, "002", "rounded"},
                    {"LEADSTR(7)", vkText, 0, {}, "one argument"},
                    {"LEADSTR(\"7\",3)", vkText, 0, {}, "a text"},
                    {"LEN(LEADSTR(7,1000000000000))", vkNumber, double(MaxFormulaText), {}, "the width is capped"},
                });
}

}  // namespace
}  // namespace kv
