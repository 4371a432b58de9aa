#pragma once

#include <QByteArray>
#include <QFileInfoList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

// A block of bytes that a script holds by handle: memo data, data handed over
// by the host or by the exercise and document objects. The block is the
// object's own, or another's when built on QByteArray::fromRawData.
class TDGData {
public:
    TDGData() = default;
    explicit TDGData(QByteArray block) : FBuffer(std::move(block)) {}

    const char* Buffer() const { return FBuffer.constData(); }
    uint32_t Size() const { return uint32_t(FBuffer.size()); }
    const QByteArray& Bytes() const { return FBuffer; }
    // Expires when the block is freed: an object that keeps the block's
    // handle learns from it that the handle may now be another block's.
    std::weak_ptr<const int> Life() const { return FLife; }

private:
    QByteArray FBuffer;
    std::shared_ptr<const int> FLife = std::make_shared<const int>(0);
};

// An array of numbers that a script made: bytes or signed 32-bit integers,
// all 0 at first, elements from 0.
struct TArrayRec {
    enum : uint8_t { Bytes = 0, Integers = 1 };
    uint8_t arType = Bytes;
    std::vector<int32_t> arBuffer;  // bytes are kept as 0..255

    int32_t arCount() const { return int32_t(arBuffer.size()); }
};

// A directory search: the entries that matched when it started, in name
// order, and the one it stands on.
struct TExSearchRec {
    static constexpr int32_t LiveSearch = 640;
    int32_t esrID = LiveSearch;
    QFileInfoList esrMatches;
    qsizetype esrCurrent = 0;
};

}  // namespace kv
