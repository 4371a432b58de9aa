#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

class QIODevice;

namespace kv {

// The one cursor for every binary format: little-endian fields read from
// memory or from a device, bounded by what is left of the input. A read past
// the end fails stickily (like QDataStream's status) and yields zeros, so a
// header is read field by field and checked once with Ok(). The first
// failure keeps its reason and the byte where it happened, so a reader can
// say why and where: "byte 4120: image blocks larger than the data".
class TByteReader {
public:
    TByteReader(const char* data, qint64 size);
    explicit TByteReader(const QByteArray& data);
    // The reader keeps a pointer into the array, so a temporary would be read
    // after it is freed: name the array first.
    TByteReader(const QByteArray&& data) = delete;
    // Reads from the device's current position up to its end, or at most
    // `limit` bytes when limit >= 0.
    explicit TByteReader(QIODevice& device, qint64 limit = -1);

    uint8_t U8();
    int8_t I8();
    uint16_t U16();
    int16_t I16();
    uint32_t U32();
    int32_t I32();
    uint64_t U64();
    int64_t I64();
    float F32();
    double F64();

    // Reads exactly n bytes, or fails and copies nothing.
    bool Read(void* destination, qint64 n);
    QByteArray Bytes(qint64 n);
    bool Skip(qint64 n);
    // Moves to an offset counted from where the reader began.
    bool Seek(qint64 offset);

    // True when n more bytes are there; n may be any size, even one made of
    // untrusted fields multiplied together.
    bool CanTake(uint64_t n) const { return ok_ && n <= uint64_t(Remaining()); }
    // CanTake(n), or else the failure "what: n bytes wanted, m left" here.
    bool Require(uint64_t n, QStringView what);
    qint64 Remaining() const { return size_ - pos_; }
    qint64 Pos() const { return pos_; }
    qint64 Size() const { return size_; }
    bool AtEnd() const { return pos_ >= size_; }
    bool Ok() const { return ok_; }
    // Marks the input bad at the current byte. Only the first failure counts:
    // what follows a bad field is read from zeros and would only mislead.
    // Returns false, so a reader can write `return in.Fail(u"...")`.
    bool Fail(const QString& reason);
    // The same for a field read earlier: a header is read whole, then checked,
    // and a bad field is reported at its own byte.
    bool FailAt(qint64 pos, const QString& reason);
    // "byte N: reason" of the first failure; empty while Ok().
    QString Error() const;
    // The same form for a fault a reader finds in bytes it took whole (a
    // picture that does not decode), which leaves the cursor usable.
    static QString ErrorAt(qint64 pos, const QString& reason);
    const QString& FailReason() const { return failReason_; }
    qint64 FailPos() const { return failPos_; }

private:
    template <typename T> T Little();
    bool Short(qint64 n);

    const char* data_ = nullptr;
    QIODevice* device_ = nullptr;
    qint64 base_ = 0;  // device position where the reader began
    qint64 size_ = 0;
    qint64 pos_ = 0;
    bool ok_ = true;
    QString failReason_;
    qint64 failPos_ = -1;
};

}  // namespace kv
