#include "database/search/table_seek.h"

#include "database/index/index_compare.h"
#include "database/search/key_search.h"
#include "database/search/search_state.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"
#include "graphics/text/vietnamese_text.h"
#include "platform/date_number.h"
#include "platform/rounding.h"

#include <cmath>
#include <functional>

namespace kv {

namespace {

bool MatchesAt(TODFFile& table, int64_t p, const TProbeCompare& compare)
{
    return table.Go(uint32_t(p)) && compare() == 0;
}

// Steps back over the records before m that still match.
int64_t WalkBack(TODFFile& table, int64_t m, const TProbeCompare& compare)
{
    while (m > 1 && MatchesAt(table, m - 1, compare))
        --m;
    return m;
}

// Advanced 8-bit keys and plain UTF-16 keys are sorted without case whatever
// the index's case flag says, so a search with case cannot halve them by its
// own compare. It halves by `order`, the compare the records are sorted by,
// and takes the first record of the run equal under it that also matches
// under `exact`.
TProbe SearchRun(TODFFile& table, const TProbeCompare& exact, const TProbeCompare& order)
{
    TProbe probe = BinarySearch(table, order);
    if (!probe.found)
        return probe;
    const int64_t last = table.Reccount();
    for (int64_t p = WalkBack(table, probe.m, order); p <= last && MatchesAt(table, p, order); ++p)
        if (exact() == 0)
            return {true, p};
    probe.found = false;
    return probe;
}

// The near searches' walk back: the table ends on the record before the run.
int64_t NearWalkBack(TODFFile& table, int64_t m, const TProbeCompare& compare)
{
    while (m > 0 && MatchesAt(table, m, compare))
        --m;
    return m + 1;
}

int32_t NotFound(TODFFile& table)
{
    table.Go(table.Reccount());
    return 0;
}

// The text searches: the 8-bit one for an index field of type 0, the UTF-16
// one for type 11, else none.
int32_t ByIndexFieldType(TODFFile& table, QStringView ASt, int32_t (*ansi)(TODFFile&, QByteArrayView),
                         int32_t (*wide)(TODFFile&, QStringView))
{
    switch (table.IndexFieldType()) {
    case ftAnsiString: return ansi(table, AnsiKey(ASt));
    case ftWideString: return wide(table, ASt);
    default: return 0;
    }
}

// The compare that an assigned OnStrComp replaces.
TProbeCompare EventOr(TODFFile& table, const TStructItem& field, const QByteArray& key,
                      int (*plain)(QByteArrayView, QByteArrayView))
{
    const TStrCompEvent& event = table.SearchState().OnStrComp;
    if (event)
        return [&table, &field, key, event] { return AskCompareEvent(event, table, RecordAnsiKey(field), key); };
    return [&field, key, plain] { return plain(RecordAnsiKey(field), key); };
}

// The near compare that an assigned OnStrNearComp replaces; the event is
// asked with the two texts in the order `first` and `second` give.
template <typename Order>
TProbeCompare NearEventOr(TODFFile& table, const TStructItem& field, const QByteArray& key,
                          const TProbeCompare& plain, Order order)
{
    const TStrNearCompEvent& event = table.SearchState().OnStrNearComp;
    if (!event)
        return plain;
    const int len = int(uint16_t(key.size()));
    return [&table, &field, key, len, event, order] {
        const auto [first, second] = order(RecordAnsiKey(field), QByteArrayView(key));
        return AskCompareEvent(event, table, first, second, len);
    };
}

bool HasWideSearch(const TODFFile& table)
{
    return table.Indexer() || (table.Archived() && table.ArchivedHeader().hdaIndexed);
}

int Sign(double v)
{
    return (v > 0) - (v < 0);
}

// Keys within half a unit of the value count as equal.
int32_t SeekValue(TODFFile& table, const std::function<double()>& difference)
{
    const TProbe probe = BinarySearch(table, [&] { return Sign(RoundHalfEvenF(difference())); });
    return probe.found ? int32_t(probe.m) : NotFound(table);
}

int32_t NearResult(TODFFile& table, const TProbe& probe, const TProbeCompare& walkCompare)
{
    if (!probe.found)
        return int32_t(probe.m);
    return int32_t(NearWalkBack(table, probe.m, walkCompare));
}

}  // namespace

int32_t SeekAnsi(TODFFile& table, QByteArrayView ASt)
{
    const QByteArray key = AnsiKey(ASt).toByteArray();
    const TKeySearch setUp = SetUpKeySearch(table, key.isEmpty(), {ftAnsiString, ftChar});
    if (!setUp.field)
        return 0;
    const TSearchField& search = setUp.search;
    const TProbeCompare compare = EventOr(table, *setUp.field, key, search.caseSensitive ? StrCompEx : ExStrComp);
    // The walk back is blind to case even on a case-sensitive index, so a run
    // "B", "b" is found from its "B"; searches of stored scenes rely on it.
    const TProbeCompare walk = EventOr(table, *setUp.field, key, ExStrComp);
    const bool sortedWithoutCase = search.caseSensitive && search.advanced && !table.SearchState().OnStrComp;
    const TProbe probe = sortedWithoutCase ? SearchRun(table, compare, walk) : BinarySearch(table, compare);
    if (!probe.found)
        return NotFound(table);
    int64_t m = WalkBack(table, probe.m, walk);
    const int64_t last = table.Reccount();
    const bool stands = m != last && MatchesAt(table, m, walk);
    if (!stands && m + 1 < last && MatchesAt(table, m + 1, walk))
        ++m;
    table.Go(uint32_t(m));
    return int32_t(m);
}

int32_t ISeek(TODFFile& table, QByteArrayView ASt)
{
    const QByteArray key = AnsiKey(ASt).toByteArray();
    const TKeySearch setUp = SetUpKeySearch(table, key.isEmpty(), {ftAnsiString});
    if (!setUp.field)
        return 0;
    const TProbeCompare compare = EventOr(table, *setUp.field, key, ExStrComp);
    const TProbe probe = BinarySearch(table, compare);
    if (!probe.found)
        return NotFound(table);
    return int32_t(WalkBack(table, probe.m, compare));
}

int32_t SeekWide(TODFFile& table, QStringView ASt)
{
    if (!HasWideSearch(table))
        return 0;
    const QString key = WideKey(ASt).toString();
    const TKeySearch setUp = SetUpKeySearch(table, key.isEmpty(), {ftWideString});
    const TStructItem* field = setUp.field;
    if (!field)
        return 0;
    const TSearchField& search = setUp.search;
    TProbeCompare compare, order;
    if (search.advanced) {
        const QString sortKey = VietStrSortKey(key);
        compare = search.caseSensitive
            ? TProbeCompare([field, sortKey] { return VietStrCompKey(RecordWideKey(*field), sortKey); })
            : TProbeCompare([field, sortKey] { return VietStrICompKey(RecordWideKey(*field), sortKey); });
    } else {
        compare = [field, key] { return WideTextCompare(RecordWideKey(*field), key); };
        if (search.caseSensitive) {
            order = compare;
            compare = [field, key] { return WideStrCompare(RecordWideKey(*field), key); };
        }
    }
    const TProbe probe = order ? SearchRun(table, compare, order) : BinarySearch(table, compare);
    if (!probe.found)
        return NotFound(table);
    const int64_t m = WalkBack(table, probe.m, compare);
    table.Go(uint32_t(m));
    return int32_t(m);
}

int32_t Seek(TODFFile& table, QStringView ASt)
{
    return ByIndexFieldType(table, ASt, SeekAnsi, SeekWide);
}

int32_t SeekNumber(TODFFile& table, double AValue)
{
    // A key that is no number would count as equal to every record.
    const TKeySearch setUp =
        SetUpKeySearch(table, std::isnan(AValue), {ftByte, ftWord, ftSmallInt, ftLongInt, ftReal, ftFloat});
    const TStructItem* field = setUp.field;
    if (!field)
        return 0;
    return SeekValue(table, [field, AValue] { return field->GetDataValue() - AValue; });
}

int32_t SeekDate(TODFFile& table, double AValue)
{
    const TStructItem* field = SetUpKeySearch(table, std::isnan(AValue), {ftDate}).field;
    if (!field)
        return 0;
    return SeekValue(table, [field, AValue] {
        // An empty or broken date counts as before every date.
        const QDate date = field->Fd().ToDate();
        return date.isValid() ? DateToNumber(date) - AValue : -1.0;
    });
}

int32_t SeekNearAnsi(TODFFile& table, QByteArrayView ASt)
{
    const QByteArray key = AnsiKey(ASt).toByteArray();
    const TStructItem* field = SetUpKeySearch(table, key.isEmpty(), {ftAnsiString}).field;
    if (!field)
        return -1;
    const int len = int(uint16_t(key.size()));
    const TProbeCompare compare = NearEventOr(
        table, *field, key, [field, key, len] { return AnsiStrLIComp(RecordAnsiKey(*field), key, len); },
        [](QByteArrayView record, QByteArrayView k) { return std::pair(record, k); });
    return NearResult(table, BinarySearch(table, compare), compare);
}

int32_t SeekNearWide(TODFFile& table, QStringView ASt)
{
    if (!HasWideSearch(table))
        return 0;
    const QString key = WideKey(ASt).toString();
    const TKeySearch setUp = SetUpKeySearch(table, key.isEmpty(), {ftWideString});
    const TStructItem* field = setUp.field;
    if (!field)
        return -1;
    TProbeCompare compare;
    if (setUp.search.advanced) {
        const QString sortKey = VietStrSortKey(key);
        const int len = int(uint16_t(sortKey.size()));
        compare = [field, sortKey, len] {
            return WideTextCompare(VietStrSortKey(RecordWideKey(*field)), sortKey, len);
        };
    } else {
        const int len = int(uint16_t(key.size()));
        compare = [field, key, len] { return NearWideKeyCompare(RecordWideKey(*field), key, len); };
    }
    return NearResult(table, BinarySearch(table, compare), compare);
}

int32_t SeekNear(TODFFile& table, QStringView ASt)
{
    return ByIndexFieldType(table, ASt, SeekNearAnsi, SeekNearWide);
}

int32_t ISeekNear(TODFFile& table, QByteArrayView ASt)
{
    const QByteArray key = AnsiKey(ASt).toByteArray();
    const TStructItem* field = SetUpKeySearch(table, key.isEmpty(), {ftAnsiString}).field;
    if (!field)
        return -1;
    const int len = int(uint16_t(key.size()));
    const TProbeCompare nearKey = [field, key, len] { return NearKeyCompare(key, RecordAnsiKey(*field), len); };
    const TProbeCompare compare = NearEventOr(
        table, *field, key, nearKey, [](QByteArrayView record, QByteArrayView k) { return std::pair(k, record); });
    // A run that starts at position 1 is reported as found there.
    return NearResult(table, BinarySearch(table, compare, true), nearKey);
}

}  // namespace kv
