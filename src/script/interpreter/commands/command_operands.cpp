/*
 * Reads a line's target as a handle and its operands as colours, rounding the script's numbers on
 * the way.
 */
#include "script/interpreter/commands/command_operands.h"

#include "platform/rounding.h"
#include "script/interpreter/line_evaluate.h"
#include "script/macro/macro_item.h"
#include "script/variables/variable_item.h"

namespace kv {

int32_t TargetHandle(const TMacroItem& item, TMacroRun& run)
{
    if (item.Fnc0 != FncPlainVariable)
        return 0;
    const TVariableItem* var = FindVariable(run, item);
    return var && var->VarType == vkNumber ? RoundHalfEven(var->Value) : 0;
}

TColor ColourOperand(double value)
{
    // Going through 64 bits keeps values above the signed 32-bit range whole before the cut: -1
    // and 4294967295 both give 0xFFFFFFFF.
    return TColor(uint32_t(RoundHalfEven<int64_t>(value)));
}

}  // namespace kv
