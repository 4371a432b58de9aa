#include "exercises/objects/multicheck/dg_obj_multi_checker.h"

#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"

namespace kv {

namespace {

constexpr int32_t WheelStep = 16;
constexpr float DefaultHeaderSize = 12;

TExerciseMultiCheckStyle StyleOf(uint8_t mode)
{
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
    return static_cast<TExerMultiCheckModel&>(Model());
}

std::unique_ptr<TExerciseModel> TDGObjMultiChecker::CreateModel()
{
    auto model = std::make_unique<TExerMultiCheckModel>(QRectF(0, 0, FWidth, FHeight));
    model->Style = StyleOf(FCheckMode);
    return model;
}

void TDGObjMultiChecker::Create()
{
    FCheckMode = 1;
    TDGObjTextExercise::Create();
    FStyle = Kind;
}

void TDGObjMultiChecker::SetCheckMode(uint8_t value)
{
    if (value == FCheckMode)
        return;
    FCheckMode = value;
    MultiCheck().Style = StyleOf(value);
    RefreshContent();
}

void TDGObjMultiChecker::KindPropText(TPropTextIo& io)
{
    TExerMultiCheckModel& m = MultiCheck();
    uint8_t mode = FCheckMode;
    int32_t spacing = m.ItemDistance();
    TColor number = m.NumberColor(), line = m.LineColor(), header = m.HeaderColor(),
           headerText = m.HeaderTextColor();
    bool lines = m.DisplayLine();
    TCanvasFont font = m.HeaderFont();
    bool bold = font.Style.testFlag(fsBold);
    io.Byte(u"CheckMode", mode, 0);
    SetCheckMode(mode);
    io.Int(u"Spacing", spacing, 0);
    m.SetItemDistance(spacing);
    io.Color(u"NumberColor", number);
    m.SetNumberColor(number);
    io.Color(u"LineColor", line);
    m.SetLineColor(line);
    io.Bool(u"ShowLines", lines);
    m.SetDisplayLine(lines);
    io.Color(u"HighColor", m.HighlightColor);
    io.Text(u"HFont", font.Family);
    io.Float(u"HFontsize", font.Size, DefaultHeaderSize);
    io.Bool(u"HFontBold", bold);
    font.Style = bold ? TFontStyles(fsBold) : TFontStyles();
    m.SetHeaderFont(font);
    io.Color(u"HeaderColor", header);
    m.SetHeaderColor(header);
    io.Color(u"HTextColor", headerText);
    m.SetHeaderTextColor(headerText);
}

void TDGObjMultiChecker::CopyFrom(const TDGObjBase& source)
{
    // The new model is made in the base copy; it must take the mode that
    // the clone starts with, whatever it copies after.
    FCheckMode = 1;
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
    FOrgText.clear();
    MultiCheck().SetEnableUpdate(false);
    CopyKindSettings(source);
    MultiCheck().SetEnableUpdate(true);
}

void TDGObjMultiChecker::ModelSetDataText(const QString& text)
{
    MultiCheck().SetDataText(text);
}

void TDGObjMultiChecker::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TExerMultiCheckModel& m = MultiCheck();
    TCanvasFont font = m.HeaderFont();
    switch (number) {
    case pnHighlightColor: m.HighlightColor = RoundHalfEven<TColor>(value); break;
    case pnNumberColor: m.SetNumberColor(RoundHalfEven<TColor>(value)); break;
    case pnShowLines: m.SetDisplayLine(value != 0); break;
    case pnLineColor: m.SetLineColor(RoundHalfEven<TColor>(value)); break;
    case pnCheckMode: SetCheckMode(RoundHalfEven<uint8_t>(value)); break;
    case pnSpacing: m.SetItemDistance(RoundHalfEven(value)); break;
    case pnHeaderFontname:
        font.Family = text;
        m.SetHeaderFont(font);
        break;
    case pnHeaderFontSize:
        font.Size = float(value);
        m.SetHeaderFont(font);
        break;
    case pnHeaderFontBold:
        font.Style = value != 0 ? TFontStyles(fsBold) : TFontStyles();
        m.SetHeaderFont(font);
        break;
    case pnHeaderColor: m.SetHeaderColor(RoundHalfEven<TColor>(value)); break;
    case pnHeaderTextColor: m.SetHeaderTextColor(RoundHalfEven<TColor>(value)); break;
    default: TDGObjTextExercise::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjMultiChecker::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TExerMultiCheckModel& m = MultiCheck();
    switch (number) {
    case pnHighlightColor: value = m.HighlightColor; break;
    case pnNumberColor: value = m.NumberColor(); break;
    case pnShowLines: value = m.DisplayLine() ? 1 : 0; break;
    case pnLineColor: value = m.LineColor(); break;
    case pnCheckMode: value = FCheckMode; break;
    case pnSpacing: value = m.ItemDistance(); break;
    case pnHeaderFontname: text = m.HeaderFont().Family; return vkText;
    case pnHeaderFontSize: value = m.HeaderFont().Size; break;
    case pnHeaderFontBold: value = m.HeaderFont().Style.testFlag(fsBold) ? 1 : 0; break;
    case pnHeaderColor: value = m.HeaderColor(); break;
    case pnHeaderTextColor: value = m.HeaderTextColor(); break;
    default: return TDGObjTextExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjMultiChecker::GetPropsToList(TDataStringList& list)
{
    TDGObjTextExercise::GetPropsToList(list);
    for (int number :
         {pnDataText, pnCheckMode, pnNumberColor, pnLineColor, pnShowLines, pnHighlightColor, pnSpacing,
          pnHeaderFontname, pnHeaderFontSize, pnHeaderFontBold, pnHeaderColor, pnHeaderTextColor})
        AddPropertyName(list, number);
}

void TDGObjMultiChecker::SetScenePictures()
{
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
    SetScenePictures();
    TDGObjTextExercise::RefreshContent();
}

void TDGObjMultiChecker::Tapped(QPointF p)
{
    MultiCheck().MouseDown(float(p.x()), float(p.y()));
}

bool TDGObjMultiChecker::MouseWheel(int32_t delta, float x, float y)
{
    return WheelScroll(x, y, delta < 0 ? WheelStep : -WheelStep);
}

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
