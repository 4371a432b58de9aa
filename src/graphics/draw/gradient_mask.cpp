/*
 * Evaluates and copies a linear opacity ramp; with the default values, position 0.25 gives 0.75.
 */
#include "graphics/draw/gradient_mask.h"

namespace kv {

float TGradientMask::GetValue(float pos) const
{
    if (pos < MinPos)
        pos = MinPos;
    if (pos > MaxPos)
        pos = MaxPos;
    const float length = MaxPos - MinPos;
    // Tested before the division, which would be 0 / 0 here.
    if (length == 0.0f)
        return StartValue;
    return StartValue + (EndValue - StartValue) * (pos - MinPos) / length;
}

void TGradientMask::Assign(const TGradientMask* value)
{
    if (value)
        *this = *value;
}

}  // namespace kv
