// Opens a table and its memo file made of fuzzed bytes, walks every record
// and reads every field and memo, scans the records in place reading every
// field as each kind of value, then edits a writable copy.
// Input: a little-endian 32-bit length, that many table bytes, the memo bytes.

#include "database/table/field_bytes.h"
#include "database/table/odf_file.h"
#include "database/table/record_scan.h"
#include "database/table/struct_item.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// ReadEverything visits at most this many records, whatever count the table reports;
// ScanEverything tests the limit only between blocks, so it finishes the block that crosses it.
constexpr uint32_t MaxRecords = 64;

void Write(const QString& path, const char* data, qint64 size)
{
    QFile f(path);
    // Each run reuses the same two paths, so truncating keeps the tail of a longer earlier input
    // out of a shorter one.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data, size);
}

void ReadEverything(kv::TODFFile& t)
{
    const uint32_t n = std::min(t.Reccount(), MaxRecords);
    QByteArray memo;
    // Record numbers start at 1, so the last one is n itself; an empty table skips the loop.
    for (uint32_t k = 1; k <= n; ++k) {
        t.Go(k);
        t.Deleted();
        for (int f = 0; f < t.FieldCount(); ++f) {
            const kv::TStructItem* item = t.GetField(f);
            item->GetDataStr();
            item->GetValueText();
            item->GetDataValue();
            item->Value();
            item->FsView();
            if (item->FieldType() == kv::ftMemo) {
                t.ReadFromMemo(item->Fieldname());
                t.ReadMemoInto(*item, memo);
                t.IsMemoContiguous(item->Fieldname());
            }
        }
    }
}

void ScanEverything(kv::TODFFile& t)
{
    kv::TRecordScan scan(t);
    // Places are worked out once per field, then applied to the bytes of each record in turn.
    std::vector<kv::TFieldPlace> places;
    for (int f = 0; f < t.FieldCount(); ++f)
        places.push_back(scan.Place(*t.GetField(f)));
    uint32_t seen = 0;
    double sum = 0;
    while (seen < MaxRecords && scan.NextBlock()) {
        for (std::span<const uint8_t> record : scan.Block()) {
            ++seen;
            for (const kv::TFieldPlace& place : places) {
                const std::span<const uint8_t> field = place.In(record);
                sum += double(kv::FieldText(field).size()) + kv::LoadField<int32_t>(field) +
                    kv::LoadField<double>(field) + kv::FieldReal(field);
            }
        }
    }
    // The volatile store uses the sum, so the optimiser cannot drop the reads that feed it.
    volatile double keep = sum;
    (void)keep;
}

void Edit(kv::TODFFile& t)
{
    for (int f = 0; f < t.FieldCount(); ++f) {
        const kv::TStructItem* item = t.GetField(f);
        if (item->FieldType() == kv::ftMemo) {
            t.SaveToMemo(item->Fieldname(), "fuzz", kv::mkText);
            t.DeleteMemo(item->Fieldname());
        }
    }
    // Appending first gives Go(1) a record to land on even when the table came in empty.
    t.AppendBlank();
    t.Go(1);
    t.Remove();
    t.Compact();
    ReadEverything(t);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (size < 4)
        return 0;
    // The stated length is cut to the bytes that follow it: a 10-byte input stating 100 gives 6
    // table bytes and an empty memo file.
    const uint32_t tableSize = std::min<uint32_t>(qFromLittleEndian<uint32_t>(data), uint32_t(size - 4));
    const char* bytes = reinterpret_cast<const char*>(data) + 4;
    const QString table = dir.filePath("t.odf"), memo = dir.filePath("t.odm");
    Write(table, bytes, tableSize);
    Write(memo, bytes + tableSize, qint64(size - 4 - tableSize));
    {
        // The inner scope closes the read-only table before the same file is opened for writing.
        kv::TODFFile t(table, kv::odfOpenRead);
        ReadEverything(t);
        ScanEverything(t);
    }
    kv::TODFFile t(table, kv::odfOpenReadWrite);
    Edit(t);
    return 0;
}
