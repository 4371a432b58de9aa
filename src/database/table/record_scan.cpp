#include "database/table/record_scan.h"

#include "database/table/cached_file.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"

#include <QString>
#include <algorithm>

namespace kv {

namespace {

// Twice the file's window: a block, which holds all the records that fit,
// is then never shorter than the window, so it is read straight into the
// scan's buffer rather than copied through the window. Small enough to stay
// in the processor's cache.
constexpr size_t BlockBytes = 2 * TCachedFile::WindowSize;

}  // namespace

TRecordScan::TRecordScan(TODFFile& table) : table_(table)
{
    if (table.State() != odfOk || !table.WriteRecord())
        return;
    size_ = table.odfHeader.hdfRecSize;
    count_ = table.Reccount();
    restore_ = table.FPosition;
    if (size_ == 0)
        count_ = 0;
    blockRecords_ = uint32_t(std::max<size_t>(BlockBytes / std::max<size_t>(size_, 1), 1));
    // The one buffer is taken here, so that stepping allocates nothing.
    // Every byte is read over before it is handed out, so none is cleared.
    if (count_ != 0 && !table.FArchived)
        buffer_ = std::make_unique_for_overwrite<uint8_t[]>(size_t(blockRecords_) * size_);
}

TRecordScan::~TRecordScan()
{
    // An archived table's records are read through its own record buffer.
    if (table_.FArchived && done_ != 0)
        table_.GoDirect(restore_);
}

TFieldPlace TRecordScan::Place(const TStructItem& field) const
{
    return field.PlaceIn(size_);
}

bool TRecordScan::NextBlock() noexcept
{
    block_ = {};
    while (!failed_ && done_ < count_) {
        const uint32_t place = done_ + 1;
        uint32_t places = 1;
        bool read;
        if (table_.FArchived) {
            read = ReadArchived(place);
        } else if ((table_.FUseFilter && table_.odfFilter) || table_.odfIndexer) {
            // A filter or index file comes from outside: a place it maps to
            // no record is passed over.
            const uint32_t record = table_.MapPosition(place);
            read = record != 0 && ReadBlock(record, 1);
        } else {
            places = std::min(count_ - done_, blockRecords_);
            read = ReadBlock(place, places);
        }
        done_ += places;
        if (read) {
            first_ = place;
            return true;
        }
    }
    return false;
}

bool TRecordScan::ReadBlock(uint32_t first, uint32_t count)
{
    const size_t bytes = size_t(count) * size_;
    const qint64 at = table_.FDataOffset + qint64(first - 1) * qint64(size_);
    if (!table_.odfHandle->ReadAt(at, reinterpret_cast<char*>(buffer_.get()), qint64(bytes))) {
        failed_ = true;
        table_.ReportError(table_.odfFileName,
                           QStringLiteral("byte %1: records %2 to %3 lie past the end of the file")
                               .arg(at)
                               .arg(first)
                               .arg(first + count - 1));
        return false;
    }
    block_ = {buffer_.get(), bytes};
    return true;
}

bool TRecordScan::ReadArchived(uint32_t place)
{
    table_.GoDirect(place);
    // The table's own record buffer, which stays until the next move.
    block_ = table_.odfBuffer;
    return true;
}

}  // namespace kv
