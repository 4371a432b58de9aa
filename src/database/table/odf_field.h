#pragma once

#include <cstdint>
#include <span>

namespace kv {

class TByteReader;
class TByteWriter;

// Field type codes of a table.
enum TODFFieldType : uint8_t {
    ftAnsiString = 0,  // 8-bit text, NUL-terminated unless it fills the field
    ftChar = 1,
    ftByte = 2,
    ftWord = 3,
    ftSmallInt = 4,
    ftLongInt = 5,
    ftReal = 6,  // the 6-byte real
    ftLogical = 7,
    ftDate = 8,         // TODFDate
    ftMemo = 9,         // TMemoField
    ftFloat = 10,       // IEEE double
    ftWideString = 11,  // UTF-16, always NUL-terminated
};

// The bytes that a field of a fixed-size type takes in a record; 0 for the
// two texts, whose length is declared, and for unknown types.
uint8_t FixedFieldLength(uint8_t type);

// The 18-byte stored field descriptor.
struct TODFField {
    static constexpr int Size = 18;
    static constexpr int NameSize = 11;

    char ofName[NameSize] = {};  // 8-bit, NUL-terminated, at most 10 characters
    uint8_t ofType = 0;
    uint32_t ofPosition = 0;  // offset in the record, 1 for the first field
    uint8_t ofLength = 0;
    uint8_t ofDecimal = 0;  // digits shown after the point for types 6 and 10

    // A name that fills all 11 bytes loses its last byte to the NUL.
    static TODFField Read(TByteReader& in);
    void Write(TByteWriter& out) const;
};

// One field as a table holds it in memory.
struct TFieldInfo {
    TODFField fiField;
    // The field's bytes inside the table's current record, cut to the record;
    // empty until the field is bound to a record.
    std::span<uint8_t> fiBuffer;
    // Whether the field takes part in structure copies, compaction, appends
    // and archives; never stored.
    bool fiUsedField = true;
};

}  // namespace kv
