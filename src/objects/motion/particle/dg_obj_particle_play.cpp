// The particle emitter's tick: ageing, fading and deleting its particles,
// and the births; and the free place for the scene's current object.
#include "objects/motion/particle/dg_obj_particle.h"

#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>

namespace kv {
namespace {

// A particle fades over this many last ticks of its life.
constexpr int32_t FadeTicks = 10;

}  // namespace

TDGScene* TDGObjParticle::Scene() const
{
    return FParent ? FParent->DGScene() : nullptr;
}

double TDGObjParticle::Chance()
{
    // At least 0 and below 1. Without a parent it is 0, which puts a place at the low edge of the
    // region.
    return FParent ? FParent->RandomSource().generateDouble() : 0;
}

void TDGObjParticle::ForgetFreed()
{
    std::erase_if(FObjs, [](const TDGObjRef& ref) { return !ref; });
}

std::vector<TDGObjBase*> TDGObjParticle::Particles()
{
    // Done first so that the result holds no null. The vector is a copy, so a loop over it is not
    // upset when FObjs changes, but its pointers last only as long as the objects do.
    ForgetFreed();
    std::vector<TDGObjBase*> live;
    live.reserve(FObjs.size());
    for (const TDGObjRef& ref : FObjs)
        live.push_back(ref.Get());
    return live;
}

void TDGObjParticle::ClearAll()
{
    if (!FParent)
        return;
    // They leave the list when the scene frees them.
    for (TDGObjBase* particle : Particles())
        FParent->DeleteThis(particle);
}

void TDGObjParticle::BeforePlay()
{
    TDGObjBase::BeforePlay();
    FCount = std::max<int16_t>(FInterval, 1);
    // Dropped, not deleted: the emitter no longer ages these objects or counts them towards its
    // maximum.
    FObjs.clear();
}

void TDGObjParticle::Age()
{
    // Without a life time the particles stay until they are cleared or the scene frees them.
    if (FLifeTime <= 0)
        return;
    for (TDGObjBase* particle : Particles()) {
        // A life of 100 becomes 99 at the first ageing. At 9 left the opacity is set to 90, at 1
        // to 10, and at 0 the particle is handed over for deletion, on its 100th tick.
        const int32_t left = particle->InternalData() - 1;
        particle->SetInternalData(left);
        if (FFade && left < FadeTicks)
            particle->ChangeTransparent(left * 10);
        if (left <= 0)
            FParent->DeleteThis(particle);
    }
}

void TDGObjParticle::Emit()
{
    TDGScene* scene = Scene();
    // Freed particles must go before the count below, or they would still take up places under the
    // maximum.
    ForgetFreed();
    if (!scene || FObjNames.isEmpty() || qsizetype(FObjs.size()) >= std::min(FMax, MostParticles))
        return;
    // The bound itself is never drawn, so three names give 0, 1 or 2. The list must not be empty
    // here, which the test above ensures.
    const QString& name = FObjNames[qsizetype(FParent->RandomSource().bounded(quint32(FObjNames.size())))];
    TDGObjBase* model = scene->GetObjectName(name);
    // A name that finds no object, or a clone that fails, costs this birth; the next try comes an
    // interval later.
    TDGObjBase* particle = model ? scene->NewFrom(model) : nullptr;
    if (!particle)
        return;
    particle->SetObjName(model->ObjName() + QStringLiteral("_particle"));
    const float w = float(RoundHalfEven(FRegion.Width())), h = float(RoundHalfEven(FRegion.Height()));
    // Two declarations fix the order of the draws, X before Y; as arguments of one call their
    // order would be open. With Left 100, a width of 200 and a draw of 0.25 the particle stands at
    // 150.
    const double r1 = Chance(), r2 = Chance();
    particle->SetPosition(FRegion.Left + w * float(r1), FRegion.Top + h * float(r2));
    particle->ChangeVisible(true);
    particle->ChangeActive(true);
    // Each particle carries its own remaining ticks, so a later change of LifeTime does not alter
    // the count of those already born.
    particle->SetInternalData(FLifeTime);
    // Listed before the script runs, so a Clear from OnBorn reaches the new particle too.
    FObjs.emplace_back(particle);
    if (TMacroList* macro = Macro(msUser)) {
        TSceneEventValues& values = FParent->EventValues();
        values.Value1 = values.Value2 = 0;
        macro->Execute(this, msUser);
    }
}

void TDGObjParticle::Action(TDGDibContext& /*context*/)
{
    if (FObjNames.isEmpty() || !FParent || !FActive || !FEnabled || FParent->Designing())
        return;
    // Ageing comes before the birth, so a new particle does not lose a tick on the day it appears.
    Age();
    FCount = int16_t(FCount - 1);
    if (FCount != 0)
        return;
    Emit();
    // Reloaded after Emit, so an interval set by the OnBorn script applies at once. It is reloaded
    // even when nothing was born.
    FCount = std::max<int16_t>(FInterval, 1);
}

float TDGObjParticle::FreePlace(bool alongX)
{
    const float low = alongX ? FRegion.Left : FRegion.Top;
    const float high = alongX ? FRegion.Right : FRegion.Bottom;
    const auto span = float(RoundHalfEven(alongX ? FRegion.Width() : FRegion.Height()));
    TDGScene* scene = Scene();
    TDGObjBase* current = scene ? scene->CurrentObj() : nullptr;
    // With no current object there is no size to test, so one random place is returned without a
    // search.
    if (!current)
        return float(RoundHalfEven(low + span * Chance()));
    const std::vector<TDGObjBase*> live = Particles();
    const auto taken = [&](float at) {
        // A place outside the region counts as taken, which forces a draw when the object starts
        // out there. Only its left or top edge is held to the region.
        if (at < low || at > high)
            return true;
        // The column (or row) of the scene the object would stand in.
        const TRectF lane = alongX ? TRectF{at, 0, at + float(current->Width()), float(FParent->ViewHeight())}
                                   : TRectF{0, at, float(FParent->ViewWidth()), at + float(current->Height())};
        return std::any_of(live.begin(), live.end(), [&](TDGObjBase* particle) {
            // The current object may be a particle itself and would otherwise block its own place.
            return particle != current && lane.IntersectsWith(particle->ObjRect());
        });
    };
    // A region full of particles has no free place: after so many draws
    // the last one is the answer.
    float at = alongX ? current->XPos() : current->YPos();
    // The search starts from where the object stands, so a place that is already free is kept
    // without a draw.
    for (int tries = 0; tries < FreePlaceTries && taken(at); ++tries)
        at = low + span * float(Chance());
    return float(RoundHalfEven(at));
}

}  // namespace kv
