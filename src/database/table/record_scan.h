#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kv {

class TODFFile;

// Walks every record of a table in the table's order (its filter and index
// applied) without moving the table, handing out each record's bytes for the
// field handles to read through TStructItem::BytesIn and the readers of
// field_bytes.h. A plain table is read in large blocks straight from its
// file, so a scan costs little more than reading the file; a filtered or
// indexed one record by record through the file's window. The record bytes
// are valid until the next step. A change pending in the table's current
// record is stored first, so the scan sees it.
class TRecordScan {
public:
    explicit TRecordScan(TODFFile& table);
    ~TRecordScan();
    TRecordScan(const TRecordScan&) = delete;
    TRecordScan& operator=(const TRecordScan&) = delete;

    // The next record; false after the last one, or when the file could not
    // be read (Failed, with the table's error reported).
    // Only the end of the record moves: one value a step, which the
    // compiler can carry from step to step.
    bool Next()
    {
        if (next_ == end_)
            return Refill();
        next_ += size_;
        return true;
    }
    std::span<const uint8_t> Record() const { return {next_ - size_, size_}; }
    // The record's 1-based place in the table's order.
    uint32_t Position() const { return first_ + uint32_t((next_ - block_.data()) / size_) - 1; }
    bool Failed() const { return failed_; }

private:
    bool Refill();
    bool ReadBlock(uint32_t first, uint32_t count);
    bool ReadArchived(uint32_t place);

    TODFFile& table_;
    std::vector<uint8_t> block_;
    const uint8_t* next_ = nullptr;  // the end of the record handed out
    const uint8_t* end_ = nullptr;
    size_t size_ = 0;
    uint32_t first_ = 1;  // the place of the block's first record
    uint32_t done_ = 0;   // places read into blocks or passed over
    uint32_t count_ = 0;
    uint32_t restore_ = 0;  // where an archived table was, put back at the end
    bool failed_ = false;
};

}  // namespace kv
