/*
 * Converts 6-byte reals and packed dates, opens and closes byte gaps in streams, and cuts and
 * formats text. The functions share no state, so they can be called in any order. Text positions
 * count from 1, and lengths beyond the text are cut to fit. A packed date holds the year in bits 0
 * to 15, the month in 16 to 23 and the day in 24 to 31.
 */
#pragma once

// Stand-ins for routines that the table and text-tool branches are writing;
// this file goes when they land.

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QDate>
#include <QString>
#include "platform/date_number.h"
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kv {

// Byte 0 is the exponent with a bias of 129, bytes 1 to 5 are the fraction from the lowest byte
// up, and the top bit of byte 5 is the sign. 82 00 00 00 00 A0 gives exponent 1 and fraction 0.25,
// so -(1.25 * 2) = -2.5.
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
    // The six bytes are already zero here: 0 is a success, an infinity or NaN a failure.
    if (v == 0 || !std::isfinite(v))
        return std::isfinite(v);
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);  // m in [0.5, 1)
    uint64_t fraction = uint64_t(std::llround((m * 2 - 1) * double(uint64_t(1) << 39)));
    int exponent = e - 1 + 129;
    // Rounding can carry into bit 39: a value just under 2 becomes exactly 2, fraction 0 with the
    // next exponent.
    if (fraction >> 39) {
        fraction = 0;
        ++exponent;
    }
    // A value too small for the format is stored as 0 and counts as a success; one too large
    // fails.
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

// Deleting 2 bytes at 1 from abcdef writes def at 1 and cuts the size to 4, giving adef; without
// the cut the old end would remain.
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

inline QString Replicate(const QString& text, int64_t n)
{
    return n <= 0 ? QString() : text.repeated(qsizetype(n));
}

inline QString Space(int64_t n)
{
    return n <= 0 ? QString() : QString(qsizetype(n), u' ');
}

inline QString Left(const QString& text, int64_t n)
{
    return n <= 0 ? QString() : text.left(qsizetype(std::min<int64_t>(n, text.size())));
}

inline QString Right(const QString& text, int64_t n)
{
    return n <= 0 ? QString() : text.right(qsizetype(std::min<int64_t>(n, text.size())));
}

inline QString Mid(const QString& text, int64_t index, int64_t count)
{
    if (index < 1)
        index = 1;
    if (index > text.size() || count <= 0)
        return {};
    return text.mid(qsizetype(index - 1), qsizetype(std::min<int64_t>(count, text.size())));
}

// The target never grows: XYZ over abcd at 3 gives abXY.
inline QString Overwrite(const QString& source, const QString& target, int64_t index)
{
    if (source.isEmpty() || index < 1 || index > target.size())
        return target;
    QString out = target;
    for (qsizetype i = 0; i < source.size() && index - 1 + i < out.size(); ++i)
        out[qsizetype(index - 1 + i)] = source[i];
    return out;
}

inline QString IntToHex8(int32_t value)
{
    return QStringLiteral("%1").arg(uint32_t(value), 8, 16, QChar(u'0')).toUpper();
}

inline QString ByteToBinStr(int32_t value)
{
    return QStringLiteral("%1").arg(uint32_t(value) & 0xFF, 8, 2, QChar(u'0'));
}

// The month comes first: 0x1F0C07D0 gives 12-31-2000.
inline QString ODFDateToText(uint32_t packed)
{
    return QStringLiteral("%1-%2-%3")
        .arg((packed >> 16) & 0xFF, 2, 10, QChar(u'0'))
        .arg(packed >> 24, 2, 10, QChar(u'0'))
        .arg(packed & 0xFFFF, 4, 10, QChar(u'0'));
}

inline uint32_t DateTimeToODFDate(double moment)
{
    const QDate d = NumberToDate(moment);
    return d.isValid() ? uint32_t(d.year()) | uint32_t(d.month()) << 16 | uint32_t(d.day()) << 24 : 0;
}

// False for a text that names no valid date.
inline bool ODFTextToDate(QStringView text, double& out)
{
    // Text without two slashes, or with parts that are not numbers, leaves this 0 and returns
    // true; three numbers that form no date, as in 2/30/2024, return false.
    out = 0;
    const qsizetype a = text.indexOf(u'/');
    if (a < 0)
        return true;
    const qsizetype b = text.indexOf(u'/', a + 1);
    if (b < 0)
        return true;
    bool okM = false, okD = false, okY = false;
    const int month = text.first(a).toInt(&okM);
    const int day = text.sliced(a + 1, b - a - 1).toInt(&okD);
    QStringView yearText = text.sliced(b + 1);
    int year = yearText.toInt(&okY);
    if (!okM || !okD || !okY)
        return true;
    // Years of one or two digits fall in the current century: 99 becomes 2099 in the years 2000 to
    // 2099.
    if (yearText.size() < 3)
        year += QDate::currentDate().year() / 100 * 100;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    out = DateToNumber(d);
    return true;
}

}  // namespace kv
