#pragma once

#include "graphics/draw/colors.h"

#include <cstdint>

namespace kv {

class TMacroItem;
struct TMacroRun;

// How the command families read what a line names beyond plain numbers.

// The handle of the scene's object manager that a line's target names: the
// target must be a plain "$" variable of kind Number, whose rounded number
// is the handle. 0, which no handle is, for any other target.
int32_t TargetHandle(const TMacroItem& item, TMacroRun& run);

// An operand's number as the 32-bit colour it stands for, rounded: colours
// with the top bit set and negative numbers keep their low 32 bits.
TColor ColourOperand(double value);

}  // namespace kv
