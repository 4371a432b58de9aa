/*
 * Brings search keys and record fields into comparable forms, picks the field to search, and finds
 * a record by halving. The halving moves the table itself, so the compare callback simply reads
 * the current record.
 */
#include "database/search/key_search.h"

#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"

namespace kv {

namespace {

// The longest key the index's key records hold.
constexpr int MaxKey = 255;

}  // namespace

QByteArray AnsiKey(QStringView text)
{
    char buffer[MaxKey + 1];
    StrToAnsiBuffer(text, buffer, sizeof buffer, MaxKey);
    return QByteArray(buffer);
}

QByteArrayView AnsiKey(QByteArrayView bytes)
{
    return bytes.first(AnsiStrLen(bytes));
}

QStringView WideKey(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return (nul >= 0 ? text.first(nul) : text).left(MaxKey);
}

QByteArrayView RecordAnsiKey(const TStructItem& field)
{
    switch (field.FieldType()) {
    case ftAnsiString: return field.FsView();
    case ftChar: {
        const QByteArrayView text = field.FsView();
        return text.first(std::min<qsizetype>(text.size(), 1));
    }
    default: return {};
    }
}

QString RecordWideKey(const TStructItem& field)
{
    return field.Fu().left(MaxKey);
}

TKeySearch SetUpKeySearch(const TODFFile& table, bool emptyKey, std::initializer_list<int> types)
{
    TKeySearch key;
    if (table.State() == odfNoTable || emptyKey)
        return key;
    key.search = SearchField(table);
    if (key.search.field)
        for (int type : types)
            if (key.search.field->FieldType() == type)
                key.field = key.search.field;
    return key;
}

// The records must be in the order the compare assumes. With 10 records and the match at 7, the
// probes are 5, 8, 6, 7. Among equal keys the first one hit is taken, not the lowest position.
TProbe BinarySearch(TODFFile& table, const TProbeCompare& compare, bool keyFirst)
{
    TProbe probe;
    int64_t lo = 1, hi = table.Reccount();
    // A nonzero start lets the loop begin and leaves an empty table unfound, with m at 0.
    int r = -1;
    while (lo <= hi && r != 0) {
        probe.m = (lo + hi) / 2;
        if (!table.Go(uint32_t(probe.m)))
            return probe;
        r = compare();
        if (keyFirst ? r > 0 : r < 0)
            lo = probe.m + 1;
        else
            hi = probe.m - 1;
    }
    probe.found = r == 0 && probe.m > 0;
    return probe;
}

}  // namespace kv
