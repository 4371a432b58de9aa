#include "exercises/objects/checker/dg_obj_checker.h"

#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "graphics/text/number_text.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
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
    FStyle = Kind;
}

void TDGObjChecker::KindPropText(TPropTextIo& io)
{
    TExerciseCheckerModel& m = Checker();
    TColor number = m.NumberColor(), line = m.LineColor();
    bool lines = m.DisplayLine(), three = FThreeStates;
    int32_t spacing = m.ItemDistance(), box = m.BoxSize();
    io.Color(u"NumberColor", number);
    m.SetNumberColor(number);
    io.Color(u"LineColor", line);
    m.SetLineColor(line);
    io.Bool(u"ShowLines", lines);
    m.SetDisplayLine(lines);
    io.Color(u"HighColor", m.HighlightColor);
    io.Int(u"Spacing", spacing, 0);
    m.SetItemDistance(spacing);
    io.Int(u"BoxSize", box, 0);
    m.SetBoxSize(box);
    io.Bool(u"ThreeStates", three);
    SetThreeStates(three);
}

void TDGObjChecker::CopyFrom(const TDGObjBase& source)
{
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
    FOrgText.clear();
    FThreeStates = false;
    Checker().SetEnableUpdate(false);
    CopyKindSettings(source);
    Checker().SetEnableUpdate(true);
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
    const qsizetype slash = text.indexOf(u'\\');
    const uint8_t answer = slash < 0 ? 1 : uint8_t(StrValueToInt(text.first(slash), 1));
    TExerciseCheckerModel& m = Checker();
    const int before = m.Count();
    m.AddItem(slash < 0 ? QStringView(text) : QStringView(text).sliced(slash + 1), answer);
    if (m.Count() == before)
        return;
    // Kept as the line that reads back as the statement added.
    FOrgText += (FOrgText.isEmpty() ? QString() : QStringLiteral("\r\n")) + QString::number(answer) + u'\\' +
        m.GetItem(before)->Sentence;
}

void TDGObjChecker::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TExerciseCheckerModel& m = Checker();
    switch (number) {
    case pnNewItem: AddNewItem(text); break;
    case pnHighlightColor: m.HighlightColor = RoundHalfEven<TColor>(value); break;
    case pnNumberColor: m.SetNumberColor(RoundHalfEven<TColor>(value)); break;
    case pnShowLines: m.SetDisplayLine(value != 0); break;
    case pnLineColor: m.SetLineColor(RoundHalfEven<TColor>(value)); break;
    case pnBoxSize: m.SetBoxSize(RoundHalfEven(value)); break;
    case pnSpacing: m.SetItemDistance(RoundHalfEven(value)); break;
    case pnThreeStates: SetThreeStates(value != 0); break;
    default: TDGObjTextExercise::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjChecker::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TExerciseCheckerModel& m = Checker();
    switch (number) {
    case pnHighlightColor: value = m.HighlightColor; break;
    case pnNumberColor: value = m.NumberColor(); break;
    case pnShowLines: value = m.DisplayLine() ? 1 : 0; break;
    case pnLineColor: value = m.LineColor(); break;
    case pnBoxSize: value = m.BoxSize(); break;
    case pnSpacing: value = m.ItemDistance(); break;
    case pnThreeStates: value = FThreeStates ? 1 : 0; break;
    default: return TDGObjTextExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjChecker::GetPropsToList(TDataStringList& list)
{
    TDGObjTextExercise::GetPropsToList(list);
    for (int number : {pnDataText, pnNumberColor, pnLineColor, pnShowLines, pnHighlightColor, pnSpacing, pnBoxSize,
                       pnThreeStates, pnNewItem})
        AddPropertyName(list, number);
}

void TDGObjChecker::BeforePlay()
{
    TDGObjTextExercise::BeforePlay();
    if (TDGScene* scene = OwnScene())
        Checker().SetCheckBitmap(scene->BitmapCheck);
}

void TDGObjChecker::RefreshContent()
{
    if (TDGScene* scene = OwnScene())
        Checker().SetCheckBitmap(scene->BitmapCheck);
    TDGObjTextExercise::RefreshContent();
}

void TDGObjChecker::Tapped(QPointF p)
{
    Checker().MouseDown(float(p.x()), float(p.y()));
}

bool TDGObjChecker::MouseMove(float x, float y)
{
    const bool taken = TDGObjTextExercise::MouseMove(x, y);
    const QPointF p = AbsolutePoint(x, y);
    if (p.x() < 0 || p.y() < 0 || p.x() >= FWidth || p.y() >= FHeight)
        return taken;
    return Checker().MouseMove(float(p.x()), float(p.y())) == 1;
}

bool TDGObjChecker::MouseWheel(int32_t delta, float x, float y)
{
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
