#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#include <span>

namespace kv {

// Where a field lies in the records of one size: its bytes from its
// position on, cut to the record. Taken once for a scan, it reads the field
// of every record of that size with no check of its own, so a loop over
// many records does only the field's work.
class TFieldPlace {
public:
    TFieldPlace(size_t position, size_t length, size_t recordSize)
        : at_(position < recordSize ? position : 0),
          size_(position < recordSize ? std::min(length, recordSize - position) : 0)
    {
    }

    // The field's bytes in a record of the size the place was taken for.
    template <typename Byte> std::span<Byte> In(std::span<Byte> record) const
    {
        Q_ASSERT(at_ + size_ <= record.size());
        return {record.data() + at_, size_};
    }

private:
    size_t at_;
    size_t size_;
};

}  // namespace kv
