#include "database/table/real48.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

constexpr int FractionBits = Real48FractionBits;
constexpr int ExponentBias = Real48ExponentBias;
constexpr uint64_t Hidden = uint64_t(1) << FractionBits;  // the leading 1 the format leaves out

}  // namespace

bool DoubleToReal48(double value, uint8_t* r)
{
    std::memset(r, 0, Real48Size);
    if (!std::isfinite(value))
        return false;
    if (value == 0)
        return true;
    int e = 0;
    const double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
    // The mantissa with its hidden bit is 40 bits; nearbyint rounds halves to even.
    uint64_t mantissa = uint64_t(std::nearbyint(std::ldexp(m, FractionBits + 1)));
    int exponent = e - 1 + ExponentBias;
    if (mantissa >> (FractionBits + 1)) {
        mantissa >>= 1;
        ++exponent;
    }
    if (exponent <= 0)
        return true;
    if (exponent > 255)
        return false;
    const uint64_t fraction = mantissa & (Hidden - 1);
    r[0] = uint8_t(exponent);
    for (int i = 1; i <= 5; ++i)
        r[i] = uint8_t(fraction >> (8 * (i - 1)));
    if (value < 0)
        r[5] |= 0x80;
    return true;
}

}  // namespace kv
