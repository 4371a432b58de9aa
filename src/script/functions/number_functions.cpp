// Arithmetic and trigonometry of one number.

#include "platform/rounding.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

#include <cmath>
#include <numbers>

namespace kv {
namespace {

constexpr double Pi = std::numbers::pi;

// Outside their domains the roots, logarithms and inverse sines read 0, so
// that a script goes on with a number it can print.
double ArcSin(double x)
{
    if (std::fabs(x) == 1)
        return x * Pi / 2;
    return std::fabs(x) < 1 ? std::atan(x / std::sqrt(1 - x * x)) : 0;
}

// Kept as lessons were written against it: an arc tangent, so that the
// answer lies between -pi/2 and pi/2 (ARCCOS(-0.5) is -pi/3).
double ArcCos(double x)
{
    if (x == 0)
        return Pi / 2;
    return std::fabs(x) <= 1 ? std::atan(std::sqrt(1 - x * x) / x) : 0;
}

TValueKind OfOneNumber(TFunctionCall& call)
{
    const double x = call.Single().Number();
    switch (call.Code()) {
    case fnInt: return call.Number(std::trunc(x));
    case fnRound: return call.Number(RoundHalfEvenF(x));
    case fnAbs: return call.Number(std::fabs(x));
    case fnSin: return call.Number(std::sin(x));
    case fnCos: return call.Number(std::cos(x));
    case fnTan: return call.Number(std::cos(x) == 0 ? 0 : std::sin(x) / std::cos(x));
    case fnCotan: return call.Number(std::sin(x) == 0 ? 0 : std::cos(x) / std::sin(x));
    case fnArcTan: return call.Number(std::atan(x));
    case fnArcSin: return call.Number(ArcSin(x));
    case fnArcCos: return call.Number(ArcCos(x));
    case fnSqr: return call.Number(x * x);
    case fnSqrt: return call.Number(x >= 0 ? std::sqrt(x) : 0);
    case fnLn: return call.Number(x > 0 ? std::log(x) : 0);
    default: return call.Number(x * Pi / 180);  // fnRadian
    }
}

// No argument is evaluated.
TValueKind PiValue(TFunctionCall& call)
{
    return call.Number(Pi);
}

}  // namespace

void AddNumberFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnInt, fnRound, fnAbs, fnSin, fnCos, fnTan, fnCotan, fnArcTan, fnArcSin, fnArcCos, fnSqr, fnSqrt,
               fnLn, fnRadian},
              &OfOneNumber);
    table.Add({fnPi}, &PiValue);
}

}  // namespace kv
