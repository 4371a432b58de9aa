#pragma once

// Stand-ins for routines that the table and text-tool branches are writing;
// this file goes when they land.

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kv {

inline double Real48ToDouble(const uint8_t* r)
{
    if (r[0] == 0)
        return 0;
    uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | r[i];
    fraction &= (uint64_t(1) << 39) - 1;
    const double v = std::ldexp(1.0 + double(fraction) / double(uint64_t(1) << 39), r[0] - 129);
    return (r[5] & 0x80) ? -v : v;
}

inline bool DoubleToReal48(double v, uint8_t* r)
{
    std::memset(r, 0, 6);
    if (v == 0 || !std::isfinite(v))
        return std::isfinite(v);
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
    uint64_t fraction = uint64_t(std::llround((m * 2 - 1) * double(uint64_t(1) << 39)));
    int exponent = e - 1 + 129;
    if (fraction >> 39) {
        fraction = 0;
        ++exponent;
    }
    if (exponent <= 0)
        return true;
    if (exponent > 255)
        return false;
    r[0] = uint8_t(exponent);
    for (int i = 1; i <= 5; ++i, fraction >>= 8)
        r[i] = uint8_t(fraction & 0xFF);
    if (v < 0)
        r[5] |= 0x80;
    return true;
}

inline QString VietStrSortKey(QStringView text)
{
    return text.toString();
}

inline int VietStrComp(QStringView a, QStringView b)
{
    return QStringView(a).compare(b);
}

inline int VietStrIComp(QStringView a, QStringView b)
{
    return QStringView(a).compare(b);
}

inline bool StreamInsertGap(QIODevice& stream, uint32_t position, uint32_t count)
{
    if (!stream.seek(position))
        return false;
    QByteArray tail = stream.readAll();
    stream.seek(position);
    return stream.write(QByteArray(count, 0) + tail) == qint64(count) + tail.size();
}

inline bool StreamDeleteGap(QIODevice& stream, uint32_t position, uint32_t count)
{
    if (!stream.seek(qint64(position) + count))
        return false;
    QByteArray tail = stream.readAll();
    const qint64 size = stream.size() - count;
    stream.seek(position);
    stream.write(tail);
    if (auto* file = qobject_cast<QFileDevice*>(&stream))
        return file->resize(size);
    if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        buffer->buffer().resize(size);
        return true;
    }
    return false;
}

}  // namespace kv
