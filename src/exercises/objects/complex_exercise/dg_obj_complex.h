#pragma once

#include "exercises/objects/complex/dg_obj_custom_complex.h"

namespace kv {

// The complex exercise object: a picture with answer items whose data
// (picture and items) is no part of its record; it arrives as a data
// buffer from a data handle (property 115), a file or the holder. Its
// record keeps the tick-box mode, the highlight and line colours and the
// shuffle switch. A clone has the settings and no data.
class TDGObjComplex : public TDGObjCustomComplex {
public:
    static constexpr uint8_t Kind = 47;

    TDGObjComplex();
    explicit TDGObjComplex(TBlankObject blank) : TDGObjCustomComplex(blank) {}

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    // The holder's text colours and shuffle switch; the option word's
    // bold text, tick-box options and colour (its line colour without one).
    void TakeHolderLook(const TExerciseHolderLook& look) override;

protected:
    // The family's settings, then the item settings.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    QString PlaceholderText() const override { return QStringLiteral("Complex Exercise"); }
};

}  // namespace kv
