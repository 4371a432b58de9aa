/*
 * Joins the picture matching model to scripts and to a host. The model's two button events are
 * bound to this object by InstallButtonHandlers, and each runs its script first and the host's
 * handler second. Property numbers are offered to the shared item settings before the base class.
 * The handlers live in the model but point back here, so they are installed again after every
 * Create or CopyFrom and taken out by the destructor.
 */
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"

#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

namespace kv {

TDGObjPicMatcher::TDGObjPicMatcher() : TDGObjCustomComplex(BlankObject)
{
    TDGObjPicMatcher::Create();
}

// Leaves the object without its defaults and button handlers, as Create is not called here.
TDGObjPicMatcher::TDGObjPicMatcher(TBlankObject blank) : TDGObjCustomComplex(blank) {}

TDGObjPicMatcher::~TDGObjPicMatcher()
{
    // The model's button events point here; a blank object never read has
    // no model.
    if (HasModel()) {
        PicMatch().OnClick = nullptr;
        PicMatch().OnAttached = nullptr;
    }
}

TExerPicMatchModel& TDGObjPicMatcher::PicMatch() const
{
    // An unchecked cast, valid as long as CreateModel makes this model type.
    return static_cast<TExerPicMatchModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjPicMatcher::CreateModel()
{
    return std::make_unique<TExerPicMatchModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjPicMatcher::Create()
{
    FClickText.clear();
    macroButtonClick.reset();
    macroButtonAttached.reset();
    TDGObjCustomComplex::Create();
    FStyle = Kind;
    FID = -1;
    // Comes after the base Create because PicMatch needs a model to exist.
    InstallButtonHandlers();
}

void TDGObjPicMatcher::CopyFrom(const TDGObjBase& source)
{
    TDGObjCustomComplex::CopyFrom(source);
    FStyle = Kind;
    FID = -1;
    // The last clicked caption belongs to the source's own play and is not taken over.
    FClickText.clear();
    InstallButtonHandlers();
}

void TDGObjPicMatcher::InstallButtonHandlers()
{
    // Both lambdas capture this object's address, so a model must not raise its events after the
    // object is gone. Binding again simply replaces the handlers already there.
    PicMatch().OnClick = [this](TExerPicMatchModel&, const QString& text) { ButtonClicked(text); };
    PicMatch().OnAttached = [this](TExerPicMatchModel&) { ButtonAttached(); };
}

void TDGObjPicMatcher::BeforePlay()
{
    TDGObjCustomComplex::BeforePlay();
    // Without a scene there is no wrong mark to hand over, and the model's bitmap stays as it is.
    if (const TDGScene* scene = OwnScene())
        PicMatch().SetWrongBitmap(scene->BitmapWrong);
}

bool TDGObjPicMatcher::ModelMouseMove(float x, float y)
{
    // Over an answer item or a button, or while one is dragged.
    const uint8_t hot = PicMatch().MouseMove({}, x, y);
    // Other codes, 0 and 3 among them, answer false.
    return hot == 1 || hot == 2 || hot == 4;
}

// --- the buttons' events ---

void TDGObjPicMatcher::ButtonClicked(const QString& caption)
{
    // The caption is the button's, which a script that loads other data
    // frees: the holder is told the copy.
    const QString text = caption;
    // Stored before the script runs, so a script that reads pnClickedText gets the caption of this
    // click and not of the one before.
    FClickText = text;
    if (macroButtonClick) {
        TVariableList vars;
        vars.AddVar(QStringLiteral("$Text"), vkText, 0, text);
        RunCustomScript(*this, macroButtonClick.get(), vars, QStringLiteral("OnButtonClicked"));
    }
    // Tested on its own, so the host hears of the click even when no script is set.
    if (OnButtonClick)
        OnButtonClick(*this, text);
}

void TDGObjPicMatcher::ButtonAttached()
{
    // This script runs without variables, unlike the click script, which gets $Text.
    if (macroButtonAttached)
        macroButtonAttached->Execute(this, msCustom);
    if (OnAttached)
        OnAttached(*this);
}

// --- the property text ---

void TDGObjPicMatcher::KindProps(TPropTextIo& io)
{
    TDGObjCustomComplex::KindProps(io);
    ItemSettingsProps(io);
    // The buttons take the colours and the caption switch from the model's setters.
    TExerPicMatchModel& m = PicMatch();
    io.Accessed(
        {u"ButtonColor", pnButtonColor}, [&m] { return m.ButtonColor(); },
        [&m](TColor value) { m.SetButtonColor(value); }, &TPropTextIo::Color);
    io.Accessed(
        {u"ButtonOutline", pnButtonOutline}, [&m] { return m.ButtonOutline(); },
        [&m](TColor value) { m.SetButtonOutline(value); }, &TPropTextIo::Color);
    io.Accessed(
        {u"ShowText", pnShowText}, [&m] { return m.ShowText(); }, [&m](bool value) { m.SetShowText(value); },
        &TPropTextIo::Bool);
}

// --- property numbers ---

void TDGObjPicMatcher::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The item settings have the first say; the base sees a number only when they decline it.
    if (!SetItemSetting(number, value, text))
        TDGObjCustomComplex::SetValue(number, value, text, obj);
}

uint8_t TDGObjPicMatcher::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (uint8_t kind = 0; GetItemSetting(number, value, text, kind))
        return kind;
    // The clicked caption can be read here but has no matching case in SetValue, where its number
    // goes on to the base.
    if (number != pnClickedText)
        return TDGObjCustomComplex::GetValue(number, value, text, obj);
    text = FClickText;
    return vkText;
}

void TDGObjPicMatcher::OfferKindProps(TDataStringList& list)
{
    TDGObjCustomComplex::OfferKindProps(list);
    for (int number : {pnCheckMode, pnSelData, pnHighlightColor, pnConnectColor, pnAutoShuffle, pnButtonColor,
                       pnButtonOutline, pnShowText, pnClickedText})
        AddPropertyName(list, number);
}

// --- custom scripts ---

void TDGObjPicMatcher::CustomScripts(TCustomScriptSlots& list)
{
    TDGObjCustomComplex::CustomScripts(list);
    // The order of these calls matters: after the base's script these two become numbers 2 and 3,
    // so a new slot belongs at the end.
    list.Add(u"OnButtonClicked", u"OnButtonClicked ($Text)", macroButtonClick);
    list.Add(u"OnButtonAttached", u"OnButtonAttached", macroButtonAttached);
}

void TDGObjPicMatcher::TakeHolderLook(const TExerciseHolderLook& look)
{
    TakeHolderHighlight(look);
    PicMatch().SetShowText(false);
    RelayHotTrack(look);
    // The callback is copied into the lambda, so it stays valid after look is gone. It may be
    // empty, and calling an empty std::function throws, hence the test inside. Any handler set
    // earlier on OnButtonClick is replaced.
    OnButtonClick = [clicked = look.ButtonClicked](TDGObjPicMatcher&, const QString& text) {
        if (clicked)
            clicked(text);
    };
    OnAttached = [attached = look.ButtonAttached](TDGObjPicMatcher&) {
        if (attached)
            attached();
    };
}

}  // namespace kv
