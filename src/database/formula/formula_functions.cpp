/*
 * Turns function names into codes and works out the function that a parsed token stands for. The
 * parser asks FormulaFunctionCode for the code it stores as the token's type, and
 * FormulaFunctionTakesList for the shape of the child it builds. At evaluation TODFToken::GetValue
 * hands the token to EvaluateFormulaFunction, whose TCall reads the arguments by evaluating the
 * child, so calls nest through TODFFormula. The table's current record is shared by the whole
 * evaluation: SUM moves it and goes back afterwards.
 */
#include "database/formula/formula_functions.h"

#include "database/formula/formula_table.h"
#include "database/formula/formula_work.h"
#include "database/formula/odf_formula.h"
#include "database/formula/table_text.h"
#include "database/table/odf_date.h"
#include "platform/date_number.h"
#include "platform/rounding.h"

#include <QDate>
#include <QLocale>
#include <array>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

// Function names in code order, from code 6 on.
constexpr std::array<const char16_t*, 52> FunctionNames = {
    u"INT",     u"ROUND",    u"SUM",       u"RECCOUNT",  u"SIN",    u"COS",        u"TAN",        u"COTAN",
    u"ABS",     u"PI",       u"ARCTAN",    u"ARCSIN",    u"ARCCOS", u"SQR",        u"SQRT",       u"LN",
    u"RADIAN",  u"LEFT",     u"RIGHT",     u"IIF",       u"LEN",    u"SPACE",      u"REPLICATE",  u"UPPER",
    u"LOWER",   u"HEX",      u"BIN",       u"AT",        u"RAT",    u"SUBSTR",     u"REPLACE",    u"STR",
    u"VAL",     u"LTRIM",    u"RTRIM",     u"TRIM",      u"RECNO",  u"STRVCHANGE", u"STRACHANGE", u"VUPPER",
    u"VLOWER",  u"TODAY",    u"DATESTR",   u"STRDATE",   u"DAY",    u"MONTH",      u"YEAR",       u"DOW",
    u"DOWNAME", u"DOWVNAME", u"MONTHNAME", u"VMONTHNAME"};

// The order must follow FunctionNames, since FormulaFunctionCode returns fnInt plus the position
// of the name: IIF is at position 19, so its code is 6 + 19 = 25, which is fnIif. A name put in at
// one place but not the other shifts the codes after it.
enum TFunctionCode : uint8_t {
    fnInt = 6,
    fnRound,
    fnSum,
    fnReccount,
    fnSin,
    fnCos,
    fnTan,
    fnCotan,
    fnAbs,
    fnPi,
    fnArctan,
    fnArcsin,
    fnArccos,
    fnSqr,
    fnSqrt,
    fnLn,
    fnRadian,
    fnLeft,
    fnRight,
    fnIif,
    fnLen,
    fnSpace,
    fnReplicate,
    fnUpper,
    fnLower,
    fnHex,
    fnBin,
    fnAt,
    fnRat,
    fnSubstr,
    fnReplace,
    fnStr,
    fnVal,
    fnLtrim,
    fnRtrim,
    fnTrim,
    fnRecno,
    fnStrVChange,
    fnStrAChange,
    fnVUpper,
    fnVLower,
    fnToday,
    fnDateStr,
    fnStrDate,
    fnDay,
    fnMonth,
    fnYear,
    fnDow,
    fnDowName,
    fnDowVName,
    fnMonthName,
    fnVMonthName,
};

// Texts made by SPACE and REPLICATE stop here, so that a formula from a
// script cannot ask for gigabytes.
constexpr int64_t MaxMadeText = 65536;
// STRDATE reads at most this much of its text, as the original's buffer did.
constexpr qsizetype MaxDateText = 20;

const char16_t* const DayNames[7] = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                     u"Thursday", u"Friday", u"Saturday"};
const char16_t* const VietDayNames[7] = {u"Chủ nhật", u"Thứ Hai", u"Thứ Ba", u"Thứ Tư",
                                         u"Thứ Năm",  u"Thứ Sáu", u"Thứ Bảy"};
const char16_t* const MonthNames[12] = {u"January",   u"February", u"March",    u"April",
                                        u"May",       u"June",     u"July",     u"August",
                                        u"September", u"October",  u"November", u"December"};
const char16_t* const VietMonthNames[12] = {u"Tháng Giêng", u"Tháng Hai",  u"Tháng Ba",       u"Tháng Tư",
                                            u"Tháng Năm",   u"Tháng Sáu",  u"Tháng Bảy",      u"Tháng Tám",
                                            u"Tháng Chín",  u"Tháng Mười", u"Tháng Mười Một", u"Tháng Mười Hai"};

using TArg = TFormulaValue;

int64_t R(double x)
{
    return RoundToWhole(x);
}

// r(x) for the text routines, which count in int.
int Int(double x)
{
    return RoundHalfEven<int>(x);
}

TArg Evaluate(const TODFFormula* formula)
{
    return formula ? formula->Value() : TArg();
}

QString Trimmed(const QString& text, bool left, bool right)
{
    qsizetype first = 0, last = text.size();
    while (left && first < last && text[first].unicode() <= u' ')
        ++first;
    while (right && last > first && text[last - 1].unicode() <= u' ')
        --last;
    return text.sliced(first, last - first);
}

QString Name(const char16_t* const* names, int count, double n)
{
    // n is rounded first, so 2.4 picks the second name; 0 or count + 1 gives an empty text, not a
    // read outside the array.
    const int64_t i = R(n);
    return i >= 1 && i <= count ? QString::fromUtf16(names[i - 1]) : QString();
}

// STR with three arguments: the general format with 15 significant digits,
// shown with the user's decimal separator.
QString GeneralNumber(double x)
{
    return WithUserDecimalSeparator(QString::number(x, 'g', 15).toUpper());
}

// One evaluation of one function token, which it borrows together with the child. The child has
// one of two shapes: for a function that takes a list it holds one group per argument, read with
// ArgCount and Arg; for the others it is the argument expression itself, read with Single.
class TCall {
public:
    explicit TCall(const TODFToken& token) : token_(token), child_(token.ttkChildExpr.get()) {}

    uint8_t Run(double& value, QString& text);

private:
    // "F()" holds one empty argument group, which counts as no argument.
    int ArgCount() const
    {
        const int n = child_ ? child_->Count() : 0;
        const TODFToken* first = n == 1 ? child_->Items(0) : nullptr;
        return first && first->ttkChildExpr && first->ttkChildExpr->Count() == 0 ? 0 : n;
    }
    TArg Arg(int i) const
    {
        const TODFToken* group = child_ ? child_->Items(i) : nullptr;
        return Evaluate(group ? group->ttkChildExpr.get() : nullptr);
    }
    TArg Single() const { return Evaluate(child_); }
    uint8_t Sum(double& value) const;

    const TODFToken& token_;
    const TODFFormula* child_;
};

// Every record is visited once for each evaluation of the sum, so a sum
// inside a sum costs RECCOUNT visits for each outer one; the evaluation's
// budget (formula_work.h) stops one that would never end.
uint8_t TCall::Sum(double& value) const
{
    value = 0;
    TODFFile* table = token_.ODF;
    const uint32_t current = FormulaRecNo(table);
    const uint32_t count = FormulaReccount(table);
    bool complete = true;
    // The child is evaluated with each record made current in turn, so that a field inside it
    // yields that record's value. A table without records sums to the number 0; a refused visit or
    // a failed move ends the loop, and the sum then has no value.
    for (uint32_t k = 1; k <= count && complete; ++k) {
        complete = TFormulaWork::Visit(table) && FormulaGo(table, k);
        if (complete)
            value += Single().value;
    }
    // Done after a broken-off loop too; otherwise the rest of the formula would read its fields
    // from the last record visited.
    if (current > 0)
        FormulaGo(table, current);
    return complete ? uint8_t(vtNumber) : uint8_t(vtNone);
}

uint8_t TCall::Run(double& value, QString& text)
{
    // The first switch holds the functions that take no argument, take a list or, like SUM,
    // evaluate the child themselves. What falls through has a single argument, evaluated once for
    // the second switch. A list function has to return from the first one, as Single would read
    // its groups as operands of one expression.
    const uint8_t code = token_.ttkType;
    const uint8_t none = vtNone;
    auto number = [&](double v) {
        value = v;
        return uint8_t(vtNumber);
    };
    auto string = [&](const QString& t) {
        text = t;
        return uint8_t(vtText);
    };
    auto date = [&](double v) {
        value = v;
        return uint8_t(vtDate);
    };
    switch (code) {
    case fnReccount: return number(FormulaReccount(token_.ODF));
    case fnRecno: return number(FormulaRecNo(token_.ODF));
    case fnPi: return number(std::numbers::pi);
    case fnToday: return date(DateToNumber(QDate::currentDate()));
    case fnSum: return Sum(value);
    case fnLeft:
    case fnRight:
    case fnReplicate: {
        if (ArgCount() != 2)
            return vtNone;
        const TArg t = Arg(0), n = Arg(1);
        if (n.type != vtNumber)
            return vtNone;
        if (code == fnLeft)
            return string(Left(t.text, Int(n.value)));
        if (code == fnRight)
            return string(Right(t.text, Int(n.value)));
        // Caps the length of the result, not the count: a text of 3 characters is repeated at most
        // 65536 / 3 = 21845 times, giving 65535 characters. The test for an empty text avoids a
        // division by 0.
        const int64_t times = t.text.isEmpty() ? 0 : std::min<int64_t>(R(n.value), MaxMadeText / t.text.size());
        return string(Replicate(t.text, int(times)));
    }
    case fnIif: {
        if (ArgCount() != 3)
            return vtNone;
        // All three arguments are evaluated whatever the condition says, and a text counts as a
        // false condition. The second argument is taken only if it is a number, text or date:
        // ARCSIN(2) has no value, so IIF(1,ARCSIN(2),5) gives 5.
        const TArg c = Arg(0), a = Arg(1), b = Arg(2);
        const double condition = c.type == vtText ? 0 : c.value;
        const bool useA = condition != 0 && (a.type == vtNumber || a.type == vtText || a.type == vtDate);
        const TArg& pick = useA ? a : b;
        value = pick.value;
        text = pick.text;
        return pick.type;
    }
    case fnAt:
    case fnRat: {
        if (ArgCount() != 2)
            return vtNone;
        const TArg t = Arg(0), s = Arg(1);
        if (s.text.isEmpty())
            return number(0);
        // Positions count from 1, and Qt's -1 for not found becomes 0. In BANANA, AT finds NA at 3
        // and RAT at 5.
        return number(double((code == fnAt ? t.text.indexOf(s.text) : t.text.lastIndexOf(s.text)) + 1));
    }
    case fnSubstr: {
        if (ArgCount() != 3)
            return vtNone;
        return string(Mid(Arg(0).text, Int(Arg(1).value), Int(Arg(2).value)));
    }
    case fnReplace: {
        if (ArgCount() != 3)
            return vtNone;
        return string(Overwrite(Arg(0).text, Arg(1).text, Int(Arg(2).value)));
    }
    case fnStr: {
        const int n = ArgCount();
        if (n < 1 || n > 3)
            return vtNone;
        const double x = Arg(0).value;
        // The number of arguments picks the format; only the first is evaluated. With one or two
        // the fraction is cut towards zero, so 2.7 gives 2, and an infinite or undefined number
        // gives 0.
        if (n < 3)
            return string(QString::number(std::isfinite(x) ? std::trunc(x) : 0, 'f', 0));
        return string(GeneralNumber(x));
    }
    default: break;
    }

    const TArg x = Single();
    const bool isText = x.type == vtText, isNumber = x.type == vtNumber, isDate = x.type == vtDate;
    const double v = x.value;
    switch (code) {
    case fnInt: return number(std::trunc(v));
    case fnRound: return number(RoundHalfEvenF(v));
    case fnSin: return number(std::sin(v));
    case fnCos: return number(std::cos(v));
    case fnArctan: return number(std::atan(v));
    case fnTan: return number(std::cos(v) == 0 ? 0 : std::sin(v) / std::cos(v));
    case fnCotan: return number(std::sin(v) == 0 ? 0 : std::cos(v) / std::sin(v));
    // Outside their domain ARCSIN, ARCCOS, SQRT and LN have no value. The comparisons are false
    // for NaN as well, so that too ends as no value instead of travelling on as a number.
    case fnArcsin: return v >= -1 && v <= 1 ? number(std::asin(v)) : none;
    case fnArccos: return v >= -1 && v <= 1 ? number(std::acos(v)) : none;
    case fnSqrt: return v >= 0 ? number(std::sqrt(v)) : none;
    case fnLn: return v > 0 ? number(std::log(v)) : none;
    case fnAbs: return number(std::fabs(v));
    case fnSqr: return number(v * v);
    case fnRadian: return number(v * std::numbers::pi / 180);
    case fnLen: return number(isText ? double(x.text.size()) : 0);
    // The cap comes before the cast to int, which a large whole number would not fit.
    case fnSpace: return string(isNumber ? Space(int(std::min(R(v), MaxMadeText))) : QString());
    case fnUpper:
    case fnVUpper: return isText ? string(QLocale().toUpper(x.text)) : none;
    case fnLower:
    case fnVLower: return isText ? string(QLocale().toLower(x.text)) : none;
    case fnHex: return isNumber ? string(IntToHex8(int32_t(R(v)))) : none;
    case fnBin: return isNumber ? string(ByteToBinStr(int32_t(R(v)))) : none;
    case fnVal: {
        if (!isText)
            return vtNone;
        // The whole trimmed text has to be a number with a point as decimal separator: 12A gives
        // 0, not 12.
        bool ok = false;
        const double n = x.text.trimmed().toDouble(&ok);
        return number(ok ? n : 0);
    }
    case fnLtrim: return string(isText ? Trimmed(x.text, true, false) : QString());
    case fnRtrim: return string(isText ? Trimmed(x.text, false, true) : QString());
    case fnTrim: return string(isText ? Trimmed(x.text, true, true) : QString());
    case fnStrVChange:
    case fnStrAChange: return string(isText ? x.text : QString());
    case fnDateStr: return string(isDate ? ODFDateToText(DateTimeToODFDate(NumberToDate(v))) : QString());
    case fnStrDate: {
        if (!isText)
            return number(0);
        // A text that is no date gives date 0; numbers that name no day give
        // no value instead of stopping the search.
        const QDate d = ODFTextToDate(QStringView(x.text).first(std::min(x.text.size(), MaxDateText)));
        return d.isValid() ? date(DateToNumber(d)) : none;
    }
    case fnDay:
    case fnMonth:
    case fnYear:
    case fnDow: {
        const QDate d = isDate ? NumberToDate(v) : QDate();
        if (!d.isValid())
            return number(0);
        if (code == fnDay)
            return number(d.day());
        if (code == fnMonth)
            return number(d.month());
        if (code == fnYear)
            return number(d.year());
        // Qt counts Monday as 1 and Sunday as 7; this makes Sunday 1 (7 % 7 + 1), Monday 2 and
        // Saturday 7, the order of DayNames.
        return number(d.dayOfWeek() % 7 + 1);
    }
    case fnDowName: return string(Name(DayNames, 7, v));
    case fnDowVName: return string(Name(VietDayNames, 7, v));
    case fnMonthName: return string(Name(MonthNames, 12, v));
    case fnVMonthName: return string(Name(VietMonthNames, 12, v));
    default: return number(0);
    }
}

}  // namespace

int64_t RoundToWhole(double x)
{
    // The operators for remainder, whole division, powers and bits in formula_eval.cpp round
    // through here too, so a change reaches them: 2.5 becomes 2 and 3.5 becomes 4.
    return RoundHalfEven<int64_t>(x);
}

uint8_t FormulaFunctionCode(QStringView name)
{
    // The 0 for an unknown name becomes the token's type in the parser, and such a token evaluates
    // to the number 0.
    for (size_t i = 0; i < FunctionNames.size(); ++i)
        if (name.compare(QStringView(FunctionNames[i]), Qt::CaseInsensitive) == 0)
            return uint8_t(fnInt + i);
    return 0;
}

bool FormulaFunctionTakesList(uint8_t code)
{
    // Has to name the same functions that Run reads with Arg. One left out would be parsed as a
    // plain group, where what follows a comma is dropped, and ArgCount would count operands
    // instead of arguments.
    switch (code) {
    case fnLeft:
    case fnRight:
    case fnIif:
    case fnReplicate:
    case fnAt:
    case fnRat:
    case fnSubstr:
    case fnReplace:
    case fnStr: return true;
    default: return false;
    }
}

uint8_t EvaluateFormulaFunction(const TODFToken& token, double& value, QString& text)
{
    // Cleared first because Run sets just the result that fits the type; a failed argument check
    // then leaves 0 and an empty text.
    value = 0;
    text.clear();
    return TCall(token).Run(value, text);
}

}  // namespace kv
