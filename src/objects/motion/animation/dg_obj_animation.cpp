/*
 * Changes one number of another object over time. A start turns the two stored names into FObj and
 * FPropIdx, and the model runs only when both are found. Action then ticks the model, which calls
 * back through the handlers set in BindModel to read a first value, write each new one and end the
 * run. Reading takes the scroll offset off and writing adds it, so GetFirstFrame and Process must
 * go on using the same ViewOffset.
 */
#include "objects/motion/animation/dg_obj_animation.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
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
    // The default constructor delegates here, so the handlers are in place before Create runs,
    // however the object is made.
    BindModel();
}

TDGObjAnimation::~TDGObjAnimation() = default;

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

void TDGObjAnimation::KindProps(TPropTextIo& io)
{
    // The model keeps its settings in range behind its writers. The
    // duration's text is its run in ticks, a run without end as the longest.
    const auto whole = [](int32_t otherwise) {
        // The default is captured by value: the parameter is gone by the time the returned
        // function is called.
        return [otherwise](TPropTextIo& form, TPropKey key, int32_t& copy) { form.Int(key, copy, otherwise); };
    };
    const auto single = [](TPropTextIo& form, TPropKey key, float& copy) { form.Float(key, copy); };
    TAnimationModel& model = FModel;
    io.Text({u"ObjName", pnAffectObject}, FAffectObjName);
    io.Text({u"Property", pnProperty}, FPropname);
    io.Accessed(
        u"Duration",
        [&model] {
            // The largest uint32_t stands for a run without end. Other counts are cut to the
            // int32_t maximum, so that the cast cannot turn negative: 3000000000 ticks are written
            // as 2147483647.
            const uint32_t ticks = model.Duration();
            return ticks == std::numeric_limits<uint32_t>::max()
                ? int32_t(TAnimationModel::LongestRun)
                : int32_t(std::min<uint32_t>(ticks, std::numeric_limits<int32_t>::max()));
        },
        [&model](int32_t value) { model.SetDuration(value); }, whole(10));
    io.Accessed(
        {u"AutoReverse", pnAutoReverse}, [&model] { return model.AutoReverse(); },
        [&model](bool value) { model.SetAutoReverse(value); }, &TPropTextIo::Bool);
    io.Accessed(
        {u"Inverse", pnInverse}, [&model] { return model.Inverse(); },
        [&model](bool value) { model.SetInverse(value); }, &TPropTextIo::Bool);
    io.Accessed(
        {u"Loop", pnLoop}, [&model] { return model.Loop(); }, [&model](bool value) { model.SetLoop(value); },
        &TPropTextIo::Bool);
    io.Accessed(
        {u"AniType", pnAnimationType}, [&model] { return model.AnimationTypeIndex(); },
        [&model](int32_t value) { model.SetAnimationTypeIndex(value); }, whole(0));
    io.Accessed(
        {u"Interpolation", pnInterpolation}, [&model] { return model.InterpolationIndex(); },
        [&model](int32_t value) { model.SetInterpolationIndex(value); }, whole(0));
    io.Accessed(
        {u"Start", pnStartValue}, [&model] { return model.StartValue(); },
        [&model](float value) { model.SetStartValue(value); }, single);
    io.Accessed(
        {u"Stop", pnStopValue}, [&model] { return model.StopValue(); },
        [&model](float value) { model.SetStopValue(value); }, single);
    io.Accessed(
        {u"StartCurrent", pnStartFromCurrent}, [&model] { return model.StartFromCurrent(); },
        [&model](bool value) { model.SetStartFromCurrent(value); }, &TPropTextIo::Bool);
}

bool TDGObjAnimation::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // Set after the base has read its part, so that nothing it read for the kind or the picture
    // number stays.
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
    // The source's target is not taken over; ResolveAndStart looks up both target and property
    // when the clone starts.
    FObj.Reset();
    FPropIdx = -1;
    // The whole model, its pause and run as well as its settings.
    if (auto* animation = dynamic_cast<const TDGObjAnimation*>(&source))
        FModel.Assign(animation->FModel);
    // The copied model may be in the middle of a run. Action checks FActive first, so that run
    // does not tick in the clone.
    FActive = false;
}

// --- properties by number ---

void TDGObjAnimation::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // A script's duration and values keep the range of a double, beyond
    // what their text holds.
    switch (number) {
    case pnPausing: FModel.SetPause(value != 0); break;
    // A half goes to the even neighbour: 2.5 gives 2 ticks and 3.5 gives 4.
    case pnDuration: FModel.SetDuration(RoundHalfEven<int64_t>(value)); break;
    case pnStartValue: FModel.SetStartValue(value); break;
    case pnStopValue: FModel.SetStopValue(value); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjAnimation::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnPausing: value = FModel.Pause(); break;
    case pnDuration: value = FModel.Duration(); break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    // Cleared so that a string the caller already held does not come back beside the number.
    text.clear();
    return vkNumber;
}

void TDGObjAnimation::OfferKindProps(TDataStringList& list)
{
    for (const uint16_t number :
         {pnAffectObject, pnProperty, pnDuration, pnAutoReverse, pnInverse, pnLoop, pnStartValue, pnStopValue,
          pnStartFromCurrent, pnAnimationType, pnInterpolation, pnPausing})
        AddPropertyName(list, number);
}

// --- its own script ---

void TDGObjAnimation::CustomScripts(TCustomScriptSlots& list)
{
    // The slot fills macroOnProcess, which Process runs. The names in this signature must match
    // the variables Process adds, or the script would not find its values.
    list.Add(u"OnProcess", u"OnProcess($Value, $Percent)", macroOnProcess);
}

// --- play ---

void TDGObjAnimation::ResolveAndStart()
{
    // An empty name or a missing scene gives no target, and a negative FPropIdx means no property.
    // FActive is then cleared directly, since going through ChangeActive would stop a run that
    // never began.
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
    // The new state is stored before the start, because ResolveAndStart may have to clear it
    // again.
    if (!StoreActive(value))
        return;
    if (value)
        ResolveAndStart();
    else
        FModel.StopAtCurrent();
}

void TDGObjAnimation::Action(TDGDibContext& /*context*/)
{
    // A disabled object is not ticked but also not stopped, so its run goes on from the same point
    // once it is enabled.
    if (!FActive || !FEnabled || !FModel.Running())
        return;
    // The scene freed the target: the run stops, as if switched off.
    if (!FObj) {
        FModel.StopAtCurrent();
        return;
    }
    FModel.ProcessTick();
}

// With a scroll of 200, a stored XPos of 350 is read as 150, and an animated value of 150 is
// written back as 350. Properties other than the two positions pass unchanged.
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
    // Without a target the value stays as the model passed it in.
    if (!target || FPropIdx < 0)
        return;
    double current = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    const bool number = target->GetValue(uint16_t(FPropIdx), current, text, obj) == vkNumber;
    // A property that does not give a number starts the run from 0.
    value = number ? float(current - ViewOffset(*target)) : 0.0f;
}

void TDGObjAnimation::Process(float value)
{
    TDGObjBase* target = FObj.Get();
    if (!target || FPropIdx < 0)
        return;
    // The offset is asked for at each value, so when the scene scrolls during a run, the position
    // written moves along with it.
    target->SetValue(uint16_t(FPropIdx), double(value) + ViewOffset(*target), QString(), nullptr);
    // The script runs after the write and so finds the target already changed. $Value is the
    // model's value, without the scroll offset added above.
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Value"), vkNumber, value);
    // The sign of the time is dropped, so the percentage does not go negative. Time 5 of 8 is 62.5
    // and is passed as 62, the even neighbour.
    vars.AddVar(QStringLiteral("$Percent"), vkNumber,
                RoundHalfEven(std::abs(FModel.CurrentTime()) / double(FModel.Duration()) * 100));
    RunCustomScript(*this, macroOnProcess.get(), vars, QStringLiteral("OnProcess"));
}

void TDGObjAnimation::Finished()
{
    // The end script runs whatever EnableEndEvent says.
    FActive = false;
    // FActive is already false here. If it were cleared after the script, a run that the script
    // starts anew would be switched off at once.
    if (TMacroList* macro = Macro(msEnd))
        macro->Execute(this, msEnd);
}

}  // namespace kv
