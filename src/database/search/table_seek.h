#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <cstdint>

namespace kv {

class TODFFile;

// Key searches over the search field (search_field.h), by binary search over
// the table's logical positions, which an index keeps in key order. Each
// gives a logical position; 0 (or -1 for the near searches) means none.
// The 8-bit forms take the key's bytes up to its first NUL.

// Exact key: the first position of the run of matching records.
int32_t SeekAnsi(TODFFile& table, QByteArrayView ASt);
int32_t SeekWide(TODFFile& table, QStringView ASt);
// Dispatches on the index field type: 8-bit text (0) or UTF-16 text (11).
int32_t Seek(TODFFile& table, QStringView ASt);
// As SeekAnsi with every compare case-blind; the table is left on the last
// record the search looked at.
int32_t ISeek(TODFFile& table, QByteArrayView ASt);
// Number and date keys; any record of a run of equal keys may be found.
int32_t SeekNumber(TODFFile& table, double AValue);
// AValue in days since 1899-12-30.
int32_t SeekDate(TODFFile& table, double AValue);

// Prefix keys: the first position of the matching run, the table on the
// record before it; not found, the last position probed (a near one).
int32_t SeekNearAnsi(TODFFile& table, QByteArrayView ASt);
int32_t SeekNearWide(TODFFile& table, QStringView ASt);
int32_t SeekNear(TODFFile& table, QStringView ASt);
// As SeekNearAnsi, blind to punctuation of the records' texts.
int32_t ISeekNear(TODFFile& table, QByteArrayView ASt);

}  // namespace kv
