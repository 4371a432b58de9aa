/*
 * Every number is laid out as little-endian bytes and goes through Bytes, the one place that picks
 * device or array, counts what was written and records a failure.
 */
#include "platform/byte_writer.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace kv {

TByteWriter::TByteWriter(QIODevice& device) : device_(&device) {}
TByteWriter::TByteWriter(QByteArray& buffer) : buffer_(&buffer) {}

void TByteWriter::Bytes(const char* data, qint64 n)
{
    if (!ok_ || n <= 0)
        return;
    // A short device write clears ok_, and none of its bytes are counted, even those that did go
    // out.
    if (buffer_)
        buffer_->append(data, n);
    else if (device_->write(data, n) != n)
        ok_ = false;
    if (ok_)
        written_ += n;
}

void TByteWriter::Zeros(qint64 n)
{
    static const char zeros[256] = {};
    // 600 zeros go out as 256, 256 and 88.
    while (n > 0 && ok_) {
        const qint64 part = std::min<qint64>(n, sizeof zeros);
        Bytes(zeros, part);
        n -= part;
    }
}

void TByteWriter::U8(uint8_t v)
{
    Bytes(reinterpret_cast<const char*>(&v), 1);
}

void TByteWriter::U16(uint16_t v)
{
    uchar raw[2];
    qToLittleEndian(v, raw);
    Bytes(reinterpret_cast<const char*>(raw), 2);
}

void TByteWriter::U32(uint32_t v)
{
    uchar raw[4];
    qToLittleEndian(v, raw);
    Bytes(reinterpret_cast<const char*>(raw), 4);
}

void TByteWriter::U64(uint64_t v)
{
    uchar raw[8];
    qToLittleEndian(v, raw);
    Bytes(reinterpret_cast<const char*>(raw), 8);
}

void TByteWriter::F32(float v)
{
    uint32_t bits;
    // The bit pattern is written as an integer: 1.0f is 0x3F800000, stored as 00 00 80 3F.
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void TByteWriter::F64(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    U64(bits);
}

}  // namespace kv
