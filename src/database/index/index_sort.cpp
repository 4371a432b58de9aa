/*
 * Turns a work file of fixed-size key records into a stream of record numbers in key order.
 * SortKeyRecords picks the path: a file that fits one run is sorted in memory and delivered at
 * once, a larger one is sorted run by run in place and then merged through a heap. Both paths
 * build a TSortKey for each record and compare with KeyLess. The Compare functions express the
 * same key order directly on records or bare keys, so a change to one side has to be made on the
 * other too.
 */
#include "database/index/index_sort.h"

#include "database/index/index_compare.h"
#include "database/table/real48.h"
#include "graphics/text/narrow_buffer.h"
#include "graphics/text/vietnamese_text.h"

#include <QDate>
#include <QtEndian>
#include <algorithm>
#include <memory>
#include <queue>
#include <vector>

namespace kv {

namespace {

// Work-file bytes sorted in memory at once; larger files are sorted in runs.
constexpr qint64 RunBudget = qint64(32) << 20;
// Records read ahead from each run while merging.
constexpr uint32_t MergeChunk = 256;

// A key made once per record so that the sort compares plain values; it orders
// exactly as CompareKeyRecords does.
struct TSortKey {
    // Set for numbers and dates only; for the text kinds it stays 0 on both sides and KeyLess goes
    // on to the strings.
    double number = 0;
    QString primary;
    // The text before folding, filled only where case decides between keys that are equal without
    // it.
    QString secondary;
    uint32_t record = 0;
};

// The record number comes last, so equal keys still have a fixed order. std::sort is not stable,
// and without this the order of duplicates would depend on how the file was cut into runs.
bool KeyLess(const TSortKey& a, const TSortKey& b)
{
    if (a.number != b.number)
        return a.number < b.number;
    if (const int r = QStringView(a.primary).compare(QStringView(b.primary)); r != 0)
        return r < 0;
    if (const int r = QStringView(a.secondary).compare(QStringView(b.secondary)); r != 0)
        return r < 0;
    return a.record < b.record;
}

QByteArrayView TextKey(const char* record)
{
    return QByteArrayView(record + 4, 256);
}

QString WideKey(const char* record)
{
    // The units are copied out because the record is a plain byte pointer with no promised
    // alignment; they are stored little-endian and converted to the order of the host.
    char16_t units[256];
    std::memcpy(units, record + 4, sizeof units);
    for (char16_t& u : units)
        u = qFromLittleEndian(u);
    return PWideToStr(units, 256);
}

// Valid dates in date order; an empty or broken date sorts before all of them.
double DateKey(const char* record)
{
    const uint16_t year = qFromLittleEndian<uint16_t>(record + 4);
    const uint8_t month = uint8_t(record[6]), day = uint8_t(record[7]);
    // The -1 lies below the smallest key of a valid date, 65536 + 256 + 1 = 65793 for 1 January of
    // year 1.
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return -1;
    // Each part has its own range of bits, so a later year outweighs any month and day: 15 March
    // 2024 gives 2024 * 65536 + 3 * 256 + 15 = 132645647.
    return double(year) * 65536 + month * 256 + day;
}

double NumberKey(const char* record)
{
    return Real48ToDouble(reinterpret_cast<const uint8_t*>(record + 4));
}

TSortKey MakeKey(const char* record, int recType, bool caseSensitive)
{
    TSortKey key;
    key.record = qFromLittleEndian<uint32_t>(record);
    switch (recType) {
    case ikText:
        key.primary = PAnsiToStr(TextKey(record));
        // Folded text first and the original second gives the order of StrICompEx: "a" and "A" tie
        // in primary, then "A" comes first by its code.
        if (!caseSensitive) {
            key.secondary = key.primary;
            key.primary = FoldAsciiUpper(key.secondary);
        }
        break;
    // No secondary here: texts that differ only in case count as equal and fall back to the record
    // number, whatever the flag says.
    case ikTextAdvanced: key.primary = FoldAsciiUpper(PAnsiToStr(TextKey(record))); break;
    case ikNumber: key.number = NumberKey(record); break;
    case ikDate: key.number = DateKey(record); break;
    case ikWide: key.primary = FoldAsciiUpper(WideKey(record)); break;
    case ikWideAdvanced:
        // The sort key stands in for the text, so that a plain comparison by code units yields the
        // Vietnamese order.
        key.primary = VietStrSortKey(WideKey(record));
        if (!caseSensitive) {
            key.secondary = key.primary;
            key.primary = FoldAsciiUpper(key.secondary);
        }
        break;
    }
    return key;
}

// One sorted run of the work file being merged.
struct TRunCursor {
    qint64 next = 0;    // file offset of the next record to read
    uint32_t left = 0;  // records of the run not yet read
    QByteArray chunk;
    qsizetype at = 0;  // offset of the current record in chunk
    TSortKey key;
};

// Merges runs that are already sorted and lie in one work file. Every run is added before Merge is
// called, and Merge uses the cursors up, so an object serves for one merge. The device must
// outlive it.
class TRunMerge {
public:
    TRunMerge(QIODevice& work, int recType, bool caseSensitive)
        : work_(work), size_(KeyRecordSize(recType)), recType_(recType), caseSensitive_(caseSensitive)
    {
    }

    bool AddRun(qint64 offset, uint32_t records)
    {
        auto run = std::make_unique<TRunCursor>();
        run->next = offset;
        run->left = records;
        if (!Fill(*run))
            return false;
        runs_.push_back(std::move(run));
        return true;
    }

    bool Merge(const std::function<bool(uint32_t)>& deliver)
    {
        // The arguments are swapped because std::priority_queue puts the greatest element on top,
        // while the merge needs the smallest key there.
        auto later = [](const TRunCursor* a, const TRunCursor* b) { return KeyLess(b->key, a->key); };
        std::priority_queue<TRunCursor*, std::vector<TRunCursor*>, decltype(later)> heap(later);
        for (auto& run : runs_)
            heap.push(run.get());
        while (!heap.empty()) {
            TRunCursor* run = heap.top();
            // The cursor leaves the heap before its key changes and goes back in afterwards;
            // changing the key of an element inside would break the heap order.
            heap.pop();
            if (!deliver(run->key.record))
                return false;
            run->at += size_;
            if (run->at < run->chunk.size()) {
                run->key = MakeKey(run->chunk.constData() + run->at, recType_, caseSensitive_);
            } else if (run->left > 0) {
                // The chunk is used up but the run is not, so the next records are loaded and the
                // key becomes that of the first of them.
                if (!Fill(*run))
                    return false;
            } else {
                // A finished run is not pushed again; the merge ends when the heap is empty.
                continue;
            }
            heap.push(run);
        }
        return true;
    }

private:
    // Loads the next chunk and makes its first record current. The run must have records left,
    // since the key is built from the chunk at once. A run of 600 records arrives as 256, 256 and
    // 88.
    bool Fill(TRunCursor& run)
    {
        const uint32_t n = std::min(run.left, MergeChunk);
        // All runs share one device, so its position is wherever the last read of another run left
        // it.
        if (!work_.seek(run.next))
            return false;
        run.chunk = work_.read(qint64(n) * size_);
        if (run.chunk.size() != qint64(n) * size_)
            return false;
        run.next += run.chunk.size();
        run.left -= n;
        run.at = 0;
        run.key = MakeKey(run.chunk.constData(), recType_, caseSensitive_);
        return true;
    }

    QIODevice& work_;
    const int size_;
    const int recType_;
    const bool caseSensitive_;
    std::vector<std::unique_ptr<TRunCursor>> runs_;
};

// Sorts one run in memory; with `writeBack` the sorted records replace the run.
bool SortRun(QIODevice& work, qint64 offset, uint32_t records, int recType, bool caseSensitive, bool writeBack,
             std::vector<uint32_t>& order)
{
    const int size = KeyRecordSize(recType);
    if (!work.seek(offset))
        return false;
    const QByteArray block = work.read(qint64(records) * size);
    if (block.size() != qint64(records) * size)
        return false;
    std::vector<TSortKey> keys(records);
    for (uint32_t i = 0; i < records; ++i)
        keys[i] = MakeKey(block.constData() + qint64(i) * size, recType, caseSensitive);
    // Indexes are sorted instead of the keys, and serve twice: for the record numbers and for
    // moving the raw records. Keys C, A, B give places 1, 2, 0.
    std::vector<uint32_t> places(records);
    for (uint32_t i = 0; i < records; ++i)
        places[i] = i;
    std::sort(places.begin(), places.end(), [&keys](uint32_t a, uint32_t b) { return KeyLess(keys[a], keys[b]); });
    order.resize(records);
    for (uint32_t i = 0; i < records; ++i)
        order[i] = keys[places[i]].record;
    // A single run needs no second pass over the file, so the order alone is enough.
    if (!writeBack)
        return true;
    QByteArray sorted(block.size(), Qt::Uninitialized);
    for (uint32_t i = 0; i < records; ++i)
        std::memcpy(sorted.data() + qint64(i) * size, block.constData() + qint64(places[i]) * size, size_t(size));
    return work.seek(offset) && work.write(sorted) == sorted.size();
}

}  // namespace

// Each size is the 4-byte record number plus the key: 4 + 256, 4 + 6, 4 + 4 and 4 + 256 * 2 bytes.
int KeyRecordSize(int recType)
{
    switch (recType) {
    case ikText:
    case ikTextAdvanced: return 260;
    case ikNumber: return 10;
    case ikDate: return 8;
    case ikWide:
    case ikWideAdvanced: return 516;
    default: return 0;
    }
}

int CompareAnsiKeys(QByteArrayView a, QByteArrayView b, int recType, bool caseSensitive)
{
    if (recType == ikTextAdvanced)
        return ExStrComp(a, b);
    return caseSensitive ? StrCompEx(a, b) : StrICompEx(a, b);
}

int CompareWideKeys(QStringView a, QStringView b, int recType, bool caseSensitive)
{
    // The flag is not looked at for this kind, as MakeKey does not look at it either.
    if (recType == ikWide)
        return WideTextCompare(a, b);
    return caseSensitive ? idxVietStrComp(a, b) : idxVietStrIComp(a, b);
}

int CompareKeyRecords(const char* a, const char* b, int recType, bool caseSensitive)
{
    switch (recType) {
    case ikText:
    case ikTextAdvanced: return CompareAnsiKeys(TextKey(a), TextKey(b), recType, caseSensitive);
    case ikNumber: {
        const double x = NumberKey(a), y = NumberKey(b);
        // The sign is taken by comparing, because a difference such as 0.5 would become 0 when
        // returned as an int.
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case ikDate: {
        const double x = DateKey(a), y = DateKey(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case ikWide:
    case ikWideAdvanced: return CompareWideKeys(WideKey(a), WideKey(b), recType, caseSensitive);
    default: return 0;
    }
}

bool SortKeyRecords(QIODevice& work, uint32_t count, int recType, bool caseSensitive,
                    const std::function<bool(uint32_t)>& deliver, uint32_t runRecords)
{
    const int size = KeyRecordSize(recType);
    if (size == 0)
        return false;
    // With 260-byte records the budget gives runs of 33554432 / 260 = 129055 records. The lower
    // bound of 1 keeps the run loop moving forward.
    if (runRecords == 0)
        runRecords = uint32_t(std::max<qint64>(1, RunBudget / size));
    // Extra bytes behind the records are allowed; only a file that is too short is refused.
    if (work.size() < qint64(count) * size)
        return false;
    std::vector<uint32_t> order;
    // An empty table takes this path too: nothing is delivered and the result is true.
    if (count <= runRecords) {
        if (!SortRun(work, 0, count, recType, caseSensitive, false, order))
            return false;
        return std::all_of(order.begin(), order.end(), deliver);
    }
    TRunMerge merge(work, recType, caseSensitive);
    // With 10 records and runs of 4 this makes runs at 0, 4 and 8, the last one holding 2. The
    // merge reads the record numbers back from the file, so order is only scratch space here.
    for (uint32_t first = 0; first < count; first += runRecords) {
        const uint32_t n = std::min(runRecords, count - first);
        const qint64 offset = qint64(first) * size;
        if (!SortRun(work, offset, n, recType, caseSensitive, true, order) || !merge.AddRun(offset, n))
            return false;
    }
    return merge.Merge(deliver);
}

}  // namespace kv
