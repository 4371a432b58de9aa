/*
 * Binds a complex model to a scene object: the model reports hot regions, drags and answer fields
 * through callbacks, and the object responds by running a script or by creating, hiding or
 * removing scene objects. Those callbacks capture this object, so Create and CopyFrom install them
 * after the base class has set up the model, and the destructor takes them off again. The text
 * field and the dragger belong to the scene, hence each use first asks the link whether its object
 * still exists. Pointer events go to the base class first, then to the model in object
 * coordinates.
 */
#include "exercises/objects/complex/dg_obj_custom_complex.h"

#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/objects/arranger/drag_picture.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/complex/field_text_control.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "graphics/text/number_text.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"
#include "script/interpreter/event_variables.h"

namespace kv {

namespace {

constexpr int32_t WheelStep = 12;

}  // namespace

// Create is not called here, so an object built this way may have no model yet; the destructor and
// ChangeVisible ask HasModel for that reason.
TDGObjCustomComplex::TDGObjCustomComplex(TBlankObject blank) : TDGObjExercise(blank) {}

TDGObjCustomComplex::~TDGObjCustomComplex()
{
    // The model outlives this part of the object; none of its events may
    // come back here while it goes. A blank object never read has none.
    if (HasModel()) {
        TExerComplexModel& m = Complex();
        m.OnHottrack = nullptr;
        m.OnCreateDragger = nullptr;
        m.OnHideDragger = nullptr;
        m.Children().OnCreateControl = nullptr;
        m.Children().OnDeleteControl = nullptr;
        // Each field may hold a plain pointer to FFieldControl, which goes with this part of the
        // object. The pointers are cleared directly, since OnDeleteControl is already empty and
        // DeleteControlHandler would not run.
        for (int i = 0; i < m.Children().Count(); ++i)
            m.Children().Items(i)->SetControl(nullptr);
    }
    // The field's key handler captures this object, so it is dropped before the scene is asked to
    // delete the field. A field without a parent is only disconnected.
    if (TDGObjTextfield* field = FTextField.Get()) {
        field->OnKeyPressed = nullptr;
        if (TDGSceneServices* scene = field->Parent())
            scene->DeleteThis(field);
    }
    if (TDragPicture* dragger = FDragger.Get()) {
        dragger->OnMoved = nullptr;
        if (TDGSceneServices* scene = dragger->Parent())
            scene->DeleteThis(dragger);
    }
}

TExerComplexModel& TDGObjCustomComplex::Complex() const
{
    // The cast is unchecked: a derived class that overrides CreateModel must still return a
    // TExerComplexModel or a type derived from it.
    return static_cast<TExerComplexModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjCustomComplex::CreateModel()
{
    return std::make_unique<TExerComplexModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjCustomComplex::Create()
{
    FCheckMode = 0;
    FTextField = nullptr;
    FFieldControl.reset();
    FDragger = nullptr;
    FDataHandle = 0;
    TDGObjExercise::Create();
    // Has to follow the base call, because it reaches for the model at once.
    InstallModelHandlers();
    // Names the user script, the one HottrackHandler fetches with Macro(msUser).
    macroUserName = QStringLiteral("OnHotrack");
}

void TDGObjCustomComplex::CopyFrom(const TDGObjBase& source)
{
    // The copy makes a new model, whose boxes are those of mode 0, before
    // it takes the source's mode.
    FCheckMode = 0;
    TDGObjExercise::CopyFrom(source);
    // The source's text field, dragger and data handle are not shared with the copy. With the
    // handle at 0, DataHandle registers the copy's own data when first asked.
    FTextField = nullptr;
    FFieldControl.reset();
    FDragger = nullptr;
    FDataHandle = 0;
    InstallModelHandlers();
    macroUserName = QStringLiteral("OnHotrack");
    TakeScenePictures();
}

void TDGObjCustomComplex::InstallModelHandlers()
{
    FModelWired = true;
    TExerComplexModel& m = Complex();
    m.OnHottrack = [this](TExerComplexModel&, const QRect& region, const QString& id) {
        HottrackHandler(region, id);
    };
    m.OnCreateDragger = [this](TExerciseArrangerModel&, float dx, float dy, const QImage& picture) {
        CreateDragger(dx, dy, picture);
    };
    m.OnHideDragger = [this](TExerciseArrangerModel&) {
        // Hidden and not deleted: FDragger goes on pointing to the picture, and CreateDragger
        // hands that link to ShowFor at the next drag.
        if (TDragPicture* dragger = FDragger.Get())
            dragger->ChangeVisible(false);
    };
    m.Children().OnCreateControl = [this](TExerciseEditList&, TExerciseCommonEdit& field) {
        CreateControlHandler(field);
    };
    m.Children().OnDeleteControl = [this](TExerciseEditList&, TExerciseCommonEdit& field) {
        DeleteControlHandler(field);
    };
}

void TDGObjCustomComplex::SetCheckMode(uint8_t value)
{
    if (value == FCheckMode)
        return;
    FCheckMode = value;
    // Options is replaced as a whole, so flags set earlier are lost. A value other than 1 or 2
    // gets the normal boxes but is kept as given: 7 sets dmNormalCheck with dmHighlight and still
    // reads back as 7.
    switch (value) {
    case 1: Complex().Options = dmOptionCheck | dmHighlight; break;
    case 2: Complex().Options = dmThreeState | dmHighlight; break;
    default: Complex().Options = dmNormalCheck | dmHighlight; break;
    }
}

void TDGObjCustomComplex::BeforePlay()
{
    TDGObjExercise::BeforePlay();
    TakeScenePictures();
}

void TDGObjCustomComplex::TakeScenePictures()
{
    // Without a scene the model keeps the pictures it has; BeforePlay asks again.
    if (const TDGScene* scene = OwnScene()) {
        Complex().SetBitmapCheck(scene->BitmapCheck);
        Complex().SetBitmapQA(scene->BitmapQA);
        Complex().SetBitmapConnect(scene->BitmapConnect);
    }
}

void TDGObjCustomComplex::RefreshContent()
{
    TDGObjExercise::RefreshContent();
    // Comes after the base refresh, so that the placeholder lies over what that has drawn.
    if (ShowsPlaceholder())
        DrawPlaceholder(PlaceholderText());
}

bool TDGObjCustomComplex::ShowsPlaceholder() const
{
    return !FParent || FParent->Designing();
}

// --- the property text ---

void TDGObjCustomComplex::KindProps(TPropTextIo& io)
{
    TDGObjExercise::KindProps(io);
    // The three text colours are set together.
    TExerComplexModel& m = Complex();
    // Each setter passes the other two colours as the model holds them at that moment, so reading
    // one property leaves its neighbours as they were, in whatever order they come.
    io.Accessed(
        {u"NormalColor", pnNormalColor}, [&m] { return m.NormalColor(); },
        [&m](TColor value) { m.SetTextColors(value, m.AnswerColor(), m.WrongColor()); }, &TPropTextIo::Color);
    io.Accessed(
        {u"AnswerColor", pnAnswerColor}, [&m] { return m.AnswerColor(); },
        [&m](TColor value) { m.SetTextColors(m.NormalColor(), value, m.WrongColor()); }, &TPropTextIo::Color);
    io.Accessed(
        {u"WrongColor", pnWrongColor}, [&m] { return m.WrongColor(); },
        [&m](TColor value) { m.SetTextColors(m.NormalColor(), m.AnswerColor(), value); }, &TPropTextIo::Color);
    io.Bool({u"DrawDots", pnDrawDots}, m.DrawDots);
    io.Color({u"DotColor", pnDotColor}, m.DotColor);
}

void TDGObjCustomComplex::ItemSettingsProps(TPropTextIo& io)
{
    TExerComplexModel& m = Complex();
    // Goes through SetCheckMode, so that the model's Options change along with the stored mode.
    io.Accessed(
        {u"CheckMode", pnCheckMode}, [this] { return FCheckMode; }, [this](uint8_t value) { SetCheckMode(value); },
        [](TPropTextIo& form, TPropKey key, uint8_t& copy) { form.Byte(key, copy, 0); });
    io.Color({u"HighColor", pnHighlightColor}, m.HighlightColor);
    io.Color({u"ConnectColor", pnConnectColor}, m.ConnectLineColor);
    io.Bool({u"AutoShuffle", pnAutoShuffle}, m.AutoShuffle);
}

// --- property numbers ---

void TDGObjCustomComplex::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Only the vertical origin is settable and the horizontal one becomes 0; GetValue gives the
    // same vertical value back.
    if (number == pnPosition)
        Complex().SetOrigin(QPointF(0, value));
    else
        TDGObjExercise::SetValue(number, value, text, obj);
}

uint8_t TDGObjCustomComplex::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TExerComplexModel& m = Complex();
    switch (number) {
    case pnPosition: value = m.Origin().y(); break;
    case pnCount: value = m.ItemCount(); break;
    default: return TDGObjExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjCustomComplex::OfferKindProps(TDataStringList& list)
{
    TDGObjExercise::OfferKindProps(list);
    for (int number : {pnNormalColor, pnAnswerColor, pnWrongColor, pnDrawDots, pnDotColor})
        AddPropertyName(list, number);
}

bool TDGObjCustomComplex::SetItemSetting(uint16_t number, double value, const QString& text)
{
    TExerComplexModel& m = Complex();
    switch (number) {
    // The number carries a data handle, rounded to a whole one. A handle that finds no data, or
    // empty data, leaves the exercise as it is.
    case pnData: LoadDataHandle(RoundHalfEven(value)); break;
    case pnSelData: m.SetSelText(text); break;
    case pnEnableTracking: m.EnableTracking = value != 0; break;
    // False tells the caller that the number is not an item setting and nothing was changed.
    default: return false;
    }
    return true;
}

bool TDGObjCustomComplex::GetItemSetting(uint16_t number, double& value, QString& text, uint8_t& kind)
{
    const TExerComplexModel& m = Complex();
    // Preset for the numeric cases, and only the text case changes it. It is written even when the
    // result is false, so a caller should use it only after true.
    kind = vkNumber;
    switch (number) {
    // More than a plain read: collecting the data ends typing in the current field, and a new
    // handle is registered when the data differs from what the old one holds.
    case pnData: value = DataHandle(); break;
    case pnSelData:
        text = m.SelText();
        kind = vkText;
        break;
    case pnEnableTracking: value = m.EnableTracking ? 1 : 0; break;
    default: return false;
    }
    return true;
}

void TDGObjCustomComplex::ChangeVisible(bool value)
{
    // A field over a hidden exercise would stay drawn over whatever the
    // scene shows there next, and keep the keys.
    if (!value && HasModel())
        Complex().Children().DestroyCurrentControl();
    TDGObjExercise::ChangeVisible(value);
}

// --- the pointer ---

bool TDGObjCustomComplex::ModelMouseDown(float x, float y)
{
    const bool taken = Complex().MouseDown({}, x, y);
    // A press the model uses does not pan.
    if (taken)
        FLeftDown = false;
    return taken;
}

bool TDGObjCustomComplex::ModelMouseMove(float x, float y)
{
    const uint8_t hot = Complex().MouseMove({}, x, y);
    // Codes 1 to 3 from the model count as taken; 0 or 4 would not.
    return hot >= 1 && hot <= 3;
}

bool TDGObjCustomComplex::ModelMouseUp(float x, float y)
{
    return Complex().MouseUp({}, x, y);
}

bool TDGObjCustomComplex::MouseDown(float x, float y)
{
    // The base goes first because ModelMouseDown may clear FLeftDown to stop panning, and base
    // handling run afterwards could undo that. The model sees only presses the base has taken, and
    // its own answer does not alter the result.
    const bool taken = TDGObjExercise::MouseDown(x, y);
    if (taken) {
        const QPointF p = AbsolutePoint(x, y);
        ModelMouseDown(float(p.x()), float(p.y()));
    }
    return taken;
}

bool TDGObjCustomComplex::MouseMove(float x, float y)
{
    const bool taken = TDGObjExercise::MouseMove(x, y);
    const QPointF p = AbsolutePoint(x, y);
    // Outside the object the model hears nothing of the move and the base's answer stands; inside,
    // the model's answer replaces it.
    if (p.x() < 0 || p.y() < 0 || p.x() >= FWidth || p.y() >= FHeight)
        return taken;
    return ModelMouseMove(float(p.x()), float(p.y()));
}

bool TDGObjCustomComplex::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    const bool taken = TDGObjExercise::MouseUp(x, y, gesture);
    const QPointF p = AbsolutePoint(x, y);
    // No bounds test here, unlike in MouseMove, so that a drag let go outside the object still
    // reaches the model. Its answer is not used.
    ModelMouseUp(float(p.x()), float(p.y()));
    return taken;
}

void TDGObjCustomComplex::Tapped(QPointF p)
{
    Complex().DoTapped({}, float(p.x()), float(p.y()));
}

bool TDGObjCustomComplex::MouseWheel(int32_t delta, float x, float y)
{
    // Only the sign of delta counts: 120 moves by -12, and -120 or 0 by 12.
    return WheelScroll(x, y, delta > 0 ? -WheelStep : WheelStep);
}

void TDGObjCustomComplex::VScroll(float dy)
{
    Complex().ChangeOrigin(RoundHalfEven(dy));
}

// --- hot regions ---

void TDGObjCustomComplex::TakeHolderHighlight(const TExerciseHolderLook& look)
{
    TExerComplexModel& m = Complex();
    // Replaces all of Options, so box styles set by SetCheckMode give way to highlighting alone or
    // to nothing.
    m.Options = look.OptionBit(hoHighlight) ? dmHighlight : 0;
    // A colour that tests as zero counts as none given, and the model's own stays.
    if (const TColor color = look.OptionColor())
        m.HighlightColor = color;
}

void TDGObjCustomComplex::RelayHotTrack(const TExerciseHolderLook& look)
{
    // Copies just the HotTracked callback, so the handler does not depend on the look outliving
    // this call. An empty callback is passed over.
    OnHottrack = [tracked = look.HotTracked](TDGObjCustomComplex&, const QRect&, const QString& id) {
        if (tracked)
            tracked(id);
    };
}

void TDGObjCustomComplex::HottrackHandler(const QRect& region, const QString& id)
{
    // The event values live in the parent, so without one the script is not run. They are filled
    // in before Execute because the script reads them: an id of "12" gives the text "12" and
    // Value1 12.
    if (TMacroList* script = Macro(msUser); script && FParent) {
        TSceneEventValues& event = FParent->EventValues();
        event.String = id;
        event.Value1 = StrValueToInt(id);
        event.Value2 = 0;
        // The built-in variables $DataID and $DataText of a hot region's script.
        script->Execute(this, msData);
    }
    // Runs after the script, and also when there is no script or no parent.
    if (OnHottrack)
        OnHottrack(*this, region, id);
}

}  // namespace kv
