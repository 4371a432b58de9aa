#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

class TODFFile;

// What formulas need of tables, in one place.

struct TFormulaField {
    TODFFile* table = nullptr;
    int index = -1;  // 0-based field index, -1 when there is no such field
    int slot = 0;    // the open-table slot of another table, 0 for the own one
};

// A field reference: a name, or a qualifier, "." and a name; the qualifier is
// an open-table slot number or a table's name, else the formula's own table.
TFormulaField ResolveFormulaField(TODFFile* own, QStringView word);
// The table a field of another table is read from: the one still in its
// slot, null when that table has been closed since.
TODFFile* FormulaFieldTable(TODFFile* table, int slot);
// The field's value on its table's current record; returns the type code.
uint8_t ReadFormulaField(TODFFile* table, int index, double& value, QString& text);

uint32_t FormulaRecNo(TODFFile* table);
uint32_t FormulaReccount(TODFFile* table);
// False when the table could not write back its current record.
bool FormulaGo(TODFFile* table, uint32_t position);

}  // namespace kv
