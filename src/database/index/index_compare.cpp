/*
 * Orders two keys by the difference of their first unequal units, so callers can rely only on the
 * sign of a result. The UTF-16 comparisons by code share one loop and differ only in how a unit is
 * mapped before it is compared. The near searches run on the caseless one of them, with a length
 * limit.
 */
#include "database/index/index_compare.h"

#include "graphics/text/narrow_buffer.h"
#include "graphics/text/vietnamese_text.h"

#include <algorithm>

namespace kv {

namespace {

// Past its end a text reads as 0, so a prefix sorts first: "AB" against "ABC" gives 0 - 67 at the
// third unit.
template <typename Unit> int CompareUnits(QStringView a, QStringView b, qsizetype maxLen, Unit unit)
{
    const qsizetype n = maxLen < 0 ? std::max(a.size(), b.size()) : maxLen;
    for (qsizetype i = 0; i < n; ++i) {
        const int x = i < a.size() ? unit(a[i].unicode()) : 0;
        const int y = i < b.size() ? unit(b[i].unicode()) : 0;
        if (x != y)
            return x - y;
        if (x == 0)
            return 0;
    }
    return 0;
}

QString WithoutNearPunctuation(QByteArrayView fieldText)
{
    QString out;
    for (char c : fieldText.first(AnsiStrLen(fieldText)))
        if (!QByteArrayView(" -',.;:(/\\").contains(c))
            out.append(QChar(uint8_t(c)));
    return out;
}

}  // namespace

QString FoldAsciiUpper(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar(FoldAscii(text[i].unicode()));
    return out;
}

int StrCompEx(QByteArrayView a, QByteArrayView b)
{
    const QByteArrayView x = a.first(AnsiStrLen(a)), y = b.first(AnsiStrLen(b));
    const qsizetype n = std::min(x.size(), y.size());
    // Bytes are compared unsigned, which puts codes from 128 up after the ASCII letters even where
    // char is signed.
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return int(uint8_t(x[i])) - int(uint8_t(y[i]));
    return int(x.size() > n ? uint8_t(x[n]) : 0) - int(y.size() > n ? uint8_t(y[n]) : 0);
}

int ExStrComp(QByteArrayView a, QByteArrayView b)
{
    return AnsiStrIComp(a, b);
}

int StrICompEx(QByteArrayView a, QByteArrayView b)
{
    const int r = ExStrComp(a, b);
    return r != 0 ? r : StrCompEx(a, b);
}

int WideTextCompare(QStringView a, QStringView b, qsizetype maxLen)
{
    return CompareUnits(a, b, maxLen, FoldAscii);
}

int WideStrCompare(QStringView a, QStringView b, qsizetype maxLen)
{
    return CompareUnits(a, b, maxLen, [](char16_t c) { return c; });
}

int idxVietStrComp(QStringView a, QStringView b)
{
    return VietStrComp(a, b);
}

int idxVietStrIComp(QStringView a, QStringView b)
{
    return VietStrIComp(a, b);
}

int NearKeyCompare(QByteArrayView key, QByteArrayView fieldText, int length)
{
    // A negative length would make WideTextCompare take the whole texts; raised to 0 it compares
    // nothing and every field text matches.
    return WideTextCompare(PAnsiToStr(key), WithoutNearPunctuation(fieldText), std::max(length, 0));
}

int NearWideKeyCompare(QStringView key, QStringView fieldText, int length)
{
    return WideTextCompare(key, fieldText, std::max(length, 0));
}

}  // namespace kv
