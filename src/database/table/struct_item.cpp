/*
 * Turns the raw bytes of one field into typed values, texts and variants, and back. The small
 * accessors work on fiBuffer, a view into a record that the item doesn't own; GetDataStr,
 * GetValueText, GetDataValue, SetDataString, Value and SetValue switch on the field's type and
 * then call the matching accessor. An item has to be bound with SetBuffer first: while unbound its
 * view is empty, so numbers read as zero and writes store nothing. The record buffer must outlive
 * the binding.
 */
#include "database/table/struct_item.h"

#include "database/formula/table_text.h"
#include "database/table/field_bytes.h"
#include "database/table/real48.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/code_page.h"
#include "platform/rounding.h"

#include <QtEndian>
#include <cstring>

namespace kv {

namespace {

// Longest text a field write takes, whatever the field's size.
constexpr int MaxFieldText = 255;

// The limit counts UTF-16 units and applies before the field's own size does, which SetFu enforces
// afterwards.
QStringView CutAtNul(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text = text.first(nul);
    return text.first(std::min<qsizetype>(text.size(), MaxFieldText));
}

// Copies a value into a field's bytes, as many as both have.
void CopyIn(std::span<uint8_t> field, const void* value, size_t size)
{
    // The test for zero also keeps memcpy from being called with the null pointer of an unbound
    // field.
    if (const size_t n = std::min(field.size(), size))
        std::memcpy(field.data(), value, n);
}

// QString::number ignores the user's locale, so the separator is "." everywhere: 3.14159 with 2
// decimals gives "3.14".
QString RealText(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

}  // namespace

TStructItem::TStructItem(const TODFField& field)
{
    FInfo.fiField = field;
    FName = ArrayToStr(QByteArrayView(field.ofName, TODFField::NameSize));
}

// The descriptor has to be read first, since binding needs its position and length. With the
// default empty record the item stays unbound.
std::unique_ptr<TStructItem> TStructItem::Read(TByteReader& in, std::span<uint8_t> record)
{
    auto item = std::make_unique<TStructItem>(TODFField::Read(in));
    item->SetBuffer(record);
    return item;
}

// Only the descriptor and the view are taken over; the used flag of info is not, so the new item
// has the default one. Both items look at the same bytes, and a write through one shows in the
// other.
std::unique_ptr<TStructItem> TStructItem::CreateFrom(const TFieldInfo& info)
{
    auto item = std::make_unique<TStructItem>(info.fiField);
    item->FInfo.fiBuffer = info.fiBuffer;
    return item;
}

void TStructItem::Write(TByteWriter& out) const
{
    FInfo.fiField.Write(out);
}

// Must be called again whenever the record buffer is reallocated, because the view would still
// point at the old memory.
void TStructItem::SetBuffer(std::span<uint8_t> record)
{
    FInfo.fiBuffer = PlaceIn(record.size()).In(record);
}

// The view is dropped because it still covers the bytes at the old position.
void TStructItem::SetPosition(uint32_t position)
{
    FInfo.fiField.ofPosition = position;
    FInfo.fiBuffer = {};
}

// --- fixed-size values: little-endian inside the field's bytes only

namespace {

// Low byte first, so a field that is too narrow keeps the low part: 0x1234 goes in as 34 12, and a
// one-byte field keeps 34. In a field wider than the value the remaining bytes stay as they were.
template <typename T> void Store(std::span<uint8_t> field, T v)
{
    uint8_t raw[sizeof(T)];
    qToLittleEndian(v, raw);
    CopyIn(field, raw, sizeof(T));
}

}  // namespace

void TStructItem::SetFb(uint8_t v)
{
    Store(FInfo.fiBuffer, v);
}
void TStructItem::SetFw(uint16_t v)
{
    Store(FInfo.fiBuffer, v);
}
void TStructItem::SetFi(int16_t v)
{
    Store(FInfo.fiBuffer, v);
}
void TStructItem::SetFl(int32_t v)
{
    Store(FInfo.fiBuffer, v);
}
void TStructItem::SetFe(double v)
{
    Store(FInfo.fiBuffer, v);
}
// Any byte other than 0 counts as true, though SetFlog itself writes only 0 or 1.
bool TStructItem::Flog() const
{
    return Fb() != 0;
}
void TStructItem::SetFlog(bool v)
{
    SetFb(v ? 1 : 0);
}
TODFDate TStructItem::Fd() const
{
    return TODFDate::FromPacked(LoadField<uint32_t>(FInfo.fiBuffer));
}
void TStructItem::SetFd(const TODFDate& v)
{
    Store(FInfo.fiBuffer, v.Packed());
}
TMemoField TStructItem::Fm() const
{
    return TMemoField::FromBytes(FInfo.fiBuffer);
}
void TStructItem::SetFm(const TMemoField& v)
{
    v.ToBytes(FInfo.fiBuffer);
}

// Converts into a local buffer first, so that a refused value leaves the field as it was. 1.0 is
// stored as 81 00 00 00 00 00: exponent 129 and an empty fraction. A value too small for the
// format becomes zero and still returns true.
bool TStructItem::SetFr(double v)
{
    uint8_t raw[Real48Size];
    if (!DoubleToReal48(v, raw))
        return false;
    CopyIn(FInfo.fiBuffer, raw, Real48Size);
    return true;
}

QByteArray TStructItem::Fs() const
{
    return FsView().toByteArray();
}

void TStructItem::SetFs(QByteArrayView bytes)
{
    const std::span<uint8_t> field = FInfo.fiBuffer;
    // A text that fills the field gets no NUL, so the field's end closes it: "ABCD" takes all of a
    // 4-byte field, while "ABC" is followed by a NUL. Bytes behind the NUL keep their old content.
    const size_t text = std::min<size_t>(size_t(AnsiStrLen(bytes)), field.size());
    CopyIn(field, bytes.data(), text);
    if (text < field.size())
        field[text] = 0;
}

QString TStructItem::Fu() const
{
    // The last byte of a field with an odd size is left out: 7 bytes hold 3 units.
    const size_t units = FInfo.fiBuffer.size() / 2;
    QString text;
    text.reserve(qsizetype(units));
    for (size_t i = 0; i < units; ++i) {
        const char16_t c = LoadField<uint16_t>(FInfo.fiBuffer.subspan(2 * i, 2));
        if (c == 0)
            break;
        text.append(QChar(c));
    }
    return text;
}

void TStructItem::SetFu(QStringView text)
{
    // One unit is kept for the NUL: 20 bytes give room for 9 characters, and 2 bytes for the NUL
    // alone. Fields under 2 bytes give -1 and are left untouched.
    const qsizetype room = qsizetype(FInfo.fiBuffer.size() / 2) - 1;
    if (room < 0)
        return;
    const qsizetype n = std::min(text.size(), room);
    for (qsizetype i = 0; i < n; ++i)
        Store<uint16_t>(FInfo.fiBuffer.subspan(size_t(2 * i), 2), text[i].unicode());
    Store<uint16_t>(FInfo.fiBuffer.subspan(size_t(2 * n), 2), 0);
}

// --- texts and numbers by type

QString TStructItem::GetDataStr() const
{
    const TODFField& f = FInfo.fiField;
    switch (f.ofType) {
    case ftAnsiString: return PAnsiToStr(Fs());
    case ftChar: return QString(QChar(Fc()));
    case ftByte: return QString::number(Fb());
    case ftWord: return QString::number(Fw());
    case ftSmallInt: return QString::number(Fi());
    case ftLongInt: return QString::number(Fl());
    case ftReal: return RealText(Fr(), f.ofDecimal);
    case ftFloat: return RealText(Fe(), f.ofDecimal);
    case ftLogical: return Flog() ? QStringLiteral("True") : QStringLiteral("False");
    case ftDate: return ODFDateToText(Fd().Packed());
    // A memo of size 0 is named as mkNone, whatever style its bytes still carry.
    case ftMemo: {
        const TMemoField m = Fm();
        return MemoKindName(m.mfSize == 0 ? uint8_t(mkNone) : m.mfStyle);
    }
    case ftWideString: return Fu();
    default: return {};
    }
}

// Differs from the display text in the types listed here: a real 2.5 with two decimals displays as
// "2.50" but gives "2.5" with the user's separator, and a date gives an empty string.
QString TStructItem::GetValueText() const
{
    switch (FInfo.fiField.ofType) {
    case ftAnsiString: return WinAnsiToStr(Fs());
    case ftReal:
    case ftFloat:
        // The shortest text that reads back as the same number, as the user
        // reads numbers (the display text keeps "." on every machine).
        return WithUserDecimalSeparator(QString::number(GetDataValue(), 'g', QLocale::FloatingPointShortest));
    case ftDate: return {};
    case ftMemo: return QStringLiteral("Memo Data");
    default: return GetDataStr();
    }
}

double TStructItem::GetDataValue() const
{
    switch (FInfo.fiField.ofType) {
    case ftChar:
    case ftByte: return Fb();
    case ftWord: return Fw();
    case ftSmallInt: return Fi();
    case ftLongInt: return Fl();
    case ftReal: return Fr();
    case ftFloat: return Fe();
    case ftLogical: return Flog() ? 1 : 0;
    default: return 0;
    }
}

void TStructItem::SetDataString(QStringView value)
{
    switch (FInfo.fiField.ofType) {
    // The text is cut twice: to 255 bytes by the conversion, then to the field's size by SetFs.
    case ftAnsiString: {
        char buffer[MaxFieldText + 1];
        StrToAnsiBuffer(value, buffer, sizeof buffer, MaxFieldText);
        SetFs(buffer);
        break;
    }
    // Stores the low byte of the first UTF-16 unit without a code page conversion, so "A" gives
    // 0x41; an empty text stores 0.
    case ftChar: SetFc(value.isEmpty() ? 0 : uint8_t(value[0].unicode() & 0xFF)); break;
    case ftWideString: SetFu(CutAtNul(value)); break;
    default: break;
    }
}

// The fromValue calls keep the field's own integer type in the variant, so a byte doesn't turn
// into an int.
QVariant TStructItem::Value() const
{
    switch (FInfo.fiField.ofType) {
    case ftChar:
    case ftByte: return QVariant::fromValue(Fb());
    case ftWord: return QVariant::fromValue(Fw());
    case ftSmallInt: return QVariant::fromValue(Fi());
    case ftLongInt: return QVariant::fromValue(Fl());
    case ftReal: return Fr();
    case ftFloat: return Fe();
    case ftLogical: return Flog();
    case ftDate: return 0;
    case ftAnsiString: return PAnsiToStr(Fs());
    case ftWideString: return Fu();
    default: return {};
    }
}

void TStructItem::SetValue(const QVariant& value)
{
    // Integers go through a rounding conversion and keep the field's width.
    const auto integer = [&] { return RoundHalfEven<int64_t>(value.toDouble()); };
    switch (FInfo.fiField.ofType) {
    case ftChar:
    case ftByte: SetFb(uint8_t(integer())); break;
    case ftWord: SetFw(uint16_t(integer())); break;
    case ftSmallInt: SetFi(int16_t(integer())); break;
    case ftLongInt: SetFl(int32_t(integer())); break;
    // SetFr's result isn't passed on; a value too large for the format leaves the old one in
    // place.
    case ftReal: SetFr(value.toDouble()); break;
    case ftFloat: SetFe(value.toDouble()); break;
    case ftLogical: SetFlog(value.toBool()); break;
    case ftAnsiString:
    case ftWideString: SetDataString(value.toString()); break;
    default: break;
    }
}

}  // namespace kv
