/*
 * Puts a checker model into the scene as an object and passes settings, statements, taps, moves
 * and wheel turns on to it, after or around the base class's own handling. The three-state switch
 * is kept here while the model knows only a number of statuses, so Create and CopyFrom clear the
 * switch before the base class does its part, and SetThreeStates carries a change down. The
 * scene's check picture is handed to the model both before play and at each refresh.
 */
#include "exercises/objects/checker/dg_obj_checker.h"

#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/base/shared_model_props.h"
#include "graphics/text/number_text.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

constexpr int32_t WheelStep = 16;

}  // namespace

TDGObjChecker::TDGObjChecker() : TDGObjTextExercise(BlankObject)
{
    TDGObjChecker::Create();
}

TExerciseCheckerModel& TDGObjChecker::Checker() const
{
    // The cast is unchecked and holds because CreateModel builds a TExerciseCheckerModel; the two
    // must change together.
    return static_cast<TExerciseCheckerModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjChecker::CreateModel()
{
    return std::make_unique<TExerciseCheckerModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjChecker::Create()
{
    FThreeStates = false;
    TDGObjTextExercise::Create();
    // Set after the base call, so that Kind is the value left standing whatever the base wrote.
    FStyle = Kind;
}

void TDGObjChecker::TextKindProps(TPropTextIo& io)
{
    TExerciseCheckerModel& m = Checker();
    NumberAndLineColorProps(io, m);
    ShowLinesAndHighlightProps(io, m);
    ItemDistanceProp(io, m);
    io.Accessed(
        {u"BoxSize", pnBoxSize}, [&m] { return m.BoxSize(); }, [&m](int32_t value) { m.SetBoxSize(value); },
        WholeNumberForm<0>);
    // Written through SetThreeStates and not straight to the field, so that the model's status
    // count follows the property.
    io.Accessed(
        {u"ThreeStates", pnThreeStates}, [this] { return FThreeStates; },
        [this](bool value) { SetThreeStates(value); }, &TPropTextIo::Bool);
}

void TDGObjChecker::OfferTextKindProps(TDataStringList& list)
{
    TDGObjTextExercise::OfferTextKindProps(list);
    AddPropertyName(list, pnNewItem);
}

void TDGObjChecker::CopyFrom(const TDGObjBase& source)
{
    // The new model of the base copy counts two states; the switch starts
    // off to match, whatever the copy then sets.
    FThreeStates = false;
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
}

void TDGObjChecker::ModelSetDataText(const QString& text)
{
    Checker().SetDataText(text);
}

void TDGObjChecker::SetThreeStates(bool value)
{
    if (value == FThreeStates)
        return;
    FThreeStates = value;
    Checker().SetStatusNumber(value ? 3 : 2);
}

void TDGObjChecker::AddNewItem(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    // Only the first backslash divides the text: "2\Cats bark" has it at index 1, so the answer is
    // 2 and the line is "Cats bark".
    const qsizetype slash = text.indexOf(u'\\');
    const uint8_t answer = slash < 0 ? 1 : uint8_t(StrValueToInt(text.first(slash), 1));
    TExerciseCheckerModel& m = Checker();
    const int before = m.Count();
    m.AddItem(slash < 0 ? QStringView(text) : QStringView(text).sliced(slash + 1), answer);
    // An unchanged count means the model took no statement, so FOrgText must not grow either.
    // Otherwise the new item stands at index before, and its Sentence, not the raw text, is what
    // gets recorded.
    if (m.Count() == before)
        return;
    // Kept as the line that reads back as the statement added.
    FOrgText += (FOrgText.isEmpty() ? QString() : QStringLiteral("\r\n")) + QString::number(answer) + u'\\' +
        m.GetItem(before)->Sentence;
}

void TDGObjChecker::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    if (number == pnNewItem)
        AddNewItem(text);
    else
        TDGObjTextExercise::SetValue(number, value, text, obj);
}

void TDGObjChecker::BeforePlay()
{
    TDGObjTextExercise::BeforePlay();
    if (TDGScene* scene = OwnScene())
        Checker().SetCheckBitmap(scene->BitmapCheck);
}

void TDGObjChecker::RefreshContent()
{
    // Set ahead of the base refresh, so that the refresh works with the scene's current picture;
    // without a scene the model keeps the one it has.
    if (TDGScene* scene = OwnScene())
        Checker().SetCheckBitmap(scene->BitmapCheck);
    TDGObjTextExercise::RefreshContent();
}

void TDGObjChecker::Tapped(QPointF p)
{
    // The model's press handling is driven by a tap; this class forwards no plain press to it.
    Checker().MouseDown(float(p.x()), float(p.y()));
}

bool TDGObjChecker::MouseMove(float x, float y)
{
    const bool taken = TDGObjTextExercise::MouseMove(x, y);
    const QPointF p = AbsolutePoint(x, y);
    // The area is half open: with FWidth 100, x = 99 is inside and x = 100 is not. Outside it the
    // base's answer stands; inside, only the model's result counts.
    if (p.x() < 0 || p.y() < 0 || p.x() >= FWidth || p.y() >= FHeight)
        return taken;
    return Checker().MouseMove(float(p.x()), float(p.y())) == 1;
}

bool TDGObjChecker::MouseWheel(int32_t delta, float x, float y)
{
    // Only the sign of delta matters: -120 scrolls by 16, and 120 or 0 by -16.
    return WheelScroll(x, y, delta < 0 ? WheelStep : -WheelStep);
}

void TDGObjChecker::TakeHolderLook(const TExerciseHolderLook& look)
{
    // The option word is the number of states a statement cycles through,
    // held to 1 .. 3 by the model.
    Checker().SetStatusNumber(look.Option);
    SetUseDibFont(look.UseDibFont);
    Checker().SetNumberColor(look.NumberColor);
    Checker().SetLineColor(look.LineColor);
    Checker().HighlightColor = look.HighlightColor;
}

}  // namespace kv
