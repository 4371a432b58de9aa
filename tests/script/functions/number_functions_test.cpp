/*
 * Evaluates the functions of one number and the logical NOT over a fake host and compares kind and
 * value row by row. Besides ordinary values, the rows fix what happens outside a domain, without
 * an argument and with a text, where the numeric functions answer 0 instead of failing. NOT
 * differs: it refuses texts and dates with no kind at all.
 */
#include "../formula_cases.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kv {
namespace {

using test::ExpectCases;

constexpr double Pi = std::numbers::pi;

// Rounding differs by function: INT cuts toward zero, so -3.7 gives -3, while ROUND takes halves
// to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
TEST(NumberFunctions, OneNumber)
{
    test::TFakeFormulaHost scene;
    // The only object of the scene; the ABS row expects 1 as its identity number.
    scene.AddObject(QStringLiteral("Ball"));
    // ARCCOS does not match std::acos for negative numbers. The value fits atan(sqrt(1 - x * x) /
    // x): for -0.5 that is atan(-1.732) = -pi/3, where std::acos gives 2 pi/3. The row with TODAY
    // holds because the fake host's day is fixed.
    ExpectCases(scene,
                {
                    {"INT(3.7)", vkNumber, 3, {}, "toward zero"},
                    {"INT(-3.7)", vkNumber, -3, {}, ""},
                    {"ROUND(2.5)", vkNumber, 2, {}, "halves to even"},
                    {"ROUND(3.5)", vkNumber, 4, {}, ""},
                    {"ROUND(-2.5)", vkNumber, -2, {}, ""},
                    {"ROUND(2.51)", vkNumber, 3, {}, ""},
                    {"ABS(0-4)", vkNumber, 4, {}, ""},
                    {"SIN(PI()/2)", vkNumber, 1, {}, "radians"},
                    {"COS(0)", vkNumber, 1, {}, ""},
                    {"TAN(PI()/4)", vkNumber, 1, {}, ""},
                    {"TAN(0)", vkNumber, 0, {}, ""},
                    {"COTAN(PI()/4)", vkNumber, 1, {}, ""},
                    {"COTAN(0)", vkNumber, 0, {}, "sin 0 is exactly 0"},
                    {"ARCTAN(1)", vkNumber, Pi / 4, {}, ""},
                    {"ARCSIN(1)", vkNumber, Pi / 2, {}, "the end of the domain"},
                    {"ARCSIN(0-1)", vkNumber, -Pi / 2, {}, ""},
                    {"ARCSIN(0.5)", vkNumber, Pi / 6, {}, ""},
                    {"ARCSIN(2)", vkNumber, 0, {}, "outside the domain"},
                    {"ARCCOS(0)", vkNumber, Pi / 2, {}, ""},
                    {"ARCCOS(0.5)", vkNumber, Pi / 3, {}, ""},
                    {"ARCCOS(0-0.5)", vkNumber, -Pi / 3, {}, "an arc tangent: within -pi/2 and pi/2"},
                    {"ARCCOS(1)", vkNumber, 0, {}, ""},
                    {"ARCCOS(1.5)", vkNumber, 0, {}, "outside the domain"},
                    {"PI()", vkNumber, Pi, {}, ""},
                    {"PI(Missing(1))", vkNumber, Pi, {}, "no argument is evaluated"},
                    {"SQR(0-3)", vkNumber, 9, {}, ""},
                    {"SQRT(16)", vkNumber, 4, {}, ""},
                    {"SQRT(0-1)", vkNumber, 0, {}, "no root of a negative number"},
                    {"LN(1)", vkNumber, 0, {}, ""},
                    {"LN(0)", vkNumber, 0, {}, "no logarithm of 0"},
                    {"RADIAN(180)", vkNumber, Pi, {}, "degrees"},
                    {"INT()", vkNumber, 0, {}, "no argument reads 0"},
                    {"INT(\"7.5\")", vkNumber, 0, {}, "a text reads 0"},
                    {"INT(5.5,9)", vkNumber, 5, {}, "later arguments are ignored"},
                    {"INT(TODAY())", vkNumber, 44260, {}, "a date is its number"},
                    {"ABS(Ball)", vkNumber, 1, {}, "an object is its identity number"},
                });
}

// The kind of the result matters as much as its value: a number or a condition gives a boolean,
// which "&" can join with another condition. 0.5 counts as true, so the number is not rounded
// before the test.
TEST(NumberFunctions, NotOfNumbersAndConditions)
{
    test::TFakeFormulaHost scene;
    ExpectCases(scene,
                {
                    {"NOT(0)", vkBoolean, 1, {}, ""},
                    {"NOT(2>1)", vkBoolean, 0, {}, ""},
                    {"NOT(0.5)", vkBoolean, 0, {}, "only an exact 0"},
                    {"NOT()", vkBoolean, 1, {}, "no argument is the number 0"},
                    {"NOT(\"a\")", vkNone, 0, {}, "a text"},
                    {"NOT(TODAY())", vkNone, 0, {}, "a date"},
                    {"(1>0)&NOT(2<1)", vkBoolean, 1, {}, "conditions joined"},
                });
}

}  // namespace
}  // namespace kv
