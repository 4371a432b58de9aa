#include "exercises/objects/choice/dg_obj_exer_qa.h"

#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/objects/base/exercise_holder_look.h"
#include "platform/rounding.h"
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

void TDGObjExerQA::KindPropText(TPropTextIo& io)
{
    TQAExerciseModel& m = QA();
    int32_t indent = m.Indent(), numWidth = m.NumberWidth(), start = m.StartNumber();
    bool formatted = m.UseFormatText(), shown = m.AlwaysShowNumber();
    TColor number = m.NumberColor(), line = m.LineColor();
    io.Int(u"Indent", indent, 0);
    m.SetIndent(indent);
    io.Bool(u"UseFmtText", formatted);
    m.SetUseFormatText(formatted);
    io.Int(u"NumWidth", numWidth, 0);
    m.SetNumberWidth(numWidth);
    io.Color(u"NumberColor", number);
    m.SetNumberColor(number);
    io.Color(u"LineColor", line);
    m.SetLineColor(line);
    io.Int(u"StartNumber", start, 0);
    m.SetStartNumber(start);
    io.Bool(u"ShowNumber", shown);
    m.SetAlwaysShowNumber(shown);
}

void TDGObjExerQA::CopyFrom(const TDGObjBase& source)
{
    TDGObjTextExercise::CopyFrom(source);
    FStyle = Kind;
    FOrgText.clear();
    QA().SetEnableUpdate(false);
    CopyKindSettings(source);
    QA().SetEnableUpdate(true);
    if (const auto* qa = dynamic_cast<const TDGObjExerQA*>(&source); qa && !qa->FOrgText.isEmpty()) {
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
    TQAExerciseModel& m = QA();
    const auto rounded = [value] { return RoundHalfEven(value); };
    switch (number) {
    case pnPosition: m.SetOrigin(QPointF(0, value)); break;
    case pnIndent: m.SetIndent(rounded()); break;
    case pnShowNumber: m.SetAlwaysShowNumber(value != 0); break;
    case pnNumberColor: m.SetNumberColor(RoundHalfEven<TColor>(value)); break;
    case pnLineColor: m.SetLineColor(RoundHalfEven<TColor>(value)); break;
    case pnStartNumber: m.SetStartNumber(rounded()); break;
    case pnUseFormatText: m.SetUseFormatText(value != 0); break;
    case pnNumberWidth: m.SetNumberWidth(rounded()); break;
    default: TDGObjTextExercise::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjExerQA::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TQAExerciseModel& m = QA();
    switch (number) {
    case pnCount: value = m.Count(); break;
    case pnIndent: value = m.Indent(); break;
    case pnShowNumber: value = m.AlwaysShowNumber() ? 1 : 0; break;
    case pnNumberColor: value = m.NumberColor(); break;
    case pnLineColor: value = m.LineColor(); break;
    case pnStartNumber: value = m.StartNumber(); break;
    case pnUseFormatText: value = m.UseFormatText() ? 1 : 0; break;
    case pnNumberWidth: value = m.NumberWidth(); break;
    case pnChoosen: value = m.Choosen() ? 1 : 0; break;
    default: return TDGObjTextExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjExerQA::GetPropsToList(TDataStringList& list)
{
    TDGObjTextExercise::GetPropsToList(list);
    for (int number : {pnDataText, pnIndent, pnUseFormatText, pnNumberWidth, pnNumberColor, pnLineColor,
                       pnStartNumber, pnShowNumber})
        AddPropertyName(list, number);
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
    return QA().MouseDown(float(p.x()), float(p.y())) || taken;
}

bool TDGObjExerQA::MouseWheel(int32_t delta, float x, float y)
{
    return WheelScroll(x, y, delta > 0 ? -WheelStep : WheelStep);
}

void TDGObjExerQA::KeyDown(uint16_t key, int32_t shift)
{
    TQAExerciseModel& m = QA();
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
    TDGObjTextExercise::KeyDown(key, shift);
}

void TDGObjExerQA::TakeHolderLook(const TExerciseHolderLook& look)
{
    QA().SetNumberColor(look.NumberColor);
    QA().SetLineColor(look.LineColor);
    QA().SetUseFormatText(true);
}

}  // namespace kv
