/*
 * Gives a table typed access to the fields of its current record, with a field picked by name on
 * each call. The two templates at the top look the field up and run a small lambda on its
 * TStructItem, which does the conversion and knows the field's bytes. The lookup is repeated on
 * each call, so loops over many records do better to keep the item or use a record scan. Apart
 * from SetStringValue, these methods don't compare the field's type with the accessor called.
 */
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"

namespace kv {

// Reads and writes by field name: a missing field, or a table that is not
// usable, reads as the neutral value and ignores writes.

namespace {

// R is deduced from the neutral value, so that argument also fixes the type returned: uint8_t(0)
// keeps a byte result where a plain 0 would make it int. The state is tested before the lookup, so
// an unusable table is never searched.
template <typename R, typename Read> R ReadBy(const TODFFile& t, QStringView name, R neutral, Read read)
{
    const TStructItem* item = t.State() == odfOk ? t.GetStructOfName(name) : nullptr;
    return item ? read(*item) : neutral;
}

// Takes the table as const because only the item's bytes change, and the lookup hands out a
// writable item even so.
template <typename Write> void WriteBy(const TODFFile& t, QStringView name, Write write)
{
    if (TStructItem* item = t.State() == odfOk ? t.GetStructOfName(name) : nullptr)
        write(*item);
}

}  // namespace

QByteArray TODFFile::GetFs(QStringView n) const
{
    return ReadBy(*this, n, QByteArray(), [](auto& f) { return f.Fs(); });
}
void TODFFile::SetFs(QStringView n, QByteArrayView v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFs(v); });
}
QString TODFFile::GetFu(QStringView n) const
{
    return ReadBy(*this, n, QString(), [](auto& f) { return f.Fu(); });
}
void TODFFile::SetFu(QStringView n, QStringView v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFu(v); });
}
uint8_t TODFFile::GetFc(QStringView n) const
{
    return ReadBy(*this, n, uint8_t(0), [](auto& f) { return f.Fc(); });
}
void TODFFile::SetFc(QStringView n, uint8_t v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFc(v); });
}
uint8_t TODFFile::GetFb(QStringView n) const
{
    return ReadBy(*this, n, uint8_t(0), [](auto& f) { return f.Fb(); });
}
void TODFFile::SetFb(QStringView n, uint8_t v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFb(v); });
}
uint16_t TODFFile::GetFw(QStringView n) const
{
    return ReadBy(*this, n, uint16_t(0), [](auto& f) { return f.Fw(); });
}
void TODFFile::SetFw(QStringView n, uint16_t v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFw(v); });
}
int16_t TODFFile::GetFi(QStringView n) const
{
    return ReadBy(*this, n, int16_t(0), [](auto& f) { return f.Fi(); });
}
void TODFFile::SetFi(QStringView n, int16_t v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFi(v); });
}
// A field narrower than four bytes is filled up with zeros, not with its sign: a two-byte field
// holding -1 (FF FF) reads here as 65535, while GetFi gives -1.
int32_t TODFFile::GetFl(QStringView n) const
{
    return ReadBy(*this, n, int32_t(0), [](auto& f) { return f.Fl(); });
}
void TODFFile::SetFl(QStringView n, int32_t v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFl(v); });
}
double TODFFile::GetFr(QStringView n) const
{
    return ReadBy(*this, n, 0.0, [](auto& f) { return f.Fr(); });
}
double TODFFile::GetFe(QStringView n) const
{
    return ReadBy(*this, n, 0.0, [](auto& f) { return f.Fe(); });
}
void TODFFile::SetFe(QStringView n, double v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFe(v); });
}
bool TODFFile::GetFlog(QStringView n) const
{
    return ReadBy(*this, n, false, [](auto& f) { return f.Flog(); });
}
void TODFFile::SetFlog(QStringView n, bool v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFlog(v); });
}
TODFDate TODFFile::GetFd(QStringView n) const
{
    return ReadBy(*this, n, TODFDate(), [](auto& f) { return f.Fd(); });
}
void TODFFile::SetFd(QStringView n, const TODFDate& v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFd(v); });
}
TMemoField TODFFile::GetFm(QStringView n) const
{
    return ReadBy(*this, n, TMemoField(), [](auto& f) { return f.Fm(); });
}
void TODFFile::SetFm(QStringView n, const TMemoField& v)
{
    WriteBy(*this, n, [&](auto& f) { f.SetFm(v); });
}

// The flag starts false and changes only if the lambda runs, so false covers a missing field and
// an unusable table as well as a value too large for the 6-byte real.
bool TODFFile::SetFr(QStringView n, double v)
{
    bool stored = false;
    WriteBy(*this, n, [&](auto& f) { stored = f.SetFr(v); });
    return stored;
}

// The neutral value is an integer 0, which is also what a date field gives, so the result can't
// tell a missing field from a date. A memo field gives an invalid variant instead.
QVariant TODFFile::GetValue(QStringView AName) const
{
    return ReadBy(*this, AName, QVariant(0), [](auto& f) { return f.Value(); });
}

void TODFFile::SetValue(QStringView AName, const QVariant& AValue)
{
    WriteBy(*this, AName, [&](auto& f) { f.SetValue(AValue); });
}

QString TODFFile::GetStringValue(QStringView FieldName) const
{
    return ReadBy(*this, FieldName, QString(), [](auto& f) { return f.GetValueText(); });
}

void TODFFile::SetStringValue(QStringView AName, QStringView Value)
{
    // SetDataString would also write a character field, so the type test here narrows the call to
    // the two string types.
    WriteBy(*this, AName, [&](TStructItem& f) {
        if (f.FieldType() == ftAnsiString || f.FieldType() == ftWideString)
            f.SetDataString(Value);
    });
}

}  // namespace kv
