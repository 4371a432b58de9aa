#include "exercises/objects/connector/dg_obj_connector.h"

#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

constexpr int32_t WheelStep = 8;
constexpr int32_t DefaultSpacing = 80;
// Between the columns of an exercise an exercise holder made narrow.
constexpr int32_t NarrowSpacing = 45;

}  // namespace

TDGObjConnector::TDGObjConnector() : TDGObjTextExercise(BlankObject)
{
    TDGObjConnector::Create();
}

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
    FOrgText.clear();
}

void TDGObjConnector::KindPropText(TPropTextIo& io)
{
    TExerciseMatcherModel& m = Matcher();
    TColor line = m.LineColor();
    int32_t spacing = m.BetweenSpace(), left = m.FixLeftWidth(), right = m.FixRightWidth();
    io.Color(u"HighColor", m.HighlightColor);
    io.Color(u"LineColor", line);
    m.SetLineColor(line);
    io.Bool(u"AutoShuffle", m.AutoShuffle);
    io.Int(u"Spacing", spacing, DefaultSpacing);
    m.SetBetweenSpace(spacing);
    io.Int(u"FixLeft", left, 0);
    m.SetFixedLeftWidth(left);
    io.Int(u"FixRight", right, 0);
    m.SetFixedRightWidth(right);
}

void TDGObjConnector::ModelSetDataText(const QString& text)
{
    Matcher().SetDataText(text);
}

void TDGObjConnector::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TExerciseMatcherModel& m = Matcher();
    switch (number) {
    case pnHighlightColor: m.HighlightColor = RoundHalfEven<TColor>(value); break;
    case pnLineColor: m.SetLineColor(RoundHalfEven<TColor>(value)); break;
    case pnAutoShuffle: m.AutoShuffle = value != 0; break;
    case pnSpacing: m.SetBetweenSpace(RoundHalfEven(value)); break;
    case pnFixLeft: m.SetFixedLeftWidth(RoundHalfEven(value)); break;
    case pnFixRight: m.SetFixedRightWidth(RoundHalfEven(value)); break;
    default: TDGObjTextExercise::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjConnector::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TExerciseMatcherModel& m = Matcher();
    switch (number) {
    case pnHighlightColor: value = m.HighlightColor; break;
    case pnLineColor: value = m.LineColor(); break;
    case pnAutoShuffle: value = m.AutoShuffle ? 1 : 0; break;
    case pnSpacing: value = m.BetweenSpace(); break;
    case pnFixLeft: value = m.FixLeftWidth(); break;
    case pnFixRight: value = m.FixRightWidth(); break;
    default: return TDGObjTextExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjConnector::GetPropsToList(TDataStringList& list)
{
    TDGObjTextExercise::GetPropsToList(list);
    for (int number : {pnDataText, pnHighlightColor, pnLineColor, pnAutoShuffle, pnSpacing, pnFixLeft, pnFixRight})
        AddPropertyName(list, number);
}

void TDGObjConnector::RefreshContent()
{
    if (TDGScene* scene = OwnScene())
        Matcher().SetButtonBitmap(scene->BitmapConnect);
    TDGObjTextExercise::RefreshContent();
}

bool TDGObjConnector::MouseDown(float x, float y)
{
    const bool taken = TDGObjTextExercise::MouseDown(x, y);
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
    if (p.x() < 0 || p.y() < 0 || p.x() >= FWidth || p.y() >= FHeight)
        return taken;
    // Over a left knob the object is hot.
    return Matcher().MouseMove(float(p.x()), float(p.y())) == 1;
}

bool TDGObjConnector::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    const bool taken = TDGObjTextExercise::MouseUp(x, y, gesture);
    const QPointF p = AbsolutePoint(x, y);
    Matcher().MouseUp(float(p.x()), float(p.y()));
    return taken;
}

bool TDGObjConnector::MouseWheel(int32_t delta, float x, float y)
{
    return WheelScroll(x, y, delta < 0 ? WheelStep : -WheelStep);
}

void TDGObjConnector::TakeHolderLook(const TExerciseHolderLook& look)
{
    TExerciseMatcherModel& m = Matcher();
    // A narrow exercise leaves its columns the room it has.
    m.SetBetweenSpace(FWidth / 4 < 100 ? NarrowSpacing : look.Spacing);
    m.SetLineColor(look.LineColor);
    m.HighlightColor = look.HighlightColor;
    m.SetOption(uint32_t(look.Option));
    m.AutoShuffle = look.AutoShuffle;
}

}  // namespace kv
