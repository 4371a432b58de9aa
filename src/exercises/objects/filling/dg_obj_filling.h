#pragma once

#include "exercises/objects/complex/dg_obj_custom_complex.h"

namespace kv {

class TExerFillingModel;

// The fill-in object: running prose with blanks that the pupil fills in,
// typeset by its model. Unlike the complex kind its data is a text kept in
// the record (the "Text" line, line breaks as ESC characters), handed to
// the model once the whole record is read, or when play starts for a text
// set after that. The style and the other settings reach the model before
// the text, which is built with the style in force. A clone has the
// settings and no text.
class TDGObjFilling : public TDGObjCustomComplex {
public:
    static constexpr uint8_t Kind = 48;

    TDGObjFilling();
    explicit TDGObjFilling(TBlankObject blank) : TDGObjCustomComplex(blank) {}

    TExerFillingModel& Filling() const;
    // The model's blanks are rebuilt from the text, back to doing.
    void SetDataText(const QString& text);

    void Create() override;
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    void BeforePlay() override;
    // The holder's colours, and the option word as the style of the text
    // that the holder hands over next.
    void TakeHolderLook(const TExerciseHolderLook& look) override;

protected:
    // The family's settings, then the style, the text and the look.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    QString PlaceholderText() const override { return QStringLiteral("Filling Exercise"); }
    // Also while the scene plays, as long as there is no text.
    bool ShowsPlaceholder() const override;
    std::unique_ptr<TExerciseModel> CreateModel() override;

private:
    void ApplyPendingText();

    // A text read from the record and not yet given to the model.
    QString FOrgText;
};

}  // namespace kv
