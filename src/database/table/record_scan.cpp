#include "database/table/record_scan.h"

#include "database/table/cached_file.h"
#include "database/table/odf_file.h"

#include <QString>
#include <algorithm>

namespace kv {

namespace {

// Large enough that a scan reads a plain table in a few system calls, small
// enough not to matter next to the tables a lesson holds.
constexpr size_t BlockBytes = 256 * 1024;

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
}

TRecordScan::~TRecordScan()
{
    // An archived table's records are read through its own record buffer.
    if (table_.FArchived && done_ != 0)
        table_.GoDirect(restore_);
}

bool TRecordScan::Refill()
{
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
            places = std::min<uint32_t>(count_ - done_, uint32_t(std::max<size_t>(BlockBytes / size_, 1)));
            read = ReadBlock(place, places);
        }
        done_ += places;
        if (read) {
            first_ = place;
            return Next();
        }
    }
    return false;
}

bool TRecordScan::ReadBlock(uint32_t first, uint32_t count)
{
    block_.resize(size_t(count) * size_);
    const qint64 at = table_.FDataOffset + qint64(first - 1) * qint64(size_);
    if (!table_.odfHandle->ReadAt(at, reinterpret_cast<char*>(block_.data()), qint64(block_.size()))) {
        failed_ = true;
        table_.ReportError(table_.odfFileName, QStringLiteral("byte %1: records %2 to %3 lie past the end of the file")
                                                   .arg(at)
                                                   .arg(first)
                                                   .arg(first + count - 1));
        return false;
    }
    next_ = block_.data();
    end_ = next_ + block_.size();
    return true;
}

bool TRecordScan::ReadArchived(uint32_t place)
{
    table_.GoDirect(place);
    block_.assign(table_.odfBuffer.begin(), table_.odfBuffer.end());
    next_ = block_.data();
    end_ = next_ + block_.size();
    return true;
}

}  // namespace kv
