/*
 * Writes the input to a temporary file for three index openers and the filter reader, then sorts
 * the same bytes in memory as key records. The leading bytes also pick the OpenSub position,
 * record kind, extra count and sort flag, yet stay part of the content.
 */
#include "database/index/index_sort.h"
#include "database/index/odf_filter.h"
#include "database/index/odf_index.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

// Index files, filter files and index work files from outside: every reader
// over whatever bytes, then each entry that the head promises.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = dir.filePath("f.idx");
    {
        // The inner scope closes the file, which flushes the bytes before the readers open the
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes);
    }
    const int64_t at = size > 0 ? data[0] % 32 : 0;
    std::unique_ptr<kv::TODFIndex> indexes[] = {kv::TODFIndex::Open(path), kv::TODFIndex::Load(path),
                                                kv::TODFIndex::OpenSub(path, at)};
    for (auto& index : indexes) {
        // The cap bounds the loop however large Count is; a Count of 3 asks for 0 to 4.
        const uint32_t n = std::min<uint32_t>(index->Count(), 1 << 16);
        for (uint32_t p = 0; p <= n + 1; ++p)
            index->RecordAt(p);
        index->Skip(-3);
        index->Skip(int64_t(n) + 3);
        index->InsertAt(1, 7);
        index->RemoveAt(index->Count());
    }
    auto filter = kv::TODFFilter::Open(path);
    for (uint32_t p = 0; p <= std::min<uint32_t>(filter->Count(), 1 << 16) + 1; ++p)
        filter->RecordAt(p);

    QBuffer work;
    work.setData(bytes);
    work.open(QIODevice::ReadWrite);
    const int kind = size > 0 ? data[0] % 6 : 0;
    const int recordSize = kv::KeyRecordSize(kind);
    // Ten bytes at a record size of 4 give 2; an odd second byte makes it 3, more than the data
    // holds.
    const uint32_t count = uint32_t(size / size_t(recordSize)) + (size > 1 ? data[1] % 2 : 0);
    kv::SortKeyRecords(
        work, count, kind, size > 2 && (data[2] & 1), [](uint32_t) { return true; }, 3);
    return 0;
}
