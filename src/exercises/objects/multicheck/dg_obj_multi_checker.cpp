/*
 * Connects the multi-check model to the object around it: its creation and copying, its property
 * text, the scene's pictures, taps and the wheel, and the look given by a holder. The check mode
 * is stored twice, as the raw byte in FCheckMode and as the model's Style, and CreateModel and
 * SetCheckMode keep the two in step through StyleOf. Changes to the mode should therefore go
 * through SetCheckMode once a model exists.
 */
#include "exercises/objects/multicheck/dg_obj_multi_checker.h"

#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/base/shared_model_props.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

constexpr int32_t WheelStep = 16;
constexpr float DefaultHeaderSize = 12;

TExerciseMultiCheckStyle StyleOf(uint8_t mode)
{
    // Any byte is accepted: 1 gives mcOptions, and so does 7.
    switch (mode) {
    case 0: return TExerciseMultiCheckStyle::mcChecks;
    case 2: return TExerciseMultiCheckStyle::mcThreeStates;
    default: return TExerciseMultiCheckStyle::mcOptions;
    }
}

}  // namespace

TDGObjMultiChecker::TDGObjMultiChecker() : TDGObjTextExercise(BlankObject)
{
    TDGObjMultiChecker::Create();
}

TExerMultiCheckModel& TDGObjMultiChecker::MultiCheck() const
{
    // The cast is unchecked and holds because CreateModel makes no other model type.
    return static_cast<TExerMultiCheckModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjMultiChecker::CreateModel()
{
    auto model = std::make_unique<TExerMultiCheckModel>(QRectF(0, 0, FWidth, FHeight));
    // The style is taken from FCheckMode at this moment, so the field must have its value before
    // the model is made.
    model->Style = StyleOf(FCheckMode);
    return model;
}

void TDGObjMultiChecker::Create()
{
    // Set ahead of the base call, so that a model created there starts with the style for mode 1,
    // mcOptions.
    FCheckMode = 1;
    TDGObjTextExercise::Create();
    // Written after the base call, so that this object's own kind is the value that stays.
    FStyle = Kind;
}

void TDGObjMultiChecker::SetCheckMode(uint8_t value)
{
    // An unchanged mode returns early and spares the refresh of the content.
    if (value == FCheckMode)
        return;
    // The raw byte is stored, so a mode of 7 reads back as 7 while the model works as mcOptions.
    FCheckMode = value;
    MultiCheck().Style = StyleOf(value);
    RefreshContent();
}

void TDGObjMultiChecker::TextKindProps(TPropTextIo& io)
{
    TExerMultiCheckModel& m = MultiCheck();
    // The header font's parts are set together.
    const auto setFont = [&m](const auto& change) {
        // The font is copied, changed in one part and handed back whole, so setting the size
        // leaves family and style as they were. The model sees the change only through
        // SetHeaderFont.
        TCanvasFont font = m.HeaderFont();
        change(font);
        m.SetHeaderFont(font);
    };
    io.Accessed(
        {u"CheckMode", pnCheckMode}, [this] { return FCheckMode; }, [this](uint8_t value) { SetCheckMode(value); },
        [](TPropTextIo& form, TPropKey key, uint8_t& copy) { form.Byte(key, copy, 0); });
    ItemDistanceProp(io, m);
    NumberAndLineColorProps(io, m);
    ShowLinesAndHighlightProps(io, m);
    io.Accessed(
        {u"HFont", pnHeaderFontname}, [&m] { return m.HeaderFont().Family; },
        [&setFont](const QString& value) { setFont([&value](TCanvasFont& font) { font.Family = value; }); },
        &TPropTextIo::Text);
    io.Accessed(
        {u"HFontsize", pnHeaderFontSize}, [&m] { return m.HeaderFont().Size; },
        [&setFont](float value) { setFont([value](TCanvasFont& font) { font.Size = value; }); },
        [](TPropTextIo& form, TPropKey key, float& copy) { form.Float(key, copy, DefaultHeaderSize); });
    io.Accessed(
        {u"HFontBold", pnHeaderFontBold}, [&m] { return m.HeaderFont().Style.testFlag(fsBold); },
        [&setFont](bool value) {
            // The whole style set is replaced: turning bold on or off also clears any other style
            // flag the header font had.
            setFont([value](TCanvasFont& font) { font.Style = value ? TFontStyles(fsBold) : TFontStyles(); });
        },
        &TPropTextIo::Bool);
    io.Accessed(
        {u"HeaderColor", pnHeaderColor}, [&m] { return m.HeaderColor(); },
        [&m](TColor value) { m.SetHeaderColor(value); }, &TPropTextIo::Color);
    io.Accessed(
        {u"HTextColor", pnHeaderTextColor}, [&m] { return m.HeaderTextColor(); },
        [&m](TColor value) { m.SetHeaderTextColor(value); }, &TPropTextIo::Color);
}

void TDGObjMultiChecker::OfferTextKindProps(TDataStringList& list)
{
    for (int number : {pnCheckMode, pnNumberColor, pnLineColor, pnShowLines, pnHighlightColor, pnSpacing,
                       pnHeaderFontname, pnHeaderFontSize, pnHeaderFontBold, pnHeaderColor, pnHeaderTextColor})
        AddPropertyName(list, number);
}

void TDGObjMultiChecker::CopyFrom(const TDGObjBase& source)
{
    // The new model is made in the base copy; it must take the mode that
    // the clone starts with, whatever it copies after.
    FCheckMode = 1;
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
}

void TDGObjMultiChecker::ModelSetDataText(const QString& text)
{
    MultiCheck().SetDataText(text);
}

void TDGObjMultiChecker::SetScenePictures()
{
    // Without a scene the model keeps the pictures it already has.
    if (TDGScene* scene = OwnScene()) {
        MultiCheck().SetBitmapCheck(scene->BitmapCheck);
        MultiCheck().SetBitmapQA(scene->BitmapQA);
    }
}

void TDGObjMultiChecker::BeforePlay()
{
    TDGObjTextExercise::BeforePlay();
    SetScenePictures();
}

void TDGObjMultiChecker::RefreshContent()
{
    // The pictures are handed over before the base refresh, so that content built there can
    // already use them.
    SetScenePictures();
    TDGObjTextExercise::RefreshContent();
}

void TDGObjMultiChecker::Tapped(QPointF p)
{
    MultiCheck().MouseDown(float(p.x()), float(p.y()));
}

bool TDGObjMultiChecker::MouseWheel(int32_t delta, float x, float y)
{
    // A negative delta scrolls by +16, any other by -16; the size of delta is ignored.
    return WheelScroll(x, y, delta < 0 ? WheelStep : -WheelStep);
}

// Copies the holder's colours and header font into the model, then chooses the mode from the
// option word. The word leads to mode 1 or 0 and never to 2: an option of 0 gives mcOptions, an
// option of 5 gives mcChecks. The mode comes last, so the refresh that a changed mode causes
// already sees the new look.
void TDGObjMultiChecker::TakeHolderLook(const TExerciseHolderLook& look)
{
    TExerMultiCheckModel& m = MultiCheck();
    m.SetNumberColor(look.NumberColor);
    m.SetLineColor(look.LineColor);
    m.HighlightColor = look.HighlightColor;
    TCanvasFont font = m.HeaderFont();
    font.Family = look.HeaderFontName;
    font.Size = look.HeaderFontSize;
    font.Style = look.HeaderFontBold ? TFontStyles(fsBold) : TFontStyles();
    m.SetHeaderFont(font);
    m.SetHeaderColor(look.HeaderColor);
    m.SetHeaderTextColor(look.HeaderTextColor);
    // An option word of 0 asks for one mark per statement.
    SetCheckMode(look.Option == 0 ? 1 : 0);
}

}  // namespace kv
