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
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    QString PropsToText() override;
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

protected:
    using TDGObjExercise::TDGObjExercise;

    // The kind's keys after "Text", in their stored order. Settings the
    // model keeps go through locals: what a line leaves in one is handed
    // back to the model's setter, and an unchanged value changes nothing.
    virtual void KindPropText(TPropTextIo& io) = 0;
    // After a line of the kind's own was read.
    virtual void KindLineRead(QStringView) {}
    virtual void ModelSetDataText(const QString& text) = 0;
    // The kind's settings of another of its kind, through its keys.
    void CopyKindSettings(const TDGObjBase& source);

    QString FOrgText;
};

}  // namespace kv
