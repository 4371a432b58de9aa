#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QStringView>
#include <cstdint>
#include <functional>

namespace kv {

// Key kinds of an index (`RecType`), each with its key record in the work file:
// the 32-bit physical record number, then the key.
enum TIndexKeyKind : int {
    ikText = 0,          // 256 bytes of NUL-terminated 8-bit text
    ikNumber = 1,        // 6-byte real
    ikDate = 2,          // packed date
    ikTextAdvanced = 3,  // as ikText, ordered without case whatever the flag
    ikWide = 4,          // 256 UTF-16 units, NUL-terminated
    ikWideAdvanced = 5,  // as ikWide, in Vietnamese order
};

// Bytes of one key record of a kind; 0 for a kind that does not exist.
int KeyRecordSize(int recType);

// Compares two key records of a kind by the index's order.
int CompareKeyRecords(const char* a, const char* b, int recType, bool caseSensitive);
// The same order on bare keys of the 8-bit kinds (their bytes) and of the
// UTF-16 kinds (their texts).
int CompareAnsiKeys(QByteArrayView a, QByteArrayView b, int recType, bool caseSensitive);
int CompareWideKeys(QStringView a, QStringView b, int recType, bool caseSensitive);

// Sorts the `count` key records at the start of `work` and hands their record
// numbers to `deliver` in key order (equal keys by record number). Runs of at
// most `runRecords` records are sorted in memory and written back in place,
// then merged, so memory stays bounded whatever the size of the table. False
// when the work file is short or cannot be read or written, or deliver fails.
bool SortKeyRecords(QIODevice& work, uint32_t count, int recType, bool caseSensitive,
                    const std::function<bool(uint32_t)>& deliver, uint32_t runRecords = 0);

}  // namespace kv
