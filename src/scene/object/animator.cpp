/*
 * Binds one named property of a scene object to an animation model. The model drives the object
 * through three callbacks wired in the constructor: it asks for the property's present value,
 * hands over each tick's value and reports the end of a run. The property name has to be resolved
 * to a number before the model starts, which both BeforePlay and SetActive do. Settings enter and
 * leave either as one data string with a fixed field order or singly by name. FActive and the
 * model's running state are separate, and a tick needs both.
 */
#include "scene/object/animator.h"

#include "graphics/text/number_text.h"
#include "graphics/text/property_text.h"
#include "platform/rounding.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"

#include <QList>
#include <limits>

namespace kv {
namespace {

// A duration arrives as a 32-bit number, and a negative one is taken as its
// unsigned equivalent: -1 is the longest run, not the shortest, and the text
// written from it ("4294967295") reads back the same.
int64_t DurationTicks(int64_t ticks)
{
    // Numbers below the 32-bit range pass through unchanged.
    return ticks < 0 && ticks >= std::numeric_limits<int32_t>::min() ? ticks + (int64_t(1) << 32) : ticks;
}

// The duration field; 10 when it is no 32-bit number, signed or unsigned.
int64_t DurationField(QStringView text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Accepts -2147483648 to 4294967295, so "4294967296", "1.5" and an empty field all give 10.
    if (!ok || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<uint32_t>::max())
        return 10;
    return DurationTicks(value);
}

// The order must match Names in SettingOfName, whose index is cast to this type; sNone doubles as
// the count.
enum TSetting { sStart, sStop, sStartFromCurrent, sDuration, sAutoReverse, sLoop, sType, sInterpolation, sNone };

TSetting SettingOfName(QStringView name)
{
    static constexpr const char16_t* Names[] = {
        u"Start", u"Stop", u"StartFromCurrent", u"Duration", u"AutoReverse", u"Loop", u"Type", u"Interpolation"};
    for (int i = 0; i < sNone; ++i) {
        if (name.compare(QStringView(Names[i]), Qt::CaseInsensitive) == 0)
            return TSetting(i);
    }
    return sNone;
}

}  // namespace

TDGAnimator::TDGAnimator(TDGObjBase* obj) : FAniName(QStringLiteral("Nonamed")), FObj(obj)
{
    // The callbacks capture this, so the animator must stay at its address; the deleted copy
    // operations ensure that.
    FModel.OnGetFirstFrame = [this](TAnimationModel*, float& value) { GetFirstFrame(value); };
    FModel.OnProcess = [this](TAnimationModel*, float value) { Process(value); };
    FModel.OnFinish = [this](TAnimationModel*) { Finished(); };
}

std::unique_ptr<TDGAnimator> TDGAnimator::CreateFromDataText(TDGObjBase* obj, QStringView data)
{
    auto animator = std::make_unique<TDGAnimator>(obj);
    // Drops the constructor's "Nonamed", so a text without any field leaves the name empty.
    animator->FAniName.clear();
    animator->SetDataString(data);
    return animator;
}

// --- running ---

void TDGAnimator::ResolveProperty()
{
    // SetPropertyName leaves FPropIdx alone, so a new name takes effect at the next resolve.
    FPropIdx = FPropname.isEmpty() ? -1 : GetPropIndex(FPropname);
}

void TDGAnimator::StartResolved()
{
    // Only the empty name's -1 is refused; number 0 still runs. The flag is cleared directly,
    // without touching the model, so OnFinish is not called here.
    if (!FObj || FPropIdx < 0)
        FActive = false;
    else
        FModel.Start();
}

void TDGAnimator::BeforePlay()
{
    // FActive may come from the data string, which starts nothing; this is where such an animator
    // begins to run.
    if (!FActive)
        return;
    ResolveProperty();
    StartResolved();
}

void TDGAnimator::Action()
{
    if (FActive && FModel.Running())
        FModel.ProcessTick();
}

void TDGAnimator::SetActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    const TDGSceneServices* scene = FObj ? FObj->Parent() : nullptr;
    // In design mode, or without a scene, the flag is stored but no run starts.
    if (value && scene && !scene->Designing()) {
        ResolveProperty();
        StartResolved();
    } else {
        FModel.StopAtCurrent();
    }
}

double TDGAnimator::ViewOffset() const
{
    // FObj is used unchecked here: both callers test it first.
    const TDGSceneServices* scene = FObj->Parent();
    if (!scene || FObj->Locked())
        return 0;
    if (FPropIdx == pnXPos)
        return scene->PositionX();
    if (FPropIdx == pnYPos)
        return scene->PositionY();
    return 0;
}

void TDGAnimator::GetFirstFrame(float& value)
{
    if (!FObj || FPropIdx < 0)
        return;
    double current = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    // With the scene scrolled to 100, a stored XPos of 150 starts the model at 50. A property that
    // does not read as a number starts it from 0.
    const bool number = FObj->GetValue(uint16_t(FPropIdx), current, text, obj) == vkNumber;
    value = number ? float(current - ViewOffset()) : 0.0f;
}

void TDGAnimator::Process(float value)
{
    // Number 0 names no property: the run goes on and writes nothing.
    if (!FObj || FPropIdx <= 0)
        return;
    // The offset is read anew each tick, so the object keeps to its view position while the scene
    // scrolls: value 60 is stored as 160 at scroll 100 and as 180 at scroll 120.
    FObj->SetValue(uint16_t(FPropIdx), double(value) + ViewOffset(), QString(), nullptr);
}

void TDGAnimator::Finished()
{
    // Cleared before the handler runs, since SetActive(true) called from OnFinish would otherwise
    // return early as no change.
    FActive = false;
    if (OnFinish)
        OnFinish(*this);
}

// --- settings ---

void TDGAnimator::SetDataString(QStringView data)
{
    // Every field ends with ";"; a last one written without it still counts.
    auto parts = data.split(u';');
    // The split yields at least one part, even for an empty text, so last() is valid; an empty
    // text ends with no parts and changes nothing.
    if (parts.last().isEmpty())
        parts.removeLast();
    const auto has = [&parts](int field) { return field < parts.size(); };
    if (has(0))
        FAniName = parts[0].toString();
    if (has(1))
        FPropname = parts[1].toString();
    if (has(2))
        FActive = StrValueToBool(parts[2]);
    if (has(3))
        FModel.SetStartValue(StrValueToFloatDef(parts[3], 0));
    if (has(4))
        FModel.SetStopValue(StrValueToFloatDef(parts[4], 0));
    if (has(5))
        FModel.SetStartFromCurrent(StrValueToBool(parts[5]));
    if (has(6))
        FModel.SetDuration(DurationField(parts[6]));
    if (has(7))
        FModel.SetAutoReverse(StrValueToBool(parts[7]));
    if (has(8))
        FModel.SetLoop(StrValueToBool(parts[8]));
    if (has(9))
        FModel.SetAnimationTypeIndex(StrValueToInt(parts[9]));
    if (has(10))
        FModel.SetInterpolationIndex(StrValueToInt(parts[10]));
}

QString TDGAnimator::GetDataString() const
{
    // The order must match the field indexes in SetDataString. A name must not contain ";", which
    // would shift every later field on reading.
    const QString fields[FieldCount] = {
        FAniName,
        FPropname,
        BoolToStrValue(FActive),
        FloatToStrValue(FModel.StartValue()),
        FloatToStrValue(FModel.StopValue()),
        BoolToStrValue(FModel.StartFromCurrent()),
        QString::number(FModel.Duration()),
        BoolToStrValue(FModel.AutoReverse()),
        BoolToStrValue(FModel.Loop()),
        QString::number(FModel.AnimationTypeIndex()),
        QString::number(FModel.InterpolationIndex()),
    };
    QString text;
    for (const QString& field : fields)
        text += field + u';';
    return text;
}

bool TDGAnimator::SetValueString(QStringView name, double value)
{
    const bool on = value != 0;
    switch (SettingOfName(name)) {
    case sStart: FModel.SetStartValue(value); break;
    case sStop: FModel.SetStopValue(value); break;
    case sStartFromCurrent: FModel.SetStartFromCurrent(on); break;
    // Halves round to the even number, so 2.5 gives 2 ticks; -1 becomes 4294967295.
    case sDuration: FModel.SetDuration(DurationTicks(RoundHalfEven<int64_t>(value))); break;
    case sAutoReverse: FModel.SetAutoReverse(on); break;
    case sLoop: FModel.SetLoop(on); break;
    case sType: FModel.SetAnimationTypeIndex(RoundHalfEven(value)); break;
    case sInterpolation: FModel.SetInterpolationIndex(RoundHalfEven(value)); break;
    case sNone: return false;
    }
    return true;
}

float TDGAnimator::GetValueString(QStringView name) const
{
    switch (SettingOfName(name)) {
    case sStart: return FModel.StartValue();
    case sStop: return FModel.StopValue();
    case sStartFromCurrent: return FModel.StartFromCurrent() ? 1 : 0;
    // A float holds whole numbers exactly up to 16777216, so longer durations may come back
    // rounded: 4294967295 reads as 4294967296.
    case sDuration: return float(FModel.Duration());
    case sAutoReverse: return FModel.AutoReverse() ? 1 : 0;
    case sLoop: return FModel.Loop() ? 1 : 0;
    case sType: return float(FModel.AnimationTypeIndex());
    case sInterpolation: return float(FModel.InterpolationIndex());
    case sNone: break;
    }
    // A Start or Stop of -1 gives the same answer, so the result alone does not prove the name
    // unknown.
    return -1;
}

}  // namespace kv
