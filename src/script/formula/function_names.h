#pragma once

#include <QStringView>
#include <cstdint>

namespace kv {

// Built-in functions by name. A function's token type is its 1-based place
// in the table plus 5; stored scripts keep only the names, but the places
// are what calls dispatch on, so the table never changes order.
constexpr int FormulaFunctionCount = 159;

// The token type of a function name (ASCII case ignored, first match):
// 6 for INT to 164 for FUNC2; 163, a user-function call, for any other name.
uint8_t GetFunctionCode(QStringView name);

// The codes of the functions that depend on their arguments alone (and the
// clock and the random source), and of the three call forms.
enum TFunctionCode : uint8_t {
    fnInt = 6, fnRound = 7, fnSin = 8, fnCos = 9, fnTan = 10, fnCotan = 11, fnAbs = 12, fnPi = 13,
    fnArcTan = 14, fnArcSin = 15, fnArcCos = 16, fnSqr = 17, fnSqrt = 18, fnLn = 19, fnRadian = 20,
    fnLeft = 21, fnRight = 22, fnIif = 23, fnLen = 24, fnSpace = 25, fnReplicate = 26, fnUpper = 27,
    fnLower = 28, fnHex = 29, fnBin = 30, fnAt = 31, fnRat = 32, fnSubstr = 33, fnReplace = 34, fnStr = 35,
    fnVal = 36, fnLTrim = 37, fnRTrim = 38, fnTrim = 39, fnVUpper = 40, fnVLower = 41, fnToday = 42,
    fnDateStr = 43, fnStrDate = 44, fnDay = 45, fnMonth = 46, fnYear = 47, fnDow = 48, fnRgb = 49,
    fnHls = 50, fnNot = 51, fnLeadStr = 58, fnChr = 68, fnOrd = 69, fnStrings = 70, fnShuffleStr = 71,
    fnRnd = 82, fnPtInRect = 87, fnSetCharInString = 129, fnValueOf = 131, fnEndLinePointOfAngle = 132,
    fnAngleOfLine = 133, fnLineLength = 134, fnStrDelete = 140, fnNow = 146, fnHexToDec = 152,
    fnRndNumbers = 153, fnIsSameExpress = 159,
    fnProc = 162, fnFunc1 = 163, fnFunc2 = 164,
};

}  // namespace kv
