#pragma once

#include <QString>
#include <cstdint>

namespace kv {

// What a table asks of a filter and of an index while it moves: the record
// that a 1-based position shows. A table maps a logical position through its
// filter first and then through its index; 0 means no record there.
class TRecordMap {
public:
    virtual ~TRecordMap() = default;

    // The entry at a 1-based position; 0 outside 1..Count().
    virtual uint32_t RecordAt(uint32_t position) const = 0;
    // How many positions the map shows (a filter's quantity, an index's count).
    virtual uint32_t Count() const = 0;
};

// An index as the table uses it: a map in key order that the table keeps in
// step when it removes or inserts records, and whose key field an archive
// records.
class TRecordIndex : public TRecordMap {
public:
    virtual QString FieldName() const = 0;
    virtual bool CaseSensitive() const = 0;
    virtual bool Advanced() const = 0;

    // Both do nothing on a read-only index.
    virtual void InsertAt(uint32_t position, uint32_t recordNumber) = 0;
    virtual void RemoveAt(uint32_t position) = 0;
};

}  // namespace kv
