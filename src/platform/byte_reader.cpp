/*
 * Reads typed fields and blocks through one bounded position, pos_, over either memory or a
 * device. Fields go through Little to Read, which checks the room left, copies, and only then
 * moves pos_. Failures end in FailAt, which clears ok_; from then on reads, skips and seeks are
 * refused.
 */
#include "platform/byte_reader.h"

#include <QIODevice>
#include <QtEndian>
#include <cstring>

namespace kv {

// Null data or a negative size makes an empty reader. Read then returns before it reaches device_,
// which is null here.
TByteReader::TByteReader(const char* data, qint64 size) : data_(data), size_(data ? std::max<qint64>(size, 0) : 0)
{
}

TByteReader::TByteReader(const QByteArray& data) : TByteReader(data.constData(), data.size()) {}

TByteReader::TByteReader(QIODevice& device, qint64 limit) : device_(&device)
{
    base_ = device.pos();
    // A sequential device has no total size, so only the bytes it has ready now count.
    const qint64 left = device.isSequential() ? device.bytesAvailable() : device.size() - base_;
    // With 40 bytes left, a limit of 100 gives 40; a position past the end gives 0.
    size_ = std::max<qint64>(0, limit >= 0 ? std::min(limit, left) : left);
}

bool TByteReader::Fail(const QString& reason)
{
    return FailAt(pos_, reason);
}

bool TByteReader::FailAt(qint64 pos, const QString& reason)
{
    if (ok_) {
        ok_ = false;
        failReason_ = reason;
        failPos_ = pos;
    }
    return false;
}

QString TByteReader::ErrorAt(qint64 pos, const QString& reason)
{
    // The reason goes in last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("byte %1: %2").arg(pos).arg(reason);
}

QString TByteReader::Error() const
{
    return ok_ ? QString() : ErrorAt(failPos_, failReason_);
}

bool TByteReader::Require(uint64_t n, QStringView what)
{
    if (CanTake(n))
        return true;
    // CanTake is also false after an earlier failure, when a message about missing bytes would be
    // wrong.
    if (!ok_)
        return false;
    return Fail(QStringLiteral("%1: %2 bytes wanted, %3 left").arg(what).arg(n).arg(Remaining()));
}

// The failure of a field or block that does not fit what is left.
bool TByteReader::Short(qint64 n)
{
    if (n < 0)
        return Fail(QStringLiteral("negative length %1").arg(n));
    return Fail(QStringLiteral("%1 bytes wanted, %2 left").arg(n).arg(Remaining()));
}

bool TByteReader::Read(void* destination, qint64 n)
{
    if (!ok_)
        return false;
    if (n < 0 || !CanTake(uint64_t(n)))
        return Short(n);
    // Nothing is copied for zero bytes, so the destination may be null.
    if (n == 0)
        return true;
    if (data_) {
        std::memcpy(destination, data_ + pos_, size_t(n));
    } else if (device_->read(static_cast<char*>(destination), n) != n) {
        return Fail(QStringLiteral("the device could not read %1 bytes").arg(n));
    }
    pos_ += n;
    return true;
}

template <typename T> T TByteReader::Little()
{
    uchar raw[sizeof(T)] = {};
    // A failed read yields zero, not whatever raw holds by then.
    if (!Read(raw, sizeof(T)))
        return T{};
    return qFromLittleEndian<T>(raw);
}

uint8_t TByteReader::U8()
{
    return Little<uint8_t>();
}
int8_t TByteReader::I8()
{
    return Little<int8_t>();
}
uint16_t TByteReader::U16()
{
    return Little<uint16_t>();
}
int16_t TByteReader::I16()
{
    return Little<int16_t>();
}
uint32_t TByteReader::U32()
{
    return Little<uint32_t>();
}
int32_t TByteReader::I32()
{
    return Little<int32_t>();
}
uint64_t TByteReader::U64()
{
    return Little<uint64_t>();
}
int64_t TByteReader::I64()
{
    return Little<int64_t>();
}
float TByteReader::F32()
{
    return Little<float>();
}
double TByteReader::F64()
{
    return Little<double>();
}

QByteArray TByteReader::Bytes(qint64 n)
{
    if (!ok_)
        return {};
    // Checked before the array is made, so a damaged length field cannot demand a huge allocation.
    if (n < 0 || !CanTake(uint64_t(n))) {
        Short(n);
        return {};
    }
    QByteArray out(n, Qt::Uninitialized);
    if (!Read(out.data(), n))
        return {};
    return out;
}

bool TByteReader::Skip(qint64 n)
{
    if (!ok_)
        return false;
    if (n < 0 || !CanTake(uint64_t(n)))
        return Short(n);
    // The sum cannot overflow, since n is at most what remains.
    return Seek(pos_ + n);
}

bool TByteReader::Seek(qint64 offset)
{
    if (!ok_)
        return false;
    // An offset equal to the size is valid and leaves the reader at its end.
    if (offset < 0 || offset > size_)
        return Fail(QStringLiteral("offset %1 outside the %2 bytes of the data").arg(offset).arg(size_));
    // For a reader begun at device byte 100, offset 20 seeks to 120. pos_ follows only on success,
    // so the two stay in step.
    if (device_ && !device_->seek(base_ + offset))
        return Fail(QStringLiteral("the device could not seek to %1").arg(base_ + offset));
    pos_ = offset;
    return true;
}

}  // namespace kv
