#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

class TODFToken;

// r(x): the nearest whole number, halves to the even neighbour.
int64_t RoundToWhole(double x);

// The code (6..57) of a built-in function name, case-blind; 0 for none.
uint8_t FormulaFunctionCode(QStringView name);
// True for the functions whose child is a list of argument groups.
bool FormulaFunctionTakesList(uint8_t code);
// Evaluates a function token on its table's current record.
uint8_t EvaluateFormulaFunction(const TODFToken& token, double& value, QString& text);

}  // namespace kv
