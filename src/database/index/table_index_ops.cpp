/*
 * Puts a table's records in key order through an index that it builds, extends, opens or drops,
 * and attaches filters. A build walks the physical records, writes fixed-size key records to a
 * temporary file and leaves the sorting to TODFIndex::Create. The finished index or filter is
 * moved into the table, which owns it from then on. Index work is done only while the table's
 * state is odfOk.
 */
#include "database/index/table_index_ops.h"

#include "database/index/index_compare.h"
#include "database/index/index_sort.h"
#include "database/index/odf_filter.h"
#include "database/index/odf_index.h"
#include "database/search/key_search.h"
#include "database/search/search_state.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/real48.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_writer.h"

#include <QTemporaryFile>
#include <QtEndian>
#include <cstring>
#include <iterator>

namespace kv {

namespace {

// Key records go to the work file in blocks of about this many bytes.
constexpr qsizetype WorkBlock = 256 * 1024;

// Numbers and logicals share one kind, and a type not listed is indexed as 8-bit text. The
// advanced option counts only for the two text kinds; numbers and dates ignore it.
int KeyKind(uint8_t fieldType, TIndexOptions options)
{
    const bool advanced = options & idxo_Advanced;
    switch (fieldType) {
    case ftByte:
    case ftWord:
    case ftSmallInt:
    case ftLongInt:
    case ftReal:
    case ftLogical:
    case ftFloat: return ikNumber;
    case ftDate: return ikDate;
    case ftWideString: return advanced ? ikWideAdvanced : ikWide;
    default: return advanced ? ikTextAdvanced : ikText;
    }
}

// Writes the key records of every physical record into the work file and
// counts them.
class TKeyWriter {
public:
    TKeyWriter(TODFFile& table, const TStructItem& field, int kind, QIODevice& work)
        : table_(table), field_(field), kind_(kind), work_(work), out_(block_), events_(table.SearchState()),
          name_(field.Fieldname())
    {
    }

    // Takes the key from the record the table stands on, so the caller must have gone there first.
    // False means a failed write; a blank key that is skipped still gives true.
    bool Add(uint32_t record);
    bool Finish() { return Flush(); }
    uint32_t Count() const { return count_; }

private:
    bool Flush()
    {
        const bool ok = work_.write(block_) == block_.size();
        block_.clear();
        return ok;
    }

    TODFFile& table_;
    const TStructItem& field_;
    const int kind_;
    QIODevice& work_;
    QByteArray block_;
    TByteWriter out_;
    TODFSearchState& events_;
    const QString name_;
    uint32_t count_ = 0;
};

bool TKeyWriter::Add(uint32_t record)
{
    switch (kind_) {
    case ikNumber: {
        TIdxRecNum rec;
        rec.Position = record;
        // Logical keys put true first.
        const double value = field_.FieldType() == ftLogical ? (field_.Flog() ? 0.0 : 1.0) : field_.GetDataValue();
        DoubleToReal48(value, rec.Value);
        if (events_.OnNumberIndex)
            events_.OnNumberIndex(&table_, name_, rec);
        out_.U32(rec.Position);
        out_.Bytes(reinterpret_cast<const char*>(rec.Value), Real48Size);
        break;
    }
    case ikDate: {
        const TODFDate date = field_.Fd();
        out_.U32(record);
        out_.U16(date.Year);
        out_.U8(date.Month);
        out_.U8(date.Day);
        break;
    }
    case ikText:
    case ikTextAdvanced: {
        TIdxRec rec;
        rec.Position = record;
        const QByteArrayView text = RecordAnsiKey(field_);
        if (!text.isEmpty())
            std::memcpy(rec.Contents, text.data(), size_t(text.size()));
        if (events_.OnStringIndex)
            events_.OnStringIndex(&table_, name_, rec);
        // Closes the key at index 255 after the handler has run, so the blank test and the stored
        // bytes see a terminated text.
        rec.Contents[255] = 0;
        // A skipped blank returns before the count, which must match the key records written; its
        // record is then absent from the index.
        if (rec.Contents[0] == 0 && events_.idxRemoveBlank)
            return true;
        out_.U32(rec.Position);
        out_.Bytes(rec.Contents, sizeof rec.Contents);
        break;
    }
    default: {
        TIdxWideRec rec;
        rec.Position = record;
        const QString text = RecordWideKey(field_);
        std::memcpy(rec.Contents, text.utf16(), size_t(text.size()) * 2);
        if (events_.OnWideStringIndex)
            events_.OnWideStringIndex(&table_, name_, rec);
        rec.Contents[255] = 0;
        if (rec.Contents[0] == 0 && events_.idxRemoveBlank)
            return true;
        char bytes[sizeof rec.Contents];
        for (size_t i = 0; i < std::size(rec.Contents); ++i)
            qToLittleEndian(rec.Contents[i], bytes + 2 * i);
        out_.U32(rec.Position);
        out_.Bytes(bytes, sizeof bytes);
        break;
    }
    }
    ++count_;
    // Date records take 8 bytes, so 32768 of them fill a block of 262144 bytes and cause a write;
    // a smaller remainder waits for Finish.
    return block_.size() < WorkBlock || Flush();
}

}  // namespace

void SetFilterTo(TODFFile& table, const QString& Pathname)
{
    std::unique_ptr<TODFFilter> filter = Pathname.isEmpty() ? nullptr : TODFFilter::Open(Pathname);
    // Reported here because the overload below drops a filter with a non-zero state silently.
    if (filter && filter->State() != 0)
        table.ReportError(Pathname, filter->Error());
    SetFilterTo(table, std::move(filter));
}

void SetFilterTo(TODFFile& table, std::unique_ptr<TODFFilter> AFilter)
{
    if (AFilter && AFilter->State() != 0)
        AFilter.reset();
    table.SetFilterTo(std::move(AFilter));
}

int32_t IndexOn(TODFFile& table, QStringView Field, const QString& AName, TIndexOptions Options)
{
    if (table.State() != odfOk)
        return -1;
    table.SetIndexer(nullptr);
    TStructItem* field = table.GetStructOfName(Field);
    if (!field)
        return -1;
    const int kind = KeyKind(field->FieldType(), Options);
    table.SetFilterTo(nullptr);
    // A work file of its own in the temporary folder, gone when this returns.
    QTemporaryFile work;
    if (!work.open())
        return -1;
    TKeyWriter keys(table, *field, kind, work);
    const uint32_t records = table.FullReccount();
    // With index and filter gone, Go(k) counts physical records, and k is the number stored with
    // the key.
    for (uint32_t k = 1; k <= records; ++k)
        if (!table.Go(k) || !keys.Add(k))
            return -1;
    // Writes out the last partial block; without it the work file would hold fewer key records
    // than Count says.
    if (!keys.Finish())
        return -1;
    QString why;
    // Takes the number of keys written, not of records: with 10 records and 3 blank keys left out,
    // the index gets 7 entries.
    auto index =
        TODFIndex::Create(field->Fieldname(), AName, work, keys.Count(), kind, Options & idxo_CaseSensitive, &why);
    if (!index) {
        table.ReportError(AName, why);
        return -1;
    }
    if (!table.SetIndexer(std::move(index)))
        return -1;
    table.SetIndexFieldType(GetIndexFieldType(table));
    return 0;
}

int32_t UpdateStrIndex(TODFFile& table, QStringView ASt)
{
    TRecordIndex* index = table.Indexer();
    if (table.State() != odfOk || !index)
        return -1;
    const TSearchField search = SearchField(table);
    const TStructItem* field = search.field;
    const uint32_t count = table.Reccount();
    if (count == 0 || !field)
        return 0;
    // The record goes where the index's own order puts its key, so that the
    // searches, which halve the positions in that order, still find every
    // record (a Vietnamese or case-blind index is not in code-unit order).
    const int kind = KeyKind(field->FieldType(), search.advanced ? idxo_Advanced : 0);
    const QByteArray ansiKey = AnsiKey(ASt);
    const QStringView wideKey = WideKey(ASt);
    auto compare = [&] {
        switch (kind) {
        case ikText:
        case ikTextAdvanced: return CompareAnsiKeys(RecordAnsiKey(*field), ansiKey, kind, search.caseSensitive);
        case ikWide:
        case ikWideAdvanced: return CompareWideKeys(RecordWideKey(*field), wideKey, kind, search.caseSensitive);
        default: return WideStrCompare(field->GetDataStr(), ASt);
        }
    };
    // A record that cannot be reached counts as equal, which stops both loops below.
    auto compareAt = [&](int64_t p) { return table.Go(uint32_t(p)) ? compare() : 0; };
    // The binary search gives a starting place and the loops settle it. With keys A, C, E and a
    // new D, a start at 2 moves to 3, since C is lower and E is not; a start at 4 moves back to 3.
    // Beyond the last entry m is count + 1, which appends.
    int64_t m = BinarySearch(table, compare).m;
    while (m <= count && compareAt(m) < 0)
        ++m;
    while (m > 1 && compareAt(m - 1) > 0)
        --m;
    index->InsertAt(uint32_t(m), count + 1);
    return int32_t(m);
}

void RemoveIndex(TODFFile& table)
{
    if (table.State() == odfOk)
        table.SetIndexer(nullptr);
}

namespace {

// The index must not be null. One with an error is still put in use, without entries; its reason
// is read before the index is moved away.
bool UseIndex(TODFFile& table, const QString& AName, std::unique_ptr<TODFIndex> index)
{
    if (!index->Error().isEmpty())
        table.ReportError(AName, index->Error());
    return table.SetIndexer(std::move(index));
}

}  // namespace

void SetIndex(TODFFile& table, const QString& AName, bool InMemory)
{
    // The state is tested first, so no file is opened for an unusable table.
    if (table.State() == odfOk &&
        UseIndex(table, AName, InMemory ? TODFIndex::Load(AName) : TODFIndex::Open(AName)))
        table.SetIndexFieldType(GetIndexFieldType(table));
}

void SetInFileIndex(TODFFile& table, const QString& AName, int32_t AtPosition)
{
    if (table.State() == odfOk)
        UseIndex(table, AName, TODFIndex::OpenSub(AName, AtPosition));
}

}  // namespace kv
