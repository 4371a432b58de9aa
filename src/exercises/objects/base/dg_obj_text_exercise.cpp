#include "exercises/objects/base/dg_obj_text_exercise.h"

#include "exercises/objects/base/record_line_breaks.h"
#include "scene/object/prop_number_io.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

namespace {

}  // namespace

void TDGObjTextExercise::Create()
{
    FOrgText.clear();
    TDGObjExercise::Create();
}

void TDGObjTextExercise::CopyFrom(const TDGObjBase& source)
{
    TDGObjExercise::CopyFrom(source);
    FOrgText.clear();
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

void TDGObjTextExercise::KindProps(TPropTextIo& io)
{
    TDGObjExercise::KindProps(io);
    // Read, the text waits for the end of the record (ReadFromStream); a
    // script's DataText rebuilds the model at once, and reads back as it
    // was given, so it stays by number.
    io.Textual(
        u"Text", FOrgText, [](const QString& text) { return LineBreaksToRecord(text); },
        [](QStringView value, QString& text) { text = LineBreaksFromRecord(value); });
    TextKindProps(io);
}

void TDGObjTextExercise::OfferKindProps(TDataStringList& list)
{
    TDGObjExercise::OfferKindProps(list);
    AddPropertyName(list, pnDataText);
    OfferTextKindProps(list);
}

void TDGObjTextExercise::OfferTextKindProps(TDataStringList& list)
{
    TPropNumberLister lister(list);
    TextKindProps(lister);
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
