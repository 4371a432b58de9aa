#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TODFFile;
class TODFFilter;

// Index options, stored as bits 0 and 1.
enum TIndexOption : uint8_t {
    idxo_CaseSensitive = 1,
    idxo_Advanced = 2,
};
using TIndexOptions = uint8_t;

// Uses the filter file (an empty name, or a file that is not a valid
// filter, leaves the table without filter) and goes to position 1.
void SetFilterTo(TODFFile& table, const QString& Pathname);
// The same with a filter object, which the table takes; null removes it.
void SetFilterTo(TODFFile& table, std::unique_ptr<TODFFilter> AFilter);

// Builds the index file `AName` over a field and puts it in use: 0, or -1
// when the table is unusable, the field is missing, or the index cannot be
// written (the table then has no index). The filter in use is dropped.
int32_t IndexOn(TODFFile& table, QStringView Field, const QString& AName, TIndexOptions Options);
// Gives the record appended last (number Reccount + 1) its place in a text
// index by the key `ASt`, in the index's own order: the position it was put
// at, 0 for an empty index, -1 without an index.
int32_t UpdateStrIndex(TODFFile& table, QStringView ASt);
void RemoveIndex(TODFFile& table);
// Puts an index file in use, opened or read into memory; a file that cannot
// be read gives an index without entries, so the table shows no records.
void SetIndex(TODFFile& table, const QString& AName, bool InMemory);
// The same for an index stored inside another file at AtPosition.
void SetInFileIndex(TODFFile& table, const QString& AName, int32_t AtPosition);

}  // namespace kv
