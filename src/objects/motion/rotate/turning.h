#pragma once

#include <cstdint>

namespace kv {

// A picture that turns by itself, the rotating kinds' shared part: DAngle
// degrees a tick, either on and on or rocking back and forth between
// MinAngle and MaxAngle. The kind stores each new angle through its own
// angle writer.
struct TTurning {
    // All 0 until the kind's Create sets its defaults.
    float FDelta = 0;
    bool FRocking = false;
    float FMinAngle = 0;
    float FMaxAngle = 0;

    // The angle after `angle` in a tick, the step turned back where it
    // reaches a bound. The rotate object turns at the bound its step goes
    // towards; the scale-rotate object at the bound on the side of 0 the new
    // angle lies on, so a range on one side of 0 turns there only after the
    // angle has crossed 0 (bySignOfAngle). Rocking over an empty range is
    // switched off for good.
    float NextAngle(float angle, bool bySignOfAngle);
};

}  // namespace kv
