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

// The codes of the functions that act on the scene, its objects, the
// variables, files, arrays and tables.
enum TSceneFunctionCode : uint8_t {
    fnSeek = 52, fnFind = 53, fnGetMemoDib = 54, fnGetMemoText = 55, fnGetMemoData = 56, fnCollided = 57,
    fnGetObject = 59, fnScaleDib = 60, fnGetDibWidth = 61, fnGetDibHeight = 62, fnDibFromLib = 63,
    fnDibFromJpgLib = 64, fnItems = 65, fnItemData = 66, fnDibTextWidth = 67, fnGetContainer = 72,
    fnGetFocus = 73, fnCursorVisible = 74, fnCursorCount = 75, fnAddCursor = 76, fnReplaceCursor = 77,
    fnAppVarExists = 78, fnNewByteArray = 79, fnNewIntArray = 80, fnArray = 81, fnIntersect = 83,
    fnTextOut = 84, fnTextWidth = 85, fnTextHeight = 86, fnScaleDibID = 88, fnGetAppVarInt = 89,
    fnGetAppVarStr = 90, fnArrayLen = 91, fnSetAppVar = 92, fnFileCreate = 93, fnFileOpen = 94,
    fnFileClose = 95, fnFilePosition = 96, fnFileRead = 97, fnFileReadText = 98, fnFileReadUText = 99,
    fnFileWrite = 100, fnFileWriteText = 101, fnFileSize = 102, fnFileExists = 103, fnFileReadLn = 104,
    fnFileWriteLn = 105, fnFileEof = 106, fnFileFindFirst = 107, fnFileFindNext = 108, fnFileFindClose = 109,
    fnFileFindInfo = 110, fnGetTableData = 111, fnCharDraw = 112, fnGetObjCount = 113, fnGetObjectOf = 114,
    fnPlatformName = 115, fnGlobalVarExists = 116, fnGetGlobalVarInt = 117, fnGetGlobalVarStr = 118,
    fnSetGlobalVar = 119, fnCreateDibFromText = 120, fnGetDibAlpha = 121, fnMoveOnLine = 122,
    fnNewObjectFrom = 123, fnSetTableData = 124, fnTableDataNewRow = 125, fnTableDataInsertRow = 126,
    fnTableDataDeleteRow = 127, fnTableDataClear = 128, fnIndexOf = 130, fnMoveByPath = 135,
    fnWordInTextAtPos = 136, fnMediaLoadFromFile = 137, fnMediaLoadFromODF = 138, fnAddExercise = 139,
    fnAlphaAt = 141, fnRequireBuffer = 142, fnItemIcon = 143, fnItemTrailIcon = 144, fnIsInView = 145,
    fnQueryValue = 147, fnQueryString = 148, fnFileDelete = 149, fnGetMemoSize = 150,
    fnLoadMemoDibToEntry = 151, fnLoadMemoDibToTracker = 154, fnCreateNewODFFrom = 155, fnSceneExists = 156,
    fnSetAnimateValue = 157, fnGetAnimateValue = 158, fnCanAddText = 160, fnSoundIDOf = 161,
};

}  // namespace kv
