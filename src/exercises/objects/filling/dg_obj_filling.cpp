#include "exercises/objects/filling/dg_obj_filling.h"

#include "exercises/models/filling/exer_filling_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <utility>

namespace kv {

namespace {

constexpr QChar Esc(27);

}  // namespace

TDGObjFilling::TDGObjFilling() : TDGObjCustomComplex(BlankObject)
{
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
    return Filling().Text().isEmpty();
}

void TDGObjFilling::Create()
{
    FOrgText.clear();
    TDGObjCustomComplex::Create();
    FStyle = Kind;
}

void TDGObjFilling::CopyFrom(const TDGObjBase& source)
{
    TDGObjCustomComplex::CopyFrom(source);
    FStyle = Kind;
    FOrgText.clear();
    CopyLines(source, [](TDGObjCustomComplex& obj, TPropTextIo& io) {
        if (auto* filling = dynamic_cast<TDGObjFilling*>(&obj))
            filling->SettingsPropText(io);
    });
    if (const auto* other = dynamic_cast<const TDGObjFilling*>(&source))
        Filling().SetExerciseStyle(uint8_t(other->Filling().FillingStyle()));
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
    const QString text = std::exchange(FOrgText, QString());
    SetDataText(text);
}

bool TDGObjFilling::ReadFromStream(TByteReader& in, int32_t version)
{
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

void TDGObjFilling::SettingsPropText(TPropTextIo& io)
{
    TExerFillingModel& m = Filling();
    io.Int(u"MinHeight", m.MinimumLineHeight, 0);
    io.Color(u"LabelColor", m.LabelColor);
    io.Color(u"TitleColor", m.TitleColor);
    io.Color(u"ExplainColor", m.BoldColor);
}

QString TDGObjFilling::PropsToText()
{
    TExerFillingModel& m = Filling();
    TPropTextWriter writer;
    uint8_t style = uint8_t(m.FillingStyle());
    writer.Byte(u"ExerStyle", style, 0);
    // A text still waiting for the model is the one the record keeps.
    QString stored = FOrgText.isEmpty() ? m.Text() : FOrgText;
    stored.replace(QStringLiteral("\r\n"), QString(Esc));
    writer.Line(u"Text", stored);
    SettingsPropText(writer);
    return TDGObjCustomComplex::PropsToText() + writer.Result();
}

void TDGObjFilling::SetPropFromText(QStringView key, QStringView value)
{
    if (key == u"ExerStyle") {
        uint8_t style = 0;
        TPropTextReader(key, value).Byte(u"ExerStyle", style, 0);
        Filling().SetExerciseStyle(style);
    } else if (key == u"Text") {
        FOrgText = value.toString();
        FOrgText.replace(Esc, QStringLiteral("\r\n"));
    } else if (!ReadPropLine(key, value, [this](TPropTextIo& io) { SettingsPropText(io); })) {
        TDGObjCustomComplex::SetPropFromText(key, value);
    }
}

// --- property numbers ---

void TDGObjFilling::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TExerFillingModel& m = Filling();
    switch (number) {
    case pnMinimumHeight: m.MinimumLineHeight = RoundHalfEven(value); break;
    case pnDataText: SetDataText(text); break;
    case pnExerciseStyle: m.SetExerciseStyle(RoundHalfEven<uint8_t>(value)); break;
    case pnLabelColor: m.LabelColor = RoundHalfEven<TColor>(value); break;
    case pnTitleColor: m.TitleColor = RoundHalfEven<TColor>(value); break;
    case pnExplainColor: m.BoldColor = RoundHalfEven<TColor>(value); break;
    default: TDGObjCustomComplex::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjFilling::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TExerFillingModel& m = Filling();
    switch (number) {
    case pnMinimumHeight: value = m.MinimumLineHeight; break;
    case pnDataText: text = m.Text(); return vkText;
    case pnExerciseStyle: value = uint8_t(m.FillingStyle()); break;
    case pnLabelColor: value = m.LabelColor; break;
    case pnTitleColor: value = m.TitleColor; break;
    case pnExplainColor: value = m.BoldColor; break;
    default: return TDGObjCustomComplex::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjFilling::GetPropsToList(TDataStringList& list)
{
    TDGObjCustomComplex::GetPropsToList(list);
    for (int number : {pnDataText, pnMinimumHeight, pnExerciseStyle, pnLabelColor, pnTitleColor, pnExplainColor})
        AddPropertyName(list, number);
}

}  // namespace kv
