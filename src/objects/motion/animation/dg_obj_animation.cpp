#include "objects/motion/animation/dg_obj_animation.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

TDGObjAnimation::TDGObjAnimation() : TDGObjAnimation(BlankObject)
{
    TDGObjAnimation::Create();
}

TDGObjAnimation::TDGObjAnimation(TBlankObject blank) : TDGObjBase(blank)
{
    BindModel();
}

TDGObjAnimation::~TDGObjAnimation() = default;

std::unique_ptr<TDGObjBase> TDGObjAnimation::CreateBlank()
{
    return std::make_unique<TDGObjAnimation>(BlankObject);
}

void TDGObjAnimation::BindModel()
{
    FModel.OnGetFirstFrame = [this](TAnimationModel*, float& value) { GetFirstFrame(value); };
    FModel.OnProcess = [this](TAnimationModel*, float value) { Process(value); };
    FModel.OnFinish = [this](TAnimationModel*) { Finished(); };
}

void TDGObjAnimation::Create()
{
    TDGObjBase::Create();
    FID = -1;
    FDib = nullptr;
    FStyle = Kind;
    FActive = false;
}

// --- the record ---

void TDGObjAnimation::PropText(TPropTextIo& io)
{
    io.Text(u"ObjName", FAffectObjName);
    io.Text(u"Property", FPropname);
    // The model keeps its settings in range behind its writers, so each is
    // shown to the description as a copy and put back through the writer.
    const uint32_t ticks = FModel.Duration();
    int32_t duration = ticks == std::numeric_limits<uint32_t>::max()
                           ? int32_t(TAnimationModel::LongestRun)
                           : int32_t(std::min<uint32_t>(ticks, std::numeric_limits<int32_t>::max()));
    bool autoReverse = FModel.AutoReverse(), inverse = FModel.Inverse(), loop = FModel.Loop();
    int32_t type = FModel.AnimationTypeIndex(), interpolation = FModel.InterpolationIndex();
    float start = FModel.StartValue(), stop = FModel.StopValue();
    bool startCurrent = FModel.StartFromCurrent();
    io.Int(u"Duration", duration, 10);
    io.Bool(u"AutoReverse", autoReverse);
    io.Bool(u"Inverse", inverse);
    io.Bool(u"Loop", loop);
    io.Int(u"AniType", type, 0);
    io.Int(u"Interpolation", interpolation, 0);
    io.Float(u"Start", start);
    io.Float(u"Stop", stop);
    io.Bool(u"StartCurrent", startCurrent);
    FModel.SetDuration(duration);
    FModel.SetAutoReverse(autoReverse);
    FModel.SetInverse(inverse);
    FModel.SetLoop(loop);
    FModel.SetAnimationTypeIndex(type);
    FModel.SetInterpolationIndex(interpolation);
    FModel.SetStartValue(start);
    FModel.SetStopValue(stop);
    FModel.SetStartFromCurrent(startCurrent);
}

QString TDGObjAnimation::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { PropText(io); });
}

void TDGObjAnimation::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

bool TDGObjAnimation::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    FID = -1;
    return ok;
}

void TDGObjAnimation::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FID = -1;
    FDib = nullptr;
    FStyle = Kind;
    FObj.Reset();
    FPropIdx = -1;
    if (auto* animation = dynamic_cast<const TDGObjAnimation*>(&source)) {
        FAffectObjName = animation->FAffectObjName;
        FPropname = animation->FPropname;
        FModel.Assign(animation->FModel);
    }
    FActive = false;
}

// --- properties by number ---

void TDGObjAnimation::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    switch (number) {
    case pnPausing: FModel.SetPause(on); break;
    case pnAffectObject: FAffectObjName = text; break;
    case pnDuration: FModel.SetDuration(RoundHalfEven<int64_t>(value)); break;
    case pnProperty: FPropname = text; break;
    case pnAutoReverse: FModel.SetAutoReverse(on); break;
    case pnInverse: FModel.SetInverse(on); break;
    case pnLoop: FModel.SetLoop(on); break;
    case pnStartValue: FModel.SetStartValue(value); break;
    case pnStopValue: FModel.SetStopValue(value); break;
    case pnStartFromCurrent: FModel.SetStartFromCurrent(on); break;
    case pnAnimationType: FModel.SetAnimationTypeIndex(RoundHalfEven(value)); break;
    case pnInterpolation: FModel.SetInterpolationIndex(RoundHalfEven(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjAnimation::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnAffectObject: text = FAffectObjName; return vkText;
    case pnProperty: text = FPropname; return vkText;
    case pnPausing: value = FModel.Pause(); break;
    case pnDuration: value = FModel.Duration(); break;
    case pnAutoReverse: value = FModel.AutoReverse(); break;
    case pnInverse: value = FModel.Inverse(); break;
    case pnLoop: value = FModel.Loop(); break;
    case pnStartValue: value = FModel.StartValue(); break;
    case pnStopValue: value = FModel.StopValue(); break;
    case pnStartFromCurrent: value = FModel.StartFromCurrent(); break;
    case pnAnimationType: value = FModel.AnimationTypeIndex(); break;
    case pnInterpolation: value = FModel.InterpolationIndex(); break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjAnimation::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number :
         {pnAffectObject, pnProperty, pnDuration, pnAutoReverse, pnInverse, pnLoop, pnStartValue, pnStopValue,
          pnStartFromCurrent, pnAnimationType, pnInterpolation, pnPausing})
        AddPropertyName(list, number);
}

// --- its own script ---

TMacroList* TDGObjAnimation::GetCustomMacroIndex(int index) const
{
    return index == 1 ? macroOnProcess.get() : nullptr;
}

QString TDGObjAnimation::GetCustomMacroName(int index) const
{
    return index == 1 ? QStringLiteral("OnProcess") : QString();
}

QString TDGObjAnimation::GetCustomMacroPrototype(int index) const
{
    return index == 1 ? QStringLiteral("OnProcess($Value, $Percent)") : QString();
}

bool TDGObjAnimation::SetCustomMacro(int index, std::unique_ptr<TMacroList> macro)
{
    if (index != 1)
        return false;
    macroOnProcess = std::move(macro);
    return true;
}

void TDGObjAnimation::ClearMacros()
{
    TDGObjBase::ClearMacros();
    macroOnProcess.reset();
}

// --- play ---

void TDGObjAnimation::ResolveAndStart()
{
    FObj = FAffectObjName.isEmpty() || !FParent ? nullptr : FParent->GetObjectName(FAffectObjName);
    FPropIdx = FPropname.isEmpty() ? -1 : GetPropIndex(FPropname);
    if (!FObj || FPropIdx < 0)
        FActive = false;
    else
        FModel.Start();
}

void TDGObjAnimation::BeforePlay()
{
    TDGObjBase::BeforePlay();
    if (FActive)
        ResolveAndStart();
}

void TDGObjAnimation::ChangeActive(bool value)
{
    if (!StoreActive(value))
        return;
    if (value)
        ResolveAndStart();
    else
        FModel.StopAtCurrent();
}

void TDGObjAnimation::Action(TDGDibContext& /*context*/)
{
    if (!FActive || !FEnabled || !FModel.Running())
        return;
    // The scene freed the target: the run stops, as if switched off.
    if (!FObj) {
        FModel.StopAtCurrent();
        return;
    }
    FModel.ProcessTick();
}

double TDGObjAnimation::ViewOffset(const TDGObjBase& target) const
{
    if (!FParent || target.Locked())
        return 0;
    if (FPropIdx == pnXPos)
        return FParent->PositionX();
    if (FPropIdx == pnYPos)
        return FParent->PositionY();
    return 0;
}

void TDGObjAnimation::GetFirstFrame(float& value)
{
    TDGObjBase* target = FObj.Get();
    if (!target || FPropIdx < 0)
        return;
    double current = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    const bool number = target->GetValue(uint16_t(FPropIdx), current, text, obj) == vkNumber;
    value = number ? float(current - ViewOffset(*target)) : 0.0f;
}

void TDGObjAnimation::Process(float value)
{
    TDGObjBase* target = FObj.Get();
    if (!target || FPropIdx < 0)
        return;
    target->SetValue(uint16_t(FPropIdx), double(value) + ViewOffset(*target), QString(), nullptr);
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Value"), vkNumber, value);
    vars.AddVar(QStringLiteral("$Percent"), vkNumber,
                RoundHalfEven(std::abs(FModel.CurrentTime()) / double(FModel.Duration()) * 100));
    RunCustomScript(*this, macroOnProcess.get(), vars, QStringLiteral("OnProcess"));
}

void TDGObjAnimation::Finished()
{
    // The end script runs whatever EnableEndEvent says.
    FActive = false;
    if (TMacroList* macro = Macro(msEnd))
        macro->Execute(this, msEnd);
}

}  // namespace kv
