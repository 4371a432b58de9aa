#pragma once

#include "scene/geometry/rect_f.h"

#include <cstdint>

namespace kv {

// The drift settings that scripts reach by number on every kind that drifts
// inside a region: DX (19), DY (20) and the region's edges RegionLeft,
// RegionTop, RegionRight and RegionBottom (21 to 24), each stored as it is
// given. Both answer false, and change nothing, for any other number.
template <typename Step>
bool SetDriftValue(uint16_t number, double value, Step& dx, Step& dy, TRectF& region)
{
    switch (number) {
    case 19: dx = Step(value); return true;
    case 20: dy = Step(value); return true;
    case 21: region.Left = float(value); return true;
    case 22: region.Top = float(value); return true;
    case 23: region.Right = float(value); return true;
    case 24: region.Bottom = float(value); return true;
    default: return false;
    }
}

template <typename Step>
bool GetDriftValue(uint16_t number, double& value, Step dx, Step dy, const TRectF& region)
{
    switch (number) {
    case 19: value = double(dx); return true;
    case 20: value = double(dy); return true;
    case 21: value = region.Left; return true;
    case 22: value = region.Top; return true;
    case 23: value = region.Right; return true;
    case 24: value = region.Bottom; return true;
    default: return false;
    }
}

}  // namespace kv
