#include "exercises/objects/filling/dg_obj_filling.h"

#include "exercises/models/filling/exer_filling_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/base/record_line_breaks.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <utility>

namespace kv {

namespace {

}  // namespace

TDGObjFilling::TDGObjFilling() : TDGObjCustomComplex(BlankObject)
{
    // The qualified name fixes the call to this class's Create. CreateBlank uses the other
    // constructor and skips this step.
    TDGObjFilling::Create();
}

TExerFillingModel& TDGObjFilling::Filling() const
{
    return static_cast<TExerFillingModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjFilling::CreateModel()
{
    return std::make_unique<TExerFillingModel>(QRectF(0, 0, FWidth, FHeight));
}

bool TDGObjFilling::ShowsPlaceholder() const
{
    // Looks at the model's text only, so a text still parked in FOrgText counts as none.
    return Filling().Text().isEmpty();
}

void TDGObjFilling::Create()
{
    FOrgText.clear();
    TDGObjCustomComplex::Create();
    // Set after the base call, so that this kind number is the one that stays.
    FStyle = Kind;
}

void TDGObjFilling::CopyFrom(const TDGObjBase& source)
{
    TDGObjCustomComplex::CopyFrom(source);
    FStyle = Kind;
    // The settings' copy carried the text along: it stays with the source.
    FOrgText.clear();
}

void TDGObjFilling::SetDataText(const QString& text)
{
    Filling().SetDataText(text);
    RefreshContent();
}

void TDGObjFilling::ApplyPendingText()
{
    if (FOrgText.isEmpty())
        return;
    // FOrgText is emptied before the text is handed over, so a later call returns early and does
    // not rebuild the blanks, and PropsToText goes back to reading the model.
    const QString text = std::exchange(FOrgText, QString());
    SetDataText(text);
}

bool TDGObjFilling::ReadFromStream(TByteReader& in, int32_t version)
{
    // The result is only passed on: a text that was read reaches the model even when the base
    // reports a failure.
    const bool ok = TDGObjCustomComplex::ReadFromStream(in, version);
    // The settings are complete only now: the text is laid out once, at
    // the object's size.
    if (!FOrgText.isEmpty()) {
        AfterResize();
        ApplyPendingText();
    }
    return ok;
}

void TDGObjFilling::BeforePlay()
{
    TDGObjCustomComplex::BeforePlay();
    ApplyPendingText();
}

// The option is compared as unsigned, so one test rejects negative and large values alike: 3
// becomes style 3, while -1 turns into 4294967295 and 256 is over 255, and both leave the style as
// it was.
void TDGObjFilling::TakeHolderLook(const TExerciseHolderLook& look)
{
    TExerFillingModel& m = Filling();
    m.SetTextColors(look.NormalColor, look.AnswerColor, look.WrongColor);
    m.LabelColor = look.NumberColor;
    m.TitleColor = look.TitleColor;
    m.BoldColor = look.ExplainColor;
    m.DotColor = look.DotColor;
    // The style is only stored: the blanks take it when the text is read,
    // and the holder hands the text over after this, with updates on.
    if (uint32_t(look.Option) <= 0xFF)
        m.SetExerciseStyle(uint8_t(look.Option));
}

// --- the property text ---

void TDGObjFilling::KindProps(TPropTextIo& io)
{
    TDGObjCustomComplex::KindProps(io);
    TExerFillingModel& m = Filling();
    io.Accessed(
        {u"ExerStyle", pnExerciseStyle}, [&m] { return uint8_t(m.FillingStyle()); },
        [&m](uint8_t value) { m.SetExerciseStyle(value); },
        [](TPropTextIo& form, TPropKey key, uint8_t& copy) { form.Byte(key, copy, 0); });
    // A text still waiting for the model is the one the record holds; the
    // model's text is joined only when the line is written.
    io.Textual(
        u"Text", FOrgText,
        [&m](const QString& waiting) { return LineBreaksToRecord(waiting.isEmpty() ? m.Text() : waiting); },
        [](QStringView value, QString& text) { text = LineBreaksFromRecord(value); });
    io.Int({u"MinHeight", pnMinimumHeight}, m.MinimumLineHeight, 0);
    io.Color({u"LabelColor", pnLabelColor}, m.LabelColor);
    io.Color({u"TitleColor", pnTitleColor}, m.TitleColor);
    io.Color({u"ExplainColor", pnExplainColor}, m.BoldColor);
}

// --- property numbers ---

void TDGObjFilling::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (number == pnDataText)
        SetDataText(text);
    else
        TDGObjCustomComplex::SetValue(number, value, text, obj);
}

uint8_t TDGObjFilling::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number != pnDataText)
        return TDGObjCustomComplex::GetValue(number, value, text, obj);
    text = Filling().Text();
    return vkText;
}

void TDGObjFilling::OfferKindProps(TDataStringList& list)
{
    TDGObjCustomComplex::OfferKindProps(list);
    for (int number : {pnDataText, pnMinimumHeight, pnExerciseStyle, pnLabelColor, pnTitleColor, pnExplainColor})
        AddPropertyName(list, number);
}

}  // namespace kv
