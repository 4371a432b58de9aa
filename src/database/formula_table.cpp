/*
 * Answers formula field lookups with constants: field index -1, value 0 with empty text, record
 * number and count 0, no movement.
 */
#include "database/formula_table.h"

#include "database/odf_formula.h"

namespace kv {

TFormulaField ResolveFormulaField(TODFFile* own, QStringView)
{
    return {own, -1};
}

uint8_t ReadFormulaField(TODFFile*, int, double& value, QString& text)
{
    value = 0;
    text.clear();
    return ftNumber;
}

uint32_t FormulaRecNo(TODFFile*)
{
    return 0;
}

uint32_t FormulaReccount(TODFFile*)
{
    return 0;
}

void FormulaGo(TODFFile*, uint32_t) {}

}  // namespace kv
