#include "database/formula/formula_functions.h"
#include "database/formula/formula_table.h"
#include "database/formula/formula_work.h"
#include "database/formula/odf_formula.h"

#include <cmath>

namespace kv {

namespace {

// A power is multiplied out up to this exponent, as the original did; beyond
// it std::pow gives the same value without a long loop.
constexpr int64_t MultipliedPowers = 64;

using TRunning = TFormulaValue;

int64_t R(double x)
{
    return RoundToWhole(x);
}

double Power(double v, int64_t n)
{
    if (n < 0)
        return v;
    if (n > MultipliedPowers)
        return std::pow(v, double(n));
    double result = 1;
    for (int64_t i = 0; i < n; ++i)
        result *= v;
    return result;
}

bool Compare(uint8_t op, const TRunning& v, uint8_t xType, double x, const QString& text)
{
    const int order = xType == vtText ? QStringView(v.text).compare(QStringView(text))
                                      : (v.value < x       ? -1
                                             : v.value > x ? 1
                                                           : 0);
    const bool unordered = xType != vtText && (std::isnan(v.value) || std::isnan(x));
    switch (op) {
    case 12: return !unordered && order > 0;
    case 13: return !unordered && order < 0;
    case 14: return !unordered && order == 0;
    case 15: return unordered || order != 0;
    case 16: return !unordered && order >= 0;
    case 17: return !unordered && order <= 0;
    default: return false;
    }
}

// Combines the running value with the next operand by the operator written
// between them.
void Combine(TRunning& v, uint8_t op, uint8_t xType, double x, const QString& text)
{
    switch (op) {
    case 1:  // +
        if (xType == vtNumber || xType == vtDate)
            v.value += x;
        else if (xType == vtText)
            v.text += text;
        break;
    case 2: v.value -= x; break;
    case 3: v.value *= x; break;
    case 4:
        if (x != 0)
            v.value /= x;
        break;
    case 5:
    case 6: {
        const int64_t a = R(v.value), b = R(x);
        if (b == 0)
            break;
        if (b == -1)  // the one quotient that overflows
            v.value = op == 5 ? 0 : -double(a);
        else
            v.value = double(op == 5 ? a % b : a / b);
        break;
    }
    case 7: v.value = Power(v.value, R(x)); break;
    case 8: v.value = double(R(v.value) & R(x)); break;
    case 9: v.value = double(R(v.value) | R(x)); break;
    case 10: v.value = double(~R(x)); break;
    case 11: v.value = double(R(v.value) ^ R(x)); break;
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        // A side without a value (an empty date, an argument error) matches nothing.
        v.value = v.type != vtNone && xType != vtNone && Compare(op, v, xType, x, text) ? 1 : 0;
        v.type = vtLogical;
        break;
    default: break;  // two operands with nothing between them: the second is skipped
    }
}

bool BindsTight(uint8_t op)
{
    return op == 3 || op == 4;
}

}  // namespace

TODFToken::TODFToken(TODFFile* AODF, double Value, uint8_t AType, const QString& st, uint8_t AOperator,
                     std::unique_ptr<TODFFormula> ANext)
    : ODF(AODF), ttkValue(Value), ttkString(st), ttkType(AType), ttkOperator(AOperator),
      ttkChildExpr(std::move(ANext))
{
}

TODFToken::~TODFToken() = default;

uint8_t TODFToken::GetValue(double& value, QString& text) const
{
    value = 0;
    text.clear();
    switch (ttkType) {
    case tkUnknownFunction: return vtNumber;
    case tkField:
        if (ttkValue < 0)
            return vtNumber;
        return ReadFormulaField(FormulaFieldTable(ODF, ttkSlot), int(ttkValue), value, text);
    case tkNumber:
        if (ttkChildExpr)
            return ttkChildExpr->GetValue(value, text);
        value = ttkValue;
        return vtNumber;
    case tkText: text = ttkString; return vtText;
    default: return EvaluateFormulaFunction(*this, value, text);
    }
}

TODFFormula::TODFFormula() = default;
TODFFormula::~TODFFormula() = default;

void TODFFormula::Add(std::unique_ptr<TODFToken> token)
{
    FList.push_back(std::move(token));
}

void TODFFormula::Clear()
{
    FList.clear();
}

TODFToken* TODFFormula::Items(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

TFormulaValue TODFFormula::Value(uint64_t visitBudget) const
{
    const TFormulaWork work(visitBudget);
    TFormulaValue v;
    v.type = GetValue(v.value, v.text);
    return v;
}

// Left to right, except that a run of operands joined by "*" and "/" after the
// first operand is worked out first and then joins the running value as one
// operand: A+B*C is A+(B*C). Where "*" and "/" follow only the first operand
// this is plain left to right.
uint8_t TODFFormula::GetValue(double& value, QString& text) const
{
    const TFormulaWork work(FormulaVisitBudget);
    TRunning running;
    size_t i = 0;
    if (!FList.empty()) {
        running.type = FList[0]->GetValue(running.value, running.text);
        i = 1;
    }
    while (i < FList.size()) {
        const uint8_t op = FList[i - 1]->ttkOperator;
        TRunning operand;
        operand.type = FList[i]->GetValue(operand.value, operand.text);
        ++i;
        while (i < FList.size() && BindsTight(FList[i - 1]->ttkOperator) && !BindsTight(op)) {
            double x = 0;
            QString t;
            const uint8_t xType = FList[i]->GetValue(x, t);
            Combine(operand, FList[i - 1]->ttkOperator, xType, x, t);
            ++i;
        }
        Combine(running, op, operand.type, operand.value, operand.text);
    }
    if (TFormulaWork::Stopped()) {
        value = 0;
        text.clear();
        return vtNone;
    }
    value = running.value;
    text = running.text;
    return running.type;
}

}  // namespace kv
