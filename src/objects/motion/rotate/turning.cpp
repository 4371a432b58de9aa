/*
 * Steps a turning object's angle and reverses the step at a rocking bound.
 */
#include "objects/motion/rotate/turning.h"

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
    // Not clamped to the bound: from 3 with a step of 5 and a maximum of 5 it returns 8, and the
    // next step is -5.
    return next;
}

}  // namespace kv
