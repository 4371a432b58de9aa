#pragma once

#include "database/memo/memo_field.h"
#include "database/table/field_bytes.h"
#include "database/table/field_place.h"
#include "database/table/odf_date.h"
#include "database/table/odf_field.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <memory>

namespace kv {

// One field of a table: its descriptor and its bytes inside the table's
// current record. Every typed accessor works inside the field's bytes only:
// a read of a value wider than the field takes the bytes there are (the rest
// as zeros), a write stores what fits. The accessors do not look at the
// field's type; the caller picks the one that matches FieldType().
class TStructItem {
public:
    explicit TStructItem(const TODFField& field);
    // Reads one descriptor and binds the field to a record.
    static std::unique_ptr<TStructItem> Read(TByteReader& in, std::span<uint8_t> record = {});
    // A copy of a field, bound to the same record, taking part in copies.
    static std::unique_ptr<TStructItem> CreateFrom(const TFieldInfo& info);

    void Write(TByteWriter& out) const;
    // Binds the field to a record buffer (its bytes from ofPosition on).
    void SetBuffer(std::span<uint8_t> record);
    // Moves the field inside the record; it is unbound until SetBuffer.
    void SetPosition(uint32_t position);

    // The display text of the value.
    QString GetDataStr() const;
    // The value text that a table's StringValue gives.
    QString GetValueText() const;
    // The value as a number; 0 for text, date, memo and unknown types.
    double GetDataValue() const;
    // Writes text into an 8-bit, character or UTF-16 field; other types ignore it.
    void SetDataString(QStringView value);

    const QString& Fieldname() const { return FName; }
    uint8_t FieldType() const { return FInfo.fiField.ofType; }
    const TFieldInfo& FieldInfo() const { return FInfo; }
    uint16_t FieldSize() const { return FInfo.fiField.ofLength; }
    uint8_t FieldLength() const { return FInfo.fiField.ofLength; }
    bool UsedField() const { return FInfo.fiUsedField; }
    void SetUsedField(bool on) { FInfo.fiUsedField = on; }
    // The field's bytes in the current record (empty while unbound).
    std::span<const uint8_t> Bytes() const { return FInfo.fiBuffer; }
    // Where the field lies in records of a size, as a record scan hands
    // them out.
    TFieldPlace PlaceIn(size_t recordSize) const
    {
        return {FInfo.fiField.ofPosition, FInfo.fiField.ofLength, recordSize};
    }

    uint8_t Fc() const { return Fb(); }
    void SetFc(uint8_t c) { SetFb(c); }
    uint8_t Fb() const { return LoadField<uint8_t>(FInfo.fiBuffer); }
    void SetFb(uint8_t v);
    uint16_t Fw() const { return LoadField<uint16_t>(FInfo.fiBuffer); }
    void SetFw(uint16_t v);
    int16_t Fi() const { return LoadField<int16_t>(FInfo.fiBuffer); }
    void SetFi(int16_t v);
    int32_t Fl() const { return LoadField<int32_t>(FInfo.fiBuffer); }
    void SetFl(int32_t v);
    double Fr() const { return FieldReal(FInfo.fiBuffer); }
    // False, and the field unchanged, for a value too large for the 6-byte real.
    bool SetFr(double v);
    double Fe() const { return LoadField<double>(FInfo.fiBuffer); }
    void SetFe(double v);
    bool Flog() const;
    void SetFlog(bool v);
    TODFDate Fd() const;
    void SetFd(const TODFDate& v);
    TMemoField Fm() const;
    void SetFm(const TMemoField& v);
    // The 8-bit text: the bytes up to the first NUL or the field's end.
    QByteArray Fs() const;
    // The same bytes in the record buffer itself, without a copy: valid until
    // the table moves to another record.
    QByteArrayView FsView() const { return FieldText(FInfo.fiBuffer); }
    // Copies the bytes up to and with the first NUL (one is added when the
    // view has none), never more than the field holds.
    void SetFs(QByteArrayView bytes);
    // The UTF-16 text up to the first NUL or the field's end.
    QString Fu() const;
    // At most FieldLength() / 2 - 1 characters, then a NUL.
    void SetFu(QStringView text);

    // The value as a variant: integers, the reals as double, the logical as
    // bool, a date as 0, both texts as QString; a memo gives an invalid
    // variant (memos are reached through Fm and the table's memo calls).
    QVariant Value() const;
    // Converts to the field's type; dates and memos ignore it.
    void SetValue(const QVariant& value);

private:
    TFieldInfo FInfo;
    QString FName;
};

}  // namespace kv
