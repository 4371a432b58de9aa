// Colours 0x00BBGGRR from their parts.

#include "graphics/draw/colors.h"
#include "graphics/draw/hls_color.h"
#include "platform/rounding.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

#include <algorithm>

namespace kv {
namespace {

// RGB takes the low byte of each part; HLS takes each part within 0 to 255.
TValueKind OfThreeParts(TFunctionCall& call)
{
    if (call.Count() != 3)
        return call.Number(0);
    int parts[3];
    for (int i = 0; i < 3; ++i)
        parts[i] = RoundHalfEven<int>(call.Arg(i).Number());
    if (call.Code() == fnRgb)
        return call.Number(RGBToColor(parts[0], parts[1], parts[2]));
    for (int& part : parts)
        part = std::clamp(part, 0, 255);
    return call.Number(HLSToRGB(parts[0], parts[1], parts[2]));
}

}  // namespace

void AddColourFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnRgb, fnHls}, &OfThreeParts);
}

}  // namespace kv
