// The skew object's shear over time: its start, the legs of a turbulent
// shear, and the tick.
#include "objects/motion/skew/dg_obj_skew.h"

#include "platform/rounding.h"
#include "scene/object/scene_services.h"
#include "scene/scene/dg_scene.h"

#include <algorithm>

namespace kv {
namespace {

// A turbulent leg turns back to where it began in all but this one of
// every seven draws.
constexpr int LegChoices = 100;
constexpr int OneWayEvery = 7;

}  // namespace

void TDGObjSkew::BindModel()
{
    FAni.OnGetFirstFrame = [this](TAnimationModel*, float& value) { value = FCurrent; };
    // Stored as the model gives it: the drawing keeps the shear finite.
    FAni.OnProcess = [this](TAnimationModel*, float value) {
        FCurrent = value;
        UpdateLocalRect();
    };
    FAni.OnFinish = [this](TAnimationModel*) {
        if (FLegs && FDuration != 0)
            NextLeg();
    };
}

void TDGObjSkew::BeforePlay()
{
    TDGObjBase::BeforePlay();
    if (FActive)
        StartSkew();
}

void TDGObjSkew::StartSkew()
{
    const TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    if (FDuration == 0 || !scene || !scene->Playing())
        return;
    FAni.SetDuration(FDuration);
    FAni.SetStartValue(FMin);
    FAni.SetStopValue(FMax);
    FAni.SetLoop(!FTurbulence);
    if (FTurbulence)
        FAni.SetAutoReverse(false);
    FLegs = FTurbulence;
    FAni.Start();
}

void TDGObjSkew::NextLeg()
{
    if (!FParent)
        return;
    QRandomGenerator& random = FParent->RandomSource();
    FAni.SetStartValue(FCurrent);
    FAni.SetStopValue(FMin + (double(FMax) - FMin) * random.generateDouble());
    FAni.SetAutoReverse(int(random.bounded(LegChoices)) % OneWayEvery != 0);
    const int64_t ticks = RoundHalfEven<int64_t>(FDuration / 2.0 + random.generateDouble() * FDuration);
    FAni.SetDuration(std::min<int64_t>(ticks, FDuration));
    FAni.Start();
}

void TDGObjSkew::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled)
        return;
    if (!FDib && FParent)
        FDib = FParent->Reload(FID);
    if (!FActive)
        return;
    if (FDib) {
        const float oldX = Fx, oldY = Fy;
        if (FPathMoving) {
            StepPathMoving();
        } else {
            Fx = float(Fx + FDx);
            Fy = float(Fy + FDy);
            // Without Return both edges send it to the left (top) edge.
            if (FRegion.Left > Fx || Fx > FRegion.Right) {
                if (FReturn)
                    FDx = -FDx;
                else
                    Fx = FRegion.Left;
            }
            if (FRegion.Top > Fy || Fy > FRegion.Bottom) {
                if (FReturn)
                    FDy = -FDy;
                else
                    Fy = FRegion.Top;
            }
        }
        if (FAni.Running())
            FAni.ProcessTick();
        PositionChanged(oldX, oldY, Fx, Fy);
    }
    FParentSetPos = false;
}

void TDGObjSkew::ChangeActive(bool value)
{
    if (!StoreActive(value))
        return;
    if (value)
        StartSkew();
    else
        FAni.StopAtCurrent();
}

void TDGObjSkew::SetDuration(int32_t value)
{
    FDuration = std::max(value, 0);
    if (!FParent || FParent->Designing())
        return;
    if (FDuration == 0)
        FAni.StopAtCurrent();
    else if (!FAni.Running() && FEnabled && FActive)
        StartSkew();
}

}  // namespace kv
