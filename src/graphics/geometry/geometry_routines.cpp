#include "graphics/geometry/geometry_routines.h"

#include "platform/rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kv {

namespace {

constexpr double DegToRad = std::numbers::pi / 180;

double TanDeg(double degrees)
{
    return std::tan(degrees * DegToRad);
}

double AtanDeg(double v)
{
    return std::atan(v) / DegToRad;
}

// An angle taken into 0..360 as the octant classes see it.
double NormalisedAngle(double angle)
{
    return FloatMod(angle < 0 ? angle + 360 : angle, 360);
}

// Equal within the resolution of single-precision values.
bool SameSingle(float a, float b)
{
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-4, 1e-4);
    return std::fabs(double(a) - double(b)) <= epsilon;
}

QPoint PointAt(double x, double y)
{
    return QPoint(SaturateCast<int32_t>(x), SaturateCast<int32_t>(y));
}

}  // namespace

double FloatMod(double value, int32_t n)
{
    // Truncating value and then dividing in whole numbers removes the same
    // multiples as truncating value / n, and fmod does that exactly, also for
    // values beyond any whole-number type.
    return std::fmod(value, double(n));
}

int32_t AngleOctant(double angle)
{
    const double a = NormalisedAngle(angle);
    if (!(a >= 0 && a < 360))
        return 0;
    for (int32_t k = 0; k < 8; ++k) {
        const double edge = 45.0 * k;
        if (a == edge)
            return int32_t(edge);
        if (a < edge + 45)
            return k + 1;
    }
    return 0;
}

QPoint RayExitPoint(double angle, int32_t x, int32_t y, const QRect& r)
{
    double left = r.left(), top = r.top();
    const double right = left + r.width(), bottom = top + r.height();
    if (!(left <= x && x < right && top <= y && y < bottom))
        return QPoint(x, y);

    const int32_t g = AngleOctant(angle);
    const double h = NormalisedAngle(angle);
    // Inside the rectangle only the left and top edges can fail to lie beyond
    // the point, when it sits on them.
    if (x <= left)
        left = 2 * left - x - 10;
    if (y <= top)
        top = 2 * top - y - 10;

    const auto rounded = [](double v) { return RoundHalfEvenF(v); };
    switch (g) {
    case 1:
    case 45: return PointAt(x + rounded(TanDeg(h) * (y - top)), top);
    case 2: return PointAt(x + rounded((y - top) / TanDeg(90 - h)), top);
    case 90: return PointAt(right, y);
    case 3:
    case 135: return PointAt(right, y + rounded(TanDeg(h - 90) * (right - x)));
    case 4: return PointAt(x + rounded(TanDeg(180 - h) * (bottom - y)), bottom);
    case 180: return PointAt(x, bottom);
    case 5:
    case 225: return PointAt(x - rounded(TanDeg(h - 180) * (bottom - y)), bottom);
    case 6: return PointAt(left, y + rounded(TanDeg(270 - h) * (x - left)));
    case 270: return PointAt(left, y);
    case 7:
    case 315: return PointAt(left, y - rounded(TanDeg(h - 270) * (x - left)));
    case 8: return PointAt(x - rounded(TanDeg(360 - h) * (y - top)), top);
    default:  // 0: straight up
        return PointAt(x, top);
    }
}

double GetLineAngle(float x1, float y1, float x2, float y2)
{
    if (SameSingle(x1, x2) && SameSingle(y1, y2))
        return 0;
    const double dx = std::fabs(double(x2) - x1) + 1;
    const double dy = std::fabs(double(y2) - y1) + 1;
    if (x2 > x1 && y2 < y1)
        return AtanDeg(dx / dy);
    if (x2 > x1 && y2 > y1)
        return 90 + AtanDeg(dy / dx);
    if (x2 < x1 && y2 > y1)
        return 180 + AtanDeg(dx / dy);
    if (x2 < x1 && y2 < y1)
        return 270 + AtanDeg(dy / dx);
    if (x2 == x1 && y2 > y1)
        return 180;
    if (x2 > x1 && y2 == y1)
        return 90;
    if (x2 < x1 && y2 == y1)
        return 270;
    return 0;  // straight up, or a coordinate that is not a number
}

float PointDistance(float x1, float y1, float x2, float y2)
{
    if (x1 == x2 && y1 == y2)
        return 0;
    if (x1 == x2)
        return std::fabs(y2 - y1);
    if (y1 == y2)
        return std::fabs(x2 - x1);
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    return d <= std::numeric_limits<float>::max() ? float(d) : std::numeric_limits<float>::infinity();
}

}  // namespace kv
