/*
 * Keeps a filter or index as a plain vector of record numbers, with positions counted from 1, and
 * logs the removals asked of it so that a test can check them.
 */
#pragma once

#include "database/table/record_map.h"

#include <vector>

namespace kv::test {

// A filter or index held in memory, for tests of the table's side of the seam.
class VectorMap : public TRecordIndex {
public:
    explicit VectorMap(std::vector<uint32_t> entries, QString field = {})
        : entries(std::move(entries)), field(std::move(field))
    {
    }
    uint32_t RecordAt(uint32_t position) const override
    {
        // Position 0 and positions past the end both give 0, which stands for no record.
        return position >= 1 && position <= entries.size() ? entries[position - 1] : 0;
    }
    uint32_t Count() const override { return uint32_t(entries.size()); }
    QString FieldName() const override { return field; }
    bool CaseSensitive() const override { return true; }
    bool Advanced() const override { return false; }
    void InsertAt(uint32_t position, uint32_t recordNumber) override
    {
        // Position 1 inserts in front and Count() + 1 appends; anything outside that range would
        // be an invalid iterator.
        entries.insert(entries.begin() + (position - 1), recordNumber);
    }
    void RemoveAt(uint32_t position) override
    {
        // Each logged position counts within the entries as they stood before that removal.
        removed.push_back(position);
        entries.erase(entries.begin() + (position - 1));
    }

    std::vector<uint32_t> entries;
    QString field;
    std::vector<uint32_t> removed;
};

}  // namespace kv::test
