/*
 * Writes and reads single fields of the stored forms. In the text form a field is a three-digit
 * length followed by that many characters; the binary forms put a 32-bit length before 16-bit
 * characters, counted in bytes in the stream form and in characters in the buffer form. The text
 * reader moves an index along and remembers its first failure, so callers can read on and check
 * the result once at the end.
 */
#include "canvas/equation/equation_fields.h"

#include "graphics/text/char_refs.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace kv {

namespace {

constexpr qsizetype LengthDigits = 3;
// The largest length that three digits can hold.
constexpr qsizetype MaxFieldLength = 999;

QString ThreeDigits(qsizetype n)
{
    return QString::number(n).rightJustified(LengthDigits, u'0');
}

// Only plain decimal digits with an optional leading minus count as a number.
bool ParseDecimal(QStringView digits, qint64& value)
{
    if (digits.isEmpty())
        return false;
    const qsizetype first = digits[0] == u'-' ? 1 : 0;
    if (first == digits.size())
        return false;
    for (qsizetype i = first; i < digits.size(); ++i)
        if (digits[i] < u'0' || digits[i] > u'9')
            return false;
    // Digits alone are not enough: a number too large for 64 bits is turned down here.
    bool ok = false;
    value = digits.toLongLong(&ok);
    return ok;
}

}  // namespace

void TTextFormWriter::WriteTextInt(int32_t value)
{
    // The length counts the minus sign, so -42 is written as "003-42".
    const QString digits = QString::number(value);
    FText += ThreeDigits(digits.size());
    FText += digits;
}

void TTextFormWriter::WriteTextStr(QStringView s)
{
    if (s.size() > MaxFieldLength) {
        // Nothing is appended for a text that is too long; the failure stays recorded in the
        // writer.
        FOk = false;
        return;
    }
    FText += ThreeDigits(s.size());
    FText += s;
}

bool TTextFormReader::Fail(const QString& reason)
{
    return FailAt(FIndex, reason);
}

bool TTextFormReader::FailAt(qsizetype index, const QString& reason)
{
    // Later failures are often consequences of the first, so only the first reason and position
    // are kept.
    if (FOk) {
        FOk = false;
        FFailReason = reason;
        FFailIndex = index;
    }
    return false;
}

QString TTextFormReader::Error() const
{
    return FOk ? QString() : QStringLiteral("character %1: %2").arg(FFailIndex).arg(FFailReason);
}

QStringView TTextFormReader::Take(qsizetype n)
{
    const QStringView part = FText.mid(FIndex, n);
    if (part.size() < n)
        Fail(QStringLiteral("text ends inside a field of %1 characters").arg(n));
    // The index moves by the full n even when fewer characters were left, so later reads past the
    // end come back empty.
    FIndex += n;
    return part;
}

bool TTextFormReader::ReadLength(qsizetype& length)
{
    qint64 value = 0;
    // The sign check is needed because "-12" also fills three characters and parses as a number.
    const bool number = ParseDecimal(Take(LengthDigits), value) && value >= 0;
    length = number ? qsizetype(value) : 0;
    return number;
}

int32_t TTextFormReader::ReadTextInt()
{
    qsizetype length = 0;
    if (!ReadLength(length) || length == 0)
        return 0;
    qint64 value = 0;
    // A malformed or out-of-range number reads as 0 without failing the reader. Its characters are
    // already taken, so after "0024x" the next field still starts in the right place.
    if (!ParseDecimal(Take(length), value) || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return int32_t(value);
}

QString TTextFormReader::ReadTextStr()
{
    const qsizetype start = FIndex;
    qsizetype length = 0;
    if (!ReadLength(length)) {
        // Reported at the start of the field, as the index has already moved on. If the text ended
        // inside the length, the failure from Take came first and stands.
        FailAt(start, QStringLiteral("text field length is not three digits"));
        return {};
    }
    return Take(length).toString();
}

void WriteStreamStr(TByteWriter& w, QStringView s)
{
    if (s.isEmpty()) {
        w.I32(0);
        return;
    }
    // The byte count includes the closing zero: "ab" stores 6, then three 16-bit units. An empty
    // text is the count 0 alone, with no closing zero.
    w.I32(int32_t(2 * s.size() + 2));
    for (QChar c : s)
        w.U16(c.unicode());
    w.U16(0);
}

QString ReadStreamStr(TByteReader& r)
{
    const int32_t bytes = r.I32();
    if (bytes < 1)
        return {};
    // Only what remains is requested, so a text that is cut short still yields its beginning
    // before the failure is recorded.
    const qint64 available = std::min<qint64>(bytes, r.Remaining());
    const QByteArray data = r.Bytes(available);
    if (available < bytes)
        r.Fail(QStringLiteral("text of %1 bytes runs past the data").arg(bytes));
    return WideBytesToStr(data);
}

void WriteBufferStr(TByteWriter& w, QStringView s)
{
    w.I32(int32_t(s.size()));
    for (QChar c : s)
        w.U16(c.unicode());
}

QString ReadBufferStr(TByteReader& r)
{
    const int32_t count = r.I32();
    if (count <= 0)
        return {};
    // Checked before the string is allocated, so a huge count costs no memory; the 64-bit product
    // keeps the doubling from overflowing. Unlike the stream form, a cut text gives nothing.
    if (!r.CanTake(uint64_t(count) * 2)) {
        r.Fail(QStringLiteral("text of %1 characters runs past the data").arg(count));
        return {};
    }
    QString text(count, Qt::Uninitialized);
    for (int32_t i = 0; i < count; ++i)
        text[i] = QChar(r.U16());
    return text;
}

const TTextLayout StreamTextLayout = {ReadStreamStr, WriteStreamStr};
const TTextLayout BufferTextLayout = {ReadBufferStr, WriteBufferStr};

qint64 BufferStrSize(QStringView s)
{
    // Counts one character more than WriteBufferStr writes: "ab" counts as 10 bytes but takes 8.
    return 4 + 2 * (s.size() + 1);
}

void TTextFormFieldReader::U8(uint8_t& v)
{
    v = uint8_t(FIn.ReadTextInt());
}

void TTextFormFieldReader::I32(int32_t& v)
{
    v = FIn.ReadTextInt();
}

void TTextFormFieldReader::Flag(bool& on, TFlagOn rule)
{
    const int32_t v = FIn.ReadTextInt();
    // A stored -1 is off under Above0 and on under the other rule.
    on = rule == TFlagOn::Above0 ? v > 0 : v != 0;
}

void TTextFormFieldReader::Text(QString& s)
{
    s = DecodeCharRefs(FIn.ReadTextStr());
}

void TTextFormFieldWriter::U8(uint8_t& v)
{
    FOut.WriteTextInt(v);
}

void TTextFormFieldWriter::I32(int32_t& v)
{
    FOut.WriteTextInt(v);
}

void TTextFormFieldWriter::Flag(bool& on, TFlagOn)
{
    FOut.WriteTextInt(on ? 1 : 0);
}

void TTextFormFieldWriter::Text(QString& s)
{
    // The 999-character limit applies to the encoded text, not to s itself.
    FOut.WriteTextStr(EncodeCharRefs(s));
}

QString MapExpressionChars(QStringView s)
{
    QString text = s.toString();
    // Each replacement is one character for one, apostrophe to right single quote and hyphen to en
    // dash, so length and positions stay the same.
    for (QChar& c : text) {
        if (c == u'\'')
            c = QChar(0x2019);
        else if (c == u'-')
            c = QChar(0x2013);
    }
    return text;
}

}  // namespace kv
