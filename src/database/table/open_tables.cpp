/*
 * Keeps a fixed array of table pointers, numbered from 1 for callers and from 0 inside, which
 * leaves 0 free to mean no slot. The array does not own the tables, so a table has to be removed
 * before it is destroyed.
 */
#include "database/table/open_tables.h"

#include "platform/ui_thread.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// Without a lock: tables are opened and used on the user-interface thread only.
std::array<TODFFile*, OpenTableSlots>& Slots()
{
    Q_ASSERT(OnUiThread());
    static std::array<TODFFile*, OpenTableSlots> slots = {};
    return slots;
}

}  // namespace

int AddOpenTable(TODFFile* table)
{
    auto& slots = Slots();
    const auto free = std::find(slots.begin(), slots.end(), nullptr);
    if (free == slots.end())
        return 0;
    *free = table;
    return int(free - slots.begin()) + 1;
}

// Clears by pointer, so the caller need not remember the slot number.
void RemoveOpenTable(TODFFile* table)
{
    auto& slots = Slots();
    std::replace(slots.begin(), slots.end(), table, static_cast<TODFFile*>(nullptr));
}

TODFFile* OpenTableAt(int slot)
{
    return slot >= 1 && slot <= OpenTableSlots ? Slots()[slot - 1] : nullptr;
}

}  // namespace kv
