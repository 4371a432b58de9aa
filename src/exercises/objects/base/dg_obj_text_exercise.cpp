#include "exercises/objects/base/dg_obj_text_exercise.h"

#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <typeinfo>

namespace kv {

namespace {

constexpr QChar Esc(27);

}  // namespace

void TDGObjTextExercise::Create()
{
    FOrgText.clear();
    TDGObjExercise::Create();
}

void TDGObjTextExercise::SetDataText(const QString& text)
{
    FOrgText = text;
    ModelSetDataText(text);
}

bool TDGObjTextExercise::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjExercise::ReadFromStream(in, version);
    // The settings are complete only now: the text is laid out once, at
    // the object's size.
    if (!FOrgText.isEmpty()) {
        AfterResize();
        SetDataText(FOrgText);
    }
    return ok;
}

QString TDGObjTextExercise::PropsToText()
{
    QString stored = FOrgText;
    stored.replace(QStringLiteral("\r\n"), QString(Esc));
    TPropTextWriter writer;
    writer.Line(u"Text", stored);
    KindPropText(writer);
    return TDGObjExercise::PropsToText() + writer.Result();
}

void TDGObjTextExercise::SetPropFromText(QStringView key, QStringView value)
{
    if (key == u"Text") {
        FOrgText = value.toString();
        FOrgText.replace(Esc, QStringLiteral("\r\n"));
    } else if (ReadPropLine(key, value, [this](TPropTextIo& io) { KindPropText(io); })) {
        KindLineRead(key);
    } else {
        TDGObjExercise::SetPropFromText(key, value);
    }
}

void TDGObjTextExercise::CopyKindSettings(const TDGObjBase& source)
{
    auto* same = dynamic_cast<TDGObjTextExercise*>(const_cast<TDGObjBase*>(&source));
    if (!same || typeid(*same) != typeid(*this))
        return;
    TPropTextWriter writer;
    same->KindPropText(writer);
    ForEachPropLine(writer.Result(), [this](QStringView key, QStringView value) {
        if (ReadPropLine(key, value, [this](TPropTextIo& io) { KindPropText(io); }))
            KindLineRead(key);
    });
}

void TDGObjTextExercise::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (number == pnDataText)
        SetDataText(text);
    else
        TDGObjExercise::SetValue(number, value, text, obj);
}

uint8_t TDGObjTextExercise::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number != pnDataText)
        return TDGObjExercise::GetValue(number, value, text, obj);
    text = FOrgText;
    return vkText;
}

}  // namespace kv
