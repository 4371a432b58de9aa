#pragma once

#include <cstdint>

namespace kv {

class TODFFile;

// The numbered slots of the open tables, through which formulas reach the
// fields of other tables ("A3.NAME" is field NAME of the table in slot 3).
constexpr int OpenTableSlots = 40;

// The first empty slot's number 1..40, or 0 when every slot is taken (the
// table still works, it just has no number).
int AddOpenTable(TODFFile* table);
// Empties the slot that holds the table, if any.
void RemoveOpenTable(TODFFile* table);
// The table in slot 1..40, null for an empty slot or another number.
TODFFile* OpenTableAt(int slot);

}  // namespace kv
