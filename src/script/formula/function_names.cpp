/*
 * Gives the token type for the name written before a "(" in a formula. The type is worked out from
 * the name's place in one ordered table, so the table and the numbers in the header's enums must
 * stay in step: an entry added or removed in the middle shifts the code of every name after it.
 * The parser asks once per named call and stores the answer in the token.
 */
#include "script/formula/function_names.h"

#include "graphics/text/case_fold.h"

#include <array>

namespace kv {
namespace {

// INT, at index 0, gets this code, the same number as fnInt and ttFirstFunction; the operand types
// 1 to 3 stay below it.
constexpr int FirstCode = 6;

// Views, so that a lookup, made for every call a script is parsed with,
// does not measure each name again.
constexpr std::array<QStringView, FormulaFunctionCount> FormulaFunctionNames = {
    u"INT", u"ROUND", u"SIN", u"COS", u"TAN", u"COTAN", u"ABS", u"PI", u"ARCTAN", u"ARCSIN", u"ARCCOS",
    u"SQR", u"SQRT", u"LN", u"RADIAN", u"LEFT", u"RIGHT", u"IIF", u"LEN", u"SPACE", u"REPLICATE", u"UPPER",
    u"LOWER", u"HEX", u"BIN", u"AT", u"RAT", u"SUBSTR", u"REPLACE", u"STR", u"VAL", u"LTRIM", u"RTRIM",
    u"TRIM", u"VUPPER", u"VLOWER", u"TODAY", u"DATESTR", u"STRDATE", u"DAY", u"MONTH", u"YEAR", u"DOW",
    u"RGB", u"HLS", u"NOT", u"SEEK", u"FIND", u"GETMEMODIB", u"GETMEMOTEXT", u"GETMEMODATA", u"COLLIDED",
    u"LEADSTR", u"GETOBJECT", u"SCALEDIB", u"GETDIBWIDTH", u"GETDIBHEIGHT", u"DIBFROMLIB", u"DIBFROMJPGLIB",
    u"ITEMS", u"ITEMDATA", u"DIBTEXTWIDTH", u"CHR", u"ORD", u"STRINGS", u"SHUFFLESTR", u"GETCONTAINER",
    u"GETFOCUS", u"CURSORVISIBLE", u"CURSORCOUNT", u"ADDCURSOR", u"REPLACECURSOR", u"APPVAREXISTS",
    u"NEWBYTEARRAY", u"NEWINTARRAY", u"ARRAY", u"RND", u"INTERSECT", u"TEXTOUT", u"TEXTWIDTH", u"TEXTHEIGHT",
    u"PTINRECT", u"SCALEDIBID", u"GETAPPVARINT", u"GETAPPVARSTR", u"ARRAYLEN", u"SETAPPVAR", u"FILECREATE",
    u"FILEOPEN", u"FILECLOSE", u"FILEPOSITION", u"FILEREAD", u"FILEREADTEXT", u"FILEREADUTEXT", u"FILEWRITE",
    u"FILEWRITETEXT", u"FILESIZE", u"FILEEXISTS", u"FILEREADLN", u"FILEWRITELN", u"FILEEOF",
    u"FILEFINDFIRST", u"FILEFINDNEXT", u"FILEFINDCLOSE", u"FILEFINDINFO", u"GETTABLEDATA", u"CHARDRAW",
    u"GETOBJCOUNT", u"GETOBJECTOF", u"PLATFORMNAME", u"GLOBALVAREXISTS", u"GETGLOBALVARINT",
    u"GETGLOBALVARSTR", u"SETGLOBALVAR", u"CREATEDIBFROMTEXT", u"GETDIBALPHA", u"MOVEONLINE",
    u"NEWOBJECTFROM", u"SETTABLEDATA", u"TABLEDATANEWROW", u"TABLEDATAINSERTROW", u"TABLEDATADELETEROW",
    u"TABLEDATACLEAR", u"SETCHARINSTRING", u"INDEXOF", u"VALUEOF", u"ENDLINEPOINTOFANGLE", u"ANGLEOFLINE",
    u"LINELENGTH", u"MOVEBYPATH", u"WORDINTEXTATPOS", u"MEDIALOADFROMFILE", u"MEDIALOADFROMODF",
    u"ADDEXERCISE", u"STRDELETE", u"ALPHAAT", u"REQUIREBUFFER", u"ITEMICON", u"ITEMTRAILICON", u"ISINVIEW",
    u"NOW", u"QUERYVALUE", u"QUERYSTRING", u"FILEDELETE", u"GETMEMOSIZE", u"LOADMEMODIBTOENTRY", u"HEXTODEC",
    u"RNDNUMBERS", u"LOADMEMODIBTOTRACKER", u"CREATENEWODFFROM", u"SCENEEXISTS", u"SETANIMATEVALUE",
    u"GETANIMATEVALUE", u"ISSAMEEXPRESS", u"CANADDTEXT", u"SOUNDIDOF", u"PROC", u"FUNC1", u"FUNC2",
};

}  // namespace

uint8_t GetFunctionCode(QStringView name)
{
    for (int i = 0; i < FormulaFunctionCount; ++i) {
        // COS stands at index 3 and gives 9, which is fnCos; the last index, 158, gives 164, so
        // the sum fits in a uint8_t.
        if (SameAsciiCaseBlind(name, FormulaFunctionNames[size_t(i)]))
            return uint8_t(FirstCode + i);
    }
    // The parser tests for this code to keep the name for a user function, and raises it to 164
    // when the call has arguments.
    return fnFunc1;
}

}  // namespace kv
