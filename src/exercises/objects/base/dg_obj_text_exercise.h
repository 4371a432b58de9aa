#pragma once

#include "exercises/objects/base/dg_obj_exercise.h"

#include <QString>

namespace kv {

// An exercise object whose exercise is a data text kept in its record: the
// "Text" line of its property text, line breaks stored as ESC characters,
// applied once the whole record has been read, and the DataText property
// (267) of scripts. The kind's own keys follow the "Text" line.
//
// The scene-object base writes a "Text" line of its own before; stored
// lessons have both, and reading applies them in order to the data text,
// so that the kind's line, the later one, wins.
class TDGObjTextExercise : public TDGObjExercise {
public:
    const QString& DataText() const { return FOrgText; }
    // Kept as given; the model is rebuilt from it and starts again.
    void SetDataText(const QString& text);

    void Create() override;
    // The base copy without the data text: a kind that clones its exercise
    // takes the source's after.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

protected:
    using TDGObjExercise::TDGObjExercise;

    // The exercise's settings, the data text, then the kind's.
    void KindProps(TPropTextIo& io) final;
    // The exercise's numbers, DataText, then the kind's.
    void OfferKindProps(TDataStringList& list) final;
    // The kind's settings after "Text", in their stored order.
    virtual void TextKindProps(TPropTextIo& io) = 0;
    // The kind's numbers: those of TextKindProps in its order, unless the
    // kind offers its own list.
    virtual void OfferTextKindProps(TDataStringList& list);
    virtual void ModelSetDataText(const QString& text) = 0;

    QString FOrgText;
};

}  // namespace kv
