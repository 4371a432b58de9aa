#pragma once

#include "database/search/search_field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <initializer_list>

namespace kv {

class TODFFile;
class TStructItem;

// What the key searches, the relation and the placing of an appended record
// in an index share: the keys in the forms the records hold them, the
// halving over a table's logical positions, and the call of a compare event.

// A key given as text, in the 8-bit form of the records: cut at its first
// NUL and at 255 characters.
QByteArray AnsiKey(QStringView text);
// A key given as 8-bit bytes: up to its first NUL.
QByteArrayView AnsiKey(QByteArrayView bytes);
// A key given as UTF-16 text: cut at its first NUL and at 255 characters.
QStringView WideKey(QStringView text);

// The current record's key in the 8-bit form: the text of a string field,
// the character of a character field (none for a NUL), nothing for other
// fields. A view into the record buffer, valid until the table moves.
QByteArrayView RecordAnsiKey(const TStructItem& field);
// The UTF-16 text of a UTF-16 string field.
QString RecordWideKey(const TStructItem& field);

// A key search's start: the search field (search_field.h) when the table is
// open, the key not empty and the field of one of the types; null otherwise.
struct TKeySearch {
    TSearchField search;
    const TStructItem* field = nullptr;
};
TKeySearch SetUpKeySearch(const TODFFile& table, bool emptyKey, std::initializer_list<int> types);

// Compares the current record's key with the one looked for.
using TProbeCompare = std::function<int()>;

struct TProbe {
    bool found = false;
    int64_t m = 0;  // the last position probed
};
// Halves the positions 1..Reccount: r < 0 moves up, else down, until r = 0.
// With `keyFirst` the compare is key against record and r <= 0 moves down.
// A move that cannot write back the current record ends it unfound.
TProbe BinarySearch(TODFFile& table, const TProbeCompare& compare, bool keyFirst = false);

// The answer of an assigned compare event, which starts from 0.
template <typename Event, typename... Args>
int AskCompareEvent(const Event& event, TODFFile& table, const Args&... args)
{
    int32_t result = 0;
    event(&table, args..., result);
    return int(result);
}

}  // namespace kv
