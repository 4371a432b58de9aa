// Points, lines and rectangles of the scene's plane, in whole units.

#include "graphics/geometry/geometry_routines.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

namespace kv {
namespace {

int32_t Whole(double v)
{
    return RoundHalfEven<int32_t>(v);
}

// Left <= x < right and top <= y < bottom: the right and bottom edges lie outside.
TValueKind PtInRect(TFunctionCall& call)
{
    if (call.Count() < 6)
        return call.Boolean(false);
    int32_t v[6];
    for (int i = 0; i < 6; ++i) {
        const TArgument a = call.Arg(i);
        if (!a.IsNumber())
            return call.Boolean(false);
        v[i] = Whole(a.Value);
    }
    return call.Boolean(v[2] <= v[0] && v[0] < v[4] && v[3] <= v[1] && v[1] < v[5]);
}

TValueKind OfTwoPoints(TFunctionCall& call)
{
    if (call.Count() < 4)
        return call.Number(0);
    float v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = float(Whole(call.Arg(i).Number()));
    if (call.Code() == fnAngleOfLine)
        return call.Number(GetLineAngle(v[0], v[1], v[2], v[3]));
    return call.Number(PointDistance(v[0], v[1], v[2], v[3]));
}

// Where the ray from (x, y) at the angle leaves the rectangle given, or the
// scene's view, as the key-value text "X=…" CR LF "Y=…" that VALUEOF reads.
TValueKind EndLinePointOfAngle(TFunctionCall& call)
{
    const int count = call.Count();
    if (count < 3)
        return call.Text({});
    double v[7] = {};
    const int used = count >= 7 ? 7 : 3;
    for (int i = 0; i < used; ++i) {
        const TArgument a = call.Arg(i);
        if (!a.IsNumber())
            return call.Text({});
        v[i] = a.Value;
    }
    if (used == 3) {
        v[5] = call.Scene().SceneNumber(pnViewWidth);
        v[6] = call.Scene().SceneNumber(pnViewHeight);
    }
    const int32_t left = Whole(v[3]), top = Whole(v[4]);
    const QRect bounds(left, top, SaturateCast<int32_t>(double(Whole(v[5])) - left),
                       SaturateCast<int32_t>(double(Whole(v[6])) - top));
    // The start's x is cut to whole units, not rounded.
    const QPoint end = RayExitPoint(RoundHalfEvenF(v[2]), TruncSat<int32_t>(v[0]), Whole(v[1]), bounds);
    return call.Text(QStringLiteral("X=%1\r\nY=%2").arg(end.x()).arg(end.y()));
}

}  // namespace

void AddGeometryFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnPtInRect}, &PtInRect);
    table.Add({fnAngleOfLine, fnLineLength}, &OfTwoPoints);
    table.Add({fnEndLinePointOfAngle}, &EndLinePointOfAngle);
}

}  // namespace kv
