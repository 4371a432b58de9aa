#include "canvas/equation/equation_fields.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>

namespace kv {

namespace {

constexpr qsizetype LengthDigits = 3;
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
    bool ok = false;
    value = digits.toLongLong(&ok);
    return ok;
}

}  // namespace

void TTextFormWriter::WriteTextInt(int32_t value)
{
    const QString digits = QString::number(value);
    FText += ThreeDigits(digits.size());
    FText += digits;
}

void TTextFormWriter::WriteTextStr(QStringView s)
{
    if (s.size() > MaxFieldLength) {
        FOk = false;
        return;
    }
    FText += ThreeDigits(s.size());
    FText += s;
}

bool TTextFormReader::Fail(const QString& reason)
{
    if (FOk) {
        FOk = false;
        FFailReason = reason;
        FFailIndex = FIndex;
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
    FIndex += n;
    return part;
}

qsizetype TTextFormReader::ReadLength()
{
    qint64 length = 0;
    if (!ParseDecimal(Take(LengthDigits), length) || length < 0) {
        Fail(QStringLiteral("field length is not three digits"));
        return 0;
    }
    return qsizetype(length);
}

int32_t TTextFormReader::ReadTextInt()
{
    const qsizetype length = ReadLength();
    if (length == 0)
        return 0;
    qint64 value = 0;
    if (!ParseDecimal(Take(length), value) || value < INT32_MIN || value > INT32_MAX) {
        Fail(QStringLiteral("field is not a 32-bit whole number"));
        return 0;
    }
    return int32_t(value);
}

QString TTextFormReader::ReadTextStr()
{
    return Take(ReadLength()).toString();
}

void WriteStreamStr(TByteWriter& w, QStringView s)
{
    if (s.isEmpty()) {
        w.I32(0);
        return;
    }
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
    const qint64 available = std::min<qint64>(bytes, r.Remaining());
    const QByteArray data = r.Bytes(available);
    if (available < bytes)
        r.Fail(QStringLiteral("text of %1 bytes runs past the data").arg(bytes));
    QString text;
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = char16_t(uint8_t(data[i]) | uint8_t(data[i + 1]) << 8);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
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
    if (!r.CanTake(uint64_t(count) * 2)) {
        r.Fail(QStringLiteral("text of %1 characters runs past the data").arg(count));
        return {};
    }
    QString text(count, Qt::Uninitialized);
    for (int32_t i = 0; i < count; ++i)
        text[i] = QChar(r.U16());
    return text;
}

QString MapExpressionChars(QStringView s)
{
    QString text = s.toString();
    for (QChar& c : text) {
        if (c == u'\'')
            c = QChar(0x2019);
        else if (c == u'-')
            c = QChar(0x2013);
    }
    return text;
}

}  // namespace kv
