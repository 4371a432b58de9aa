/*
 * Shows a multiple-choice model as a scene object: presses go to the model, the wheel and the keys
 * move its origin, and property numbers read or change its state. Whatever is not handled here
 * falls through to the text exercise base class. A copy takes its settings from the base class
 * first and then loads the source's data text anew, so marks are not carried over by this class.
 * The scene's tick picture is passed to the model before play and at each refresh.
 */
#include "exercises/objects/choice/dg_obj_exer_qa.h"

#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/base/shared_model_props.h"
#include "scene/keys/key_map.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

constexpr int32_t WheelStep = 12;
constexpr int32_t LineStep = 8;
// The shift state's Shift and Ctrl (Command) bits.
constexpr int32_t ShiftOrCtrl = 1 | 4;

}  // namespace

TDGObjExerQA::TDGObjExerQA() : TDGObjTextExercise(BlankObject)
{
    TDGObjExerQA::Create();
}

TQAExerciseModel& TDGObjExerQA::QA() const
{
    // The cast is unchecked and relies on CreateModel building this very model type.
    return static_cast<TQAExerciseModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjExerQA::CreateModel()
{
    auto model = std::make_unique<TQAExerciseModel>(QRectF(0, 0, FWidth, FHeight));
    // Answers of an object always stand in one column.
    model->AutoColumns = false;
    return model;
}

void TDGObjExerQA::Create()
{
    TDGObjTextExercise::Create();
    FStyle = Kind;
}

void TDGObjExerQA::TextKindProps(TPropTextIo& io)
{
    TQAExerciseModel& m = QA();
    io.Accessed(
        {u"Indent", pnIndent}, [&m] { return m.Indent(); }, [&m](int32_t value) { m.SetIndent(value); },
        WholeNumberForm<0>);
    io.Accessed(
        {u"UseFmtText", pnUseFormatText}, [&m] { return m.UseFormatText(); },
        [&m](bool value) { m.SetUseFormatText(value); }, &TPropTextIo::Bool);
    io.Accessed(
        {u"NumWidth", pnNumberWidth}, [&m] { return m.NumberWidth(); },
        [&m](int32_t value) { m.SetNumberWidth(value); }, WholeNumberForm<0>);
    NumberAndLineColorProps(io, m);
    io.Accessed(
        {u"StartNumber", pnStartNumber}, [&m] { return m.StartNumber(); },
        [&m](int32_t value) { m.SetStartNumber(value); }, WholeNumberForm<0>);
    io.Accessed(
        {u"ShowNumber", pnShowNumber}, [&m] { return m.AlwaysShowNumber(); },
        [&m](bool value) { m.SetAlwaysShowNumber(value); }, &TPropTextIo::Bool);
}

void TDGObjExerQA::CopyFrom(const TDGObjBase& source)
{
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
    // A source of another kind gives a null cast and hands over no text; an empty text is not
    // loaded either.
    if (const auto* qa = dynamic_cast<const TDGObjExerQA*>(&source); qa && !qa->FOrgText.isEmpty()) {
        // Comes before the text, so that the new data meets the object at its copied size.
        AfterResize();
        SetDataText(qa->FOrgText);
    }
}

void TDGObjExerQA::ModelSetDataText(const QString& text)
{
    QA().SetDataText(text);
}

void TDGObjExerQA::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // The value is the vertical origin; the horizontal one goes back to 0 with it.
    if (number == pnPosition)
        QA().SetOrigin(QPointF(0, value));
    else
        TDGObjTextExercise::SetValue(number, value, text, obj);
}

uint8_t TDGObjExerQA::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TQAExerciseModel& m = QA();
    switch (number) {
    case pnCount: value = m.Count(); break;
    case pnChoosen: value = m.Choosen() ? 1 : 0; break;
    // Returns at once with the base's own kind, so the vkNumber below holds only for the two
    // numbers answered here.
    default: return TDGObjTextExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjExerQA::BeforePlay()
{
    TDGObjTextExercise::BeforePlay();
    if (TDGScene* scene = OwnScene())
        QA().SetCheckBitmap(scene->BitmapQA);
}

void TDGObjExerQA::RefreshContent()
{
    if (TDGScene* scene = OwnScene())
        QA().SetCheckBitmap(scene->BitmapQA);
    TDGObjTextExercise::RefreshContent();
}

bool TDGObjExerQA::MouseDown(float x, float y)
{
    const bool taken = TDGObjTextExercise::MouseDown(x, y);
    if (!PtInObject(x, y))
        return taken;
    const QPointF p = AbsolutePoint(x, y);
    // The model's call stands left of the "or" so that it runs even when the base has taken the
    // press; with the operands swapped it would be skipped.
    return QA().MouseDown(float(p.x()), float(p.y())) || taken;
}

bool TDGObjExerQA::MouseWheel(int32_t delta, float x, float y)
{
    // The step ignores the size of delta: 120 gives -12, while -120 or 0 gives 12.
    return WheelScroll(x, y, delta > 0 ? -WheelStep : WheelStep);
}

void TDGObjExerQA::KeyDown(uint16_t key, int32_t shift)
{
    TQAExerciseModel& m = QA();
    // The mask is 5, so a shift state of 4 leaves 4 and skips the scrolling, while 0 or 2 leaves 0
    // and scrolls.
    if ((shift & ShiftOrCtrl) == 0) {
        switch (key) {
        case vkPrior: m.ChangeOrigin(-FHeight); break;
        case vkNext: m.ChangeOrigin(FHeight); break;
        case vkHome: m.SetOrigin(QPointF(0, 0)); break;
        case vkEnd: m.SetOrigin(QPointF(0, MaxScrolling())); break;
        case vkUp: m.ChangeOrigin(-LineStep); break;
        case vkDown: m.ChangeOrigin(LineStep); break;
        default: break;
        }
    }
    // The base class gets the key in either case, also when it has just scrolled the answers.
    TDGObjTextExercise::KeyDown(key, shift);
}

void TDGObjExerQA::TakeHolderLook(const TExerciseHolderLook& look)
{
    QA().SetNumberColor(look.NumberColor);
    QA().SetLineColor(look.LineColor);
    // Formatted text is switched on whatever the look holds; the look supplies only the two
    // colours.
    QA().SetUseFormatText(true);
}

}  // namespace kv
