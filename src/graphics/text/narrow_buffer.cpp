/*
 * Moves text between QString and NUL-ended fields of bytes or UTF-16 units, and compares such
 * fields. Readers stop at the first NUL; writers reserve one place for it and return the count
 * written including it, 0 meaning the buffer was left untouched. Comparisons cut their byte views
 * the same way, so what follows a NUL never affects a result.
 */
#include "graphics/text/narrow_buffer.h"

#include "platform/code_page.h"

#include <algorithm>
#include <cstring>

namespace kv {

namespace {

// Bytes 145..153 as the Windows code page shows them.
constexpr char16_t WinAnsiPunctuation[9] = {0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                            0x2013, 0x2014, 0x02DC, 0x2122};

}  // namespace

// Both scans read one unit after another and stop at the NUL (memchr is
// bound to behave so), so nothing after a NUL is read, whatever bound the
// caller gave. Table scans cut every text field here: memchr is the fast way.
QByteArrayView BeforeNul(QByteArrayView field)
{
    // An empty view may hold a null pointer, which memchr must not be given even with length 0.
    if (field.isEmpty())
        return field;
    const void* nul = std::memchr(field.data(), 0, size_t(field.size()));
    return nul ? field.first(static_cast<const char*>(nul) - field.data()) : field;
}

QStringView BeforeNul(QStringView field)
{
    return field.first(std::find(field.begin(), field.end(), QChar(0)) - field.begin());
}

qsizetype AnsiStrLen(QByteArrayView bytes)
{
    return BeforeNul(bytes).size();
}

QString ArrayToStr(QByteArrayView field)
{
    // The cut to 256 comes first, so the search for the NUL is bounded too.
    return NarrowToString(BeforeNul(field.first(std::min<qsizetype>(field.size(), 256))));
}

QString PAnsiToStr(QByteArrayView bytes)
{
    return NarrowToString(BeforeNul(bytes));
}

QString WinAnsiToStr(QByteArrayView bytes)
{
    QString text = PAnsiToStr(bytes);
    // Works on the widened text, where a character's code is still its byte: 147 picks entry 2,
    // the left double quotation mark U+201C.
    for (QChar& c : text)
        if (c.unicode() >= 145 && c.unicode() <= 153)
            c = QChar(WinAnsiPunctuation[c.unicode() - 145]);
    return text;
}

QString PWideToStr(const char16_t* text, qsizetype maxLen)
{
    if (!text || maxLen <= 0)
        return {};
    return BeforeNul(QStringView(text, maxLen)).toString();
}

qsizetype StrToAnsiBuffer(QStringView text, char* buffer, qsizetype bufferSize, int maxLen)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    text = BeforeNul(text);
    // The smallest limit wins, and a negative maxLen counts as 0. With "abcdef", maxLen 4 and
    // bufferSize 4, three characters are written and 4 is returned.
    const qsizetype n = std::min({text.size(), qsizetype(std::max(maxLen, 0)), bufferSize - 1});
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = CharToNarrow(text[i].unicode());
    buffer[n] = 0;
    return n + 1;
}

qsizetype StrToByteBuffer(QStringView text, char* buffer, qsizetype bufferSize)
{
    if (!buffer || bufferSize <= 0)
        return 0;
    // Unlike StrToAnsiBuffer, this does not stop at a NUL inside text; it is copied like any other
    // unit.
    const qsizetype n = std::min(text.size(), bufferSize - 1);
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = char(text[i].unicode() & 0xFF);
    buffer[n] = 0;
    return n + 1;
}

qsizetype AnsiStrCopy(char* destination, qsizetype destinationSize, QByteArrayView source)
{
    if (!destination || destinationSize <= 0)
        return 0;
    const qsizetype n = std::min(AnsiStrLen(source), destinationSize - 1);
    // With nothing to copy the source pointer may be null, and memcpy does not allow that.
    if (n > 0)
        std::memcpy(destination, source.data(), size_t(n));
    destination[n] = 0;
    return n + 1;
}

bool AnsiStrEqual(QByteArrayView a, QByteArrayView b)
{
    return BeforeNul(a) == BeforeNul(b);
}

bool AnsiStrEqualStr(QByteArrayView bytes, QStringView text)
{
    const QByteArrayView own = BeforeNul(bytes);
    if (own.size() != text.size())
        return false;
    // The cast keeps bytes above 127 positive where char is signed. Only the bytes were cut at a
    // NUL, so a text containing one never matches.
    for (qsizetype i = 0; i < own.size(); ++i)
        if (uint8_t(own[i]) != text[i].unicode())
            return false;
    return true;
}

int AnsiStrLIComp(QByteArrayView a, QByteArrayView b, qsizetype maxLen)
{
    const QByteArrayView x = BeforeNul(a), y = BeforeNul(b);
    for (qsizetype i = 0; i < maxLen; ++i) {
        // Past its end a string reads as 0, so a prefix sorts first: "ab" against "abc" gives 0 -
        // 'C' = -67.
        const int cx = i < x.size() ? FoldAscii(uint8_t(x[i])) : 0;
        const int cy = i < y.size() ? FoldAscii(uint8_t(y[i])) : 0;
        if (cx != cy)
            return cx - cy;
        if (cx == 0)
            return 0;
    }
    return 0;
}

int AnsiStrIComp(QByteArrayView a, QByteArrayView b)
{
    // One more than the longer view, so the limit never cuts the comparison short.
    return AnsiStrLIComp(a, b, std::max(a.size(), b.size()) + 1);
}

QString WideBytesToStr(QByteArrayView bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the casts a byte above 127 could sign-extend and spoil the other half. Bytes
        // 0x41 0x1E give 0x1E41.
        const char16_t c = char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

}  // namespace kv
