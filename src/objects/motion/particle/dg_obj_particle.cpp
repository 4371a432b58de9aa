// The particle emitter's record, clone, switches and script properties.
#include "objects/motion/particle/dg_obj_particle.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>

namespace kv {
namespace {

// A name that itself held this character would come back from the text as two names.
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
    // BeforePlay loads the interval before play. Action subtracts before it tests for 0, so a
    // countdown started from 0 would go to -1 and need 65536 ticks to come round.
    FCount = 0;
    macroUserName = QStringLiteral("OnBorn");
}

void TDGObjParticle::KindProps(TPropTextIo& io)
{
    io.Accessed(
        u"ObjNames", [this] { return JoinedNames(); }, [this](const QString& joined) { AddNames(joined); },
        &TPropTextIo::Text);
    // Stored as read, beyond the bounds of the writers.
    io.Int16({u"Max", pnMaximum}, FMax, 0);
    io.Int16({u"Interval", pnInterval}, FInterval, 0);
    io.Int16({u"LifeTime", pnLifeTime}, FLifeTime, 0);
    io.Rect({u"Region", pnRegionLeft}, FRegion);
    io.Bool({u"Fade", pnFaded}, FFade);
}

QString TDGObjParticle::JoinedNames() const
{
    QString names;
    for (const QString& name : FObjNames)
        names += name + NameSeparator;
    return names;
}

void TDGObjParticle::AddNames(const QString& joined)
{
    FObjNames += joined.split(NameSeparator, Qt::SkipEmptyParts);
}

void TDGObjParticle::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    // The names as the model holds them, not added to the clone's own.
    if (auto* emitter = dynamic_cast<const TDGObjParticle*>(&source))
        FObjNames = emitter->FObjNames;
    FObjs.clear();
    // A clone is not started by the scene: its first birth is an interval
    // away, not a whole turn of the 16-bit countdown.
    FCount = std::max<int16_t>(FInterval, 1);
    macroUserName = QStringLiteral("OnBorn");
}

// --- switches ---

void TDGObjParticle::ChangeActive(bool value)
{
    // Only a real change from off to on clears the particles. FActive is read again afterwards, so
    // what counts is the state the base settled on, not the value asked for.
    const bool was = FActive;
    TDGObjBase::ChangeActive(value);
    if (!was && FActive)
        ClearAll();
}

void TDGObjParticle::ChangeVisible(bool value)
{
    TDGObjBase::ChangeVisible(value);
    // Takes the state the base has settled on rather than the argument. Action returns while
    // FEnabled is false, so hidden particles do not age either.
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
    switch (number) {
    case pnMaximum: FMax = std::clamp<int16_t>(RoundHalfEven<int16_t>(value), 2, MostParticles); break;
    case pnInterval: FInterval = std::max<int16_t>(RoundHalfEven<int16_t>(value), 1); break;
    case pnLifeTime: FLifeTime = std::max<int16_t>(RoundHalfEven<int16_t>(value), 0); break;
    case pnGetObjX:
    case pnGetObjY: break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjParticle::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnGetObjX: value = FreePlace(true); break;
    case pnGetObjY: value = FreePlace(false); break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjParticle::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them, with the free
    // places they compute.
    for (const int number : {pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom, pnMaximum, pnInterval,
                             pnFaded, pnLifeTime, pnGetObjX, pnGetObjY})
        AddPropertyName(list, number);
}

}  // namespace kv
