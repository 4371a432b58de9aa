#include "objects/motion/rotate/turning.h"
#include "scene/object/property_names.h"

namespace kv {

float TTurning::NextAngle(float angle, bool bySignOfAngle)
{
    if (FRocking && FMinAngle >= FMaxAngle)
        FRocking = false;
    const float next = angle + FDelta;
    if (FRocking) {
        const float side = bySignOfAngle ? next : FDelta;
        if ((side > 0 && next >= FMaxAngle) || (side < 0 && next <= FMinAngle))
            FDelta = -FDelta;
    }
    return next;
}

bool TTurning::SetValue(uint16_t number, double value)
{
    switch (number) {
    case pnMinAngle: FMinAngle = float(value); return true;
    case pnMaxAngle: FMaxAngle = float(value); return true;
    case pnRocking: FRocking = value != 0; return true;
    default: return false;
    }
}

bool TTurning::GetValue(uint16_t number, double& value) const
{
    switch (number) {
    case pnMinAngle: value = FMinAngle; return true;
    case pnMaxAngle: value = FMaxAngle; return true;
    case pnRocking: value = FRocking; return true;
    default: return false;
    }
}

}  // namespace kv
