// The path mover's properties by number, for scripts, formulas and animations.
#include "objects/interactive/path_mover/dg_obj_path_mover.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "scene/path/path_limits.h"

namespace kv {

void TDGObjPathMover::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnAngle:
        if (TPathItem* point = EditedPoint())
            point->Angle = float(value);
        break;
    case pnItemIndex: SetItemIndex(RoundHalfEven(value)); break;
    // A script's step and swing are held to the writer's limits.
    case pnStep: FStep = PathStep(RoundHalfEven(value)); break;
    case pnFrequency: FFreq = WaveFrequency(float(value)); break;
    case pnAmplify: FAmplifier = WaveAmplitude(float(value)); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjPathMover::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TPathItem* point = EditedPoint();
    switch (number) {
    case pnXPos: value = point ? point->X : Fx; break;
    case pnYPos: value = point ? point->Y : Fy; break;
    case pnAngle: value = point ? point->Angle : 0; break;
    case pnItemIndex: value = FCurrent; break;
    case pnCount: value = FPath.Count(); break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    text.clear();
    return vkNumber;
}

void TDGObjPathMover::OfferKindProps(TDataStringList& list)
{
    static constexpr uint16_t Offered[] = {
        pnCount, pnReturn, pnSpeed,      pnItemIndex, pnEnableRotate,
        pnAngle, pnStep,   pnTurbulence, pnFrequency, pnAmplify,
    };
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
}

}  // namespace kv
