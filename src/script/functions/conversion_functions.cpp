// Numbers to texts and back.

#include "database/formula/table_text.h"
#include "graphics/draw/hex_color.h"
#include "graphics/text/number_text.h"
#include "platform/rounding.h"
#include "script/formula/function_names.h"
#include "script/formula/text_limit.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kv {
namespace {

// STR writes at most this many decimals.
constexpr int MaxDecimals = 18;
// Significant digits STR keeps beyond its decimals.
constexpr int ExtraDigits = 7;

// x with `decimals` decimals after rounding to decimals + 7 significant
// digits; values with more whole digits than that come out in the general
// scientific form, their digits without trailing zeros, "E" and the power of
// ten ("1.2345678E10").
QString FixedText(double x, int decimals)
{
    if (!std::isfinite(x))
        return FloatToStrValue(x);
    const int digits = decimals + ExtraDigits;
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, digits - 1).ptr;
    const char* e = std::find(text, end, 'e');
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+'), end, exponent);
    if (exponent + 1 > digits) {
        const char* last = e;
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
        return QString::fromLatin1(text, last - text) + u'E' + QString::number(exponent);
    }
    double rounded = x;
    std::from_chars(text, end, rounded);
    char fixed[64];
    end = std::to_chars(fixed, fixed + sizeof fixed, rounded, std::chars_format::fixed, decimals).ptr;
    return QString::fromLatin1(fixed, end - fixed);
}

// STR x [, width [, decimals]]: one or two arguments give x truncated, three
// give it with that many decimals and "." as the point whatever the locale,
// as number text stored and compared by scripts.
TValueKind Str(TFunctionCall& call)
{
    const int count = call.Count();
    if (count == 0)
        return call.Text({});
    const double x = call.Arg(0).Number();
    call.Arg(1);  // the width is read and not used
    if (count < 3)
        return call.Text(QString::number(TruncSat<int64_t>(x)));
    const int decimals = std::clamp(RoundHalfEven<int>(call.Arg(2).Number()), 0, MaxDecimals);
    return call.Text(NormalizeFloatText(FixedText(x, decimals), decimals));
}

TValueKind LeadStr(TFunctionCall& call)
{
    if (call.Count() < 2)
        return call.Text({});
    const TArgument n = call.Arg(0), width = call.Arg(1);
    if (!n.IsNumber() || !width.IsNumber())
        return call.Text({});
    const qsizetype w = std::min<qsizetype>(RoundHalfEven<int>(width.Value), MaxFormulaText);
    return call.Text(QString::number(RoundHalfEven<int64_t>(n.Value)).rightJustified(w, u'0'));
}

TValueKind OfOneValue(TFunctionCall& call)
{
    const TArgument a = call.Single();
    const int64_t whole = RoundHalfEven<int64_t>(a.Value);
    switch (call.Code()) {
    case fnVal: return call.Number(a.IsText() ? StrValueToFloat(a.St) : 0);
    case fnHexToDec: return call.Number(a.IsText() ? HexStrToInt(a.St) : 0);
    case fnOrd: return call.Number(a.IsText() && !a.St.isEmpty() ? a.St[0].unicode() : 0);
    case fnHex: return call.Text(a.IsNumber() ? IntToHex8(RoundHalfEven<int32_t>(a.Value)) : QString());
    case fnBin: return call.Text(a.IsNumber() ? ByteToBinStr(int32_t(whole & 0xFF)) : QString());
    default: {  // fnChr: codes beyond one UTF-16 unit stop at its ends
        const char16_t code = a.IsNumber() ? SaturateCast<uint16_t>(RoundHalfEvenF(a.Value)) : 0;
        return call.Text(code ? QString(QChar(code)) : QString());
    }
    }
}

}  // namespace

void AddConversionFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnStr}, &Str);
    table.Add({fnLeadStr}, &LeadStr);
    table.Add({fnVal, fnHexToDec, fnOrd, fnHex, fnBin, fnChr}, &OfOneValue);
}

}  // namespace kv
