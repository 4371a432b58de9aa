#pragma once

#include "database/table/field_place.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace kv {

class TODFFile;
class TStructItem;

// The records of one block of a scan, each handed out as its bytes, in the
// table's order.
class TRecordBlock {
public:
    class Iterator {
    public:
        Iterator(const uint8_t* at, size_t size) : at_(at), size_(size) {}
        std::span<const uint8_t> operator*() const { return {at_, size_}; }
        Iterator& operator++()
        {
            at_ += size_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

    private:
        const uint8_t* at_;
        size_t size_;
    };

    TRecordBlock(std::span<const uint8_t> bytes, size_t recordSize, uint32_t first)
        : bytes_(bytes), size_(recordSize), first_(first)
    {
    }
    Iterator begin() const { return {bytes_.data(), size_}; }
    Iterator end() const { return {bytes_.data() + bytes_.size(), size_}; }
    // The 1-based place of the block's first record in the table's order;
    // the others follow it one by one.
    uint32_t First() const { return first_; }

private:
    std::span<const uint8_t> bytes_;
    size_t size_;
    uint32_t first_;
};

// Walks every record of a table in the table's order (its filter and index
// applied) without moving the table, a block of records at a time, for the
// places of its fields (Place) to read with the readers of field_bytes.h. A plain table is read in large blocks
// straight from its file, so a scan costs little more than reading the file; a filtered or indexed one a record a
// block through the file's window. A block is valid until the next one. A change pending in the table's current
// record is stored first, so the scan sees it.
//
//     TRecordScan scan(table);
//     const TFieldPlace price = scan.Place(*table.GetStructOfName(u"PRICE"));
//     while (scan.NextBlock())
//         for (std::span<const uint8_t> record : scan.Block())
//             total += FieldReal(price.In(record));
//
// Blocks, not single records, because the loop over one block calls
// nothing: a caller's sums stay in registers instead of going to memory
// around a call each record.
class TRecordScan {
public:
    explicit TRecordScan(TODFFile& table);
    ~TRecordScan();
    TRecordScan(const TRecordScan&) = delete;
    TRecordScan& operator=(const TRecordScan&) = delete;

    // The next block; false after the last one, or when the file could not
    // be read (Failed, with the table's error reported). The scan's buffer
    // is taken when it starts, and a step allocates no more than the file's
    // read window, so running out of memory here ends the program rather
    // than throwing: a call that may throw inside a caller's loop makes the
    // compiler keep the caller's sums in memory all through the loop.
    bool NextBlock() noexcept;
    TRecordBlock Block() const { return {block_, size_, first_}; }
    bool Failed() const { return failed_; }
    // Where a field of the table lies in the records the scan hands out.
    TFieldPlace Place(const TStructItem& field) const;

private:
    bool ReadBlock(uint32_t first, uint32_t count);
    bool ReadArchived(uint32_t place);

    TODFFile& table_;
    std::unique_ptr<uint8_t[]> buffer_;
    uint32_t blockRecords_ = 1;  // the records a block of a plain table holds
    std::span<const uint8_t> block_;
    size_t size_ = 0;
    uint32_t first_ = 1;  // the place of the block's first record
    uint32_t done_ = 0;   // places read into blocks or passed over
    uint32_t count_ = 0;
    uint32_t restore_ = 0;  // where an archived table was, put back at the end
    bool failed_ = false;
};

}  // namespace kv
