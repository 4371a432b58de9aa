#pragma once

#include <QByteArray>
#include <cstdint>

class QIODevice;

namespace kv {

// Little-endian fields written to a device or appended to a byte array.
// A failed write is sticky; check Ok() once at the end.
class TByteWriter {
public:
    explicit TByteWriter(QIODevice& device);
    explicit TByteWriter(QByteArray& buffer);

    void U8(uint8_t v);
    void I8(int8_t v) { U8(uint8_t(v)); }
    void U16(uint16_t v);
    void I16(int16_t v) { U16(uint16_t(v)); }
    void U32(uint32_t v);
    void I32(int32_t v) { U32(uint32_t(v)); }
    void U64(uint64_t v);
    void I64(int64_t v) { U64(uint64_t(v)); }
    void F32(float v);
    void F64(double v);
    void Bytes(const char* data, qint64 n);
    void Bytes(const QByteArray& data) { Bytes(data.constData(), data.size()); }
    void Zeros(qint64 n);

    qint64 Written() const { return written_; }
    bool Ok() const { return ok_; }

private:
    QIODevice* device_ = nullptr;
    QByteArray* buffer_ = nullptr;
    qint64 written_ = 0;
    bool ok_ = true;
};

}  // namespace kv
