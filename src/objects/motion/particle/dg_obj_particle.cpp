// The particle emitter's record, clone, switches and script properties.
#include "objects/motion/particle/dg_obj_particle.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/movement/drift_values.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

constexpr QChar NameSeparator(27);

}  // namespace

TDGObjParticle::TDGObjParticle() : TDGObjBase(BlankObject)
{
    TDGObjParticle::Create();
}

void TDGObjParticle::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FObjNames.clear();
    FObjs.clear();
    FInterval = 10;
    FMax = 5;
    FRegion = {0, 0, 640, 400};
    FLifeTime = 100;
    FFade = true;
    FCount = 0;
    macroUserName = QStringLiteral("OnBorn");
}

void TDGObjParticle::PropText(TPropTextIo& io)
{
    // Stored as read, beyond the bounds of the writers.
    io.Int16(u"Max", FMax, 0);
    io.Int16(u"Interval", FInterval, 0);
    io.Int16(u"LifeTime", FLifeTime, 0);
    io.Rect(u"Region", FRegion);
    io.Bool(u"Fade", FFade);
}

QString TDGObjParticle::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) {
               // Every name followed by the separator.
               QString names;
               for (const QString& name : std::as_const(FObjNames))
                   names += name + NameSeparator;
               io.Text(u"ObjNames", names);
               PropText(io);
           });
}

void TDGObjParticle::SetPropFromText(QStringView key, QStringView value)
{
    // Added to the names read so far; empty parts are no names.
    if (key == u"ObjNames")
        FObjNames += value.toString().split(NameSeparator, Qt::SkipEmptyParts);
    else if (!ReadPropLine(key, value, [this](TPropTextIo& io) { PropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

void TDGObjParticle::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    if (auto* emitter = dynamic_cast<const TDGObjParticle*>(&source)) {
        TPropTextCopier copier;
        const_cast<TDGObjParticle*>(emitter)->PropText(copier);
        copier.Assign();
        PropText(copier);
        FObjNames = emitter->FObjNames;
    }
    FObjs.clear();
    // A clone is not started by the scene: its first birth is an interval
    // away, not a whole turn of the 16-bit countdown.
    FCount = std::max<int16_t>(FInterval, 1);
    macroUserName = QStringLiteral("OnBorn");
}

// --- switches ---

void TDGObjParticle::ChangeActive(bool value)
{
    const bool was = FActive;
    TDGObjBase::ChangeActive(value);
    if (!was && FActive)
        ClearAll();
}

void TDGObjParticle::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    for (TDGObjBase* particle : Particles())
        particle->ChangeVisible(FEnabled);
}

void TDGObjParticle::ChangePosition(TPointF delta)
{
    TDGObjBase::ChangePosition(delta);
    if (!FLocked)
        FRegion = FRegion.Moved(delta.X, delta.Y);
}

// --- script properties ---

void TDGObjParticle::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    float unused = 0;
    if (number >= 21 && number <= 24 && SetDriftValue(number, value, unused, unused, FRegion))
        return;
    switch (number) {
    case pnMaximum: FMax = std::clamp<int16_t>(RoundHalfEven<int16_t>(value), 2, MostParticles); break;
    case pnInterval: FInterval = std::max<int16_t>(RoundHalfEven<int16_t>(value), 1); break;
    case pnLifeTime: FLifeTime = std::max<int16_t>(RoundHalfEven<int16_t>(value), 0); break;
    case pnFaded: FFade = value != 0; break;
    case pnGetObjX:
    case pnGetObjY: break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjParticle::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    if (number < 21 || number > 24 || !GetDriftValue(number, value, 0.0f, 0.0f, FRegion)) {
        switch (number) {
        case pnMaximum: value = FMax; break;
        case pnInterval: value = FInterval; break;
        case pnLifeTime: value = FLifeTime; break;
        case pnFaded: value = FFade; break;
        case pnGetObjX: value = FreePlace(true); break;
        case pnGetObjY: value = FreePlace(false); break;
        default: return TDGObjBase::GetValue(number, value, text, obj);
        }
    }
    text.clear();
    return vkNumber;
}

void TDGObjParticle::GetPropsToList(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {21, 22, 23, 24, pnMaximum, pnInterval, pnFaded, pnLifeTime,
                                           pnGetObjX, pnGetObjY};
    TDGObjBase::GetPropsToList(list);
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
