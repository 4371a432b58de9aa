/*
 * Joins the text exercise base to a matcher model: mouse presses, moves and releases pass through
 * the base first and then reach the model in the object's own coordinates. One list of settings,
 * MatcherProps, serves both the property text and the resetting of a clone. A holder may later
 * write its own spacing, colours and options over those settings.
 */
#include "exercises/objects/connector/dg_obj_connector.h"

#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "exercises/objects/base/shared_model_props.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

// Scrolled per wheel event, however large its delta is.
constexpr int32_t WheelStep = 8;
constexpr int32_t DefaultSpacing = 80;
// Between the columns of an exercise an exercise holder made narrow.
constexpr int32_t NarrowSpacing = 45;

}  // namespace

TDGObjConnector::TDGObjConnector() : TDGObjTextExercise(BlankObject)
{
    TDGObjConnector::Create();
}

// The cast is unchecked and relies on CreateModel making a matcher model.
TExerciseMatcherModel& TDGObjConnector::Matcher() const
{
    return static_cast<TExerciseMatcherModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjConnector::CreateModel()
{
    return std::make_unique<TExerciseMatcherModel>(QRectF(0, 0, FWidth, FHeight));
}

void TDGObjConnector::Create()
{
    TDGObjTextExercise::Create();
    FStyle = Kind;
}

void TDGObjConnector::CopyFrom(const TDGObjBase& source)
{
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
    // A clone keeps the settings of its new model, those of a model made
    // now: the source's went over them in the base copy.
    const std::unique_ptr<TExerciseModel> fresh = CreateModel();
    // The copier runs over the same list twice: the first pass collects the fresh model's values,
    // and after Assign the second pass writes them into this object's model.
    TPropTextCopier copier;
    MatcherProps(copier, static_cast<TExerciseMatcherModel&>(*fresh));
    copier.Assign();
    MatcherProps(copier, Matcher());
}

void TDGObjConnector::TextKindProps(TPropTextIo& io)
{
    MatcherProps(io, Matcher());
}

// Static and given its model, so that CopyFrom can run it on a model that no object holds.
// Settings with a setter go through it instead of being written directly.
void TDGObjConnector::MatcherProps(TPropTextIo& io, TExerciseMatcherModel& m)
{
    io.Color({u"HighColor", pnHighlightColor}, m.HighlightColor);
    io.Accessed(
        {u"LineColor", pnLineColor}, [&m] { return m.LineColor(); }, [&m](TColor value) { m.SetLineColor(value); },
        &TPropTextIo::Color);
    io.Bool({u"AutoShuffle", pnAutoShuffle}, m.AutoShuffle);
    io.Accessed(
        {u"Spacing", pnSpacing}, [&m] { return m.BetweenSpace(); },
        [&m](int32_t value) { m.SetBetweenSpace(value); }, WholeNumberForm<DefaultSpacing>);
    io.Accessed(
        {u"FixLeft", pnFixLeft}, [&m] { return m.FixLeftWidth(); },
        [&m](int32_t value) { m.SetFixedLeftWidth(value); }, WholeNumberForm<0>);
    io.Accessed(
        {u"FixRight", pnFixRight}, [&m] { return m.FixRightWidth(); },
        [&m](int32_t value) { m.SetFixedRightWidth(value); }, WholeNumberForm<0>);
}

void TDGObjConnector::ModelSetDataText(const QString& text)
{
    Matcher().SetDataText(text);
}

void TDGObjConnector::RefreshContent()
{
    // The knob picture is handed over before the base refreshes, so that the refresh can use it.
    // Outside a scene the model keeps the picture it has.
    if (TDGScene* scene = OwnScene())
        Matcher().SetButtonBitmap(scene->BitmapConnect);
    TDGObjTextExercise::RefreshContent();
}

bool TDGObjConnector::MouseDown(float x, float y)
{
    const bool taken = TDGObjTextExercise::MouseDown(x, y);
    // Read after the base call, so the model hears of a press only while the base has the left
    // button down. The result stays the base's, whatever the model does with the press.
    if (FLeftDown) {
        const QPointF p = AbsolutePoint(x, y);
        Matcher().MouseDown(float(p.x()), float(p.y()));
    }
    return taken;
}

bool TDGObjConnector::MouseMove(float x, float y)
{
    const bool taken = TDGObjTextExercise::MouseMove(x, y);
    const QPointF p = AbsolutePoint(x, y);
    // The right and bottom edges are outside: at a width of 200, x = 199 reaches the model and x =
    // 200 does not. Inside, the model's answer replaces the base's.
    if (p.x() < 0 || p.y() < 0 || p.x() >= FWidth || p.y() >= FHeight)
        return taken;
    // Over a left knob the object is hot.
    return Matcher().MouseMove(float(p.x()), float(p.y())) == 1;
}

bool TDGObjConnector::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    const bool taken = TDGObjTextExercise::MouseUp(x, y, gesture);
    const QPointF p = AbsolutePoint(x, y);
    // Unlike moves, releases are passed on without a bounds check, so the model also hears of one
    // outside the object.
    Matcher().MouseUp(float(p.x()), float(p.y()));
    return taken;
}

bool TDGObjConnector::MouseWheel(int32_t delta, float x, float y)
{
    // Only the sign of delta counts: -120 and -240 both scroll by 8, and 120 scrolls by -8.
    return WheelScroll(x, y, delta < 0 ? WheelStep : -WheelStep);
}

void TDGObjConnector::TakeHolderLook(const TExerciseHolderLook& look)
{
    TExerciseMatcherModel& m = Matcher();
    // A narrow exercise leaves its columns the room it has.
    m.SetBetweenSpace(FWidth / 4 < 100 ? NarrowSpacing : look.Spacing);
    // The width test above makes any object under 400 wide narrow: 396 / 4 = 99 takes a spacing of
    // 45, while 400 / 4 = 100 takes the holder's.
    m.SetLineColor(look.LineColor);
    m.HighlightColor = look.HighlightColor;
    m.SetOption(uint32_t(look.Option));
    m.AutoShuffle = look.AutoShuffle;
}

}  // namespace kv
