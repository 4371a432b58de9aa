#pragma once

#include <QtEndian>
#include <bit>
#include <cstdint>

namespace kv {

// The 6-byte real of real fields and number keys: byte 0 the exponent biased
// by 129 (0 means the value zero), bytes 1..5 a 39-bit fraction low byte
// first with the sign in the top bit of byte 5.
constexpr int Real48Size = 6;
constexpr int Real48FractionBits = 39;
constexpr int Real48ExponentBias = 129;

// Inline: scans convert a real of every record.
inline double Real48ToDouble(const uint8_t* r)
{
    // The six bytes as one number: the exponent in bits 0..7, the fraction
    // in 8..46, the sign in 47. Every value of the format is a normal double
    // (its exponents -128..126 lie well inside the double's), so the bits
    // are moved into place directly: the same sign, exponent and fraction,
    // the fraction 13 bits wider. A few shifts and masks, no branch but the
    // zero's, because a scan converts a real of every record.
    const uint64_t w = qFromLittleEndian<uint32_t>(r) | uint64_t(qFromLittleEndian<uint16_t>(r + 4)) << 32;
    const uint64_t exponent = w & 0xFF;
    if (exponent == 0)
        return 0;
    constexpr uint64_t FractionMask = ((uint64_t(1) << Real48FractionBits) - 1) << (52 - Real48FractionBits);
    const uint64_t bits = (w << 16 & uint64_t(1) << 63) | (w << (52 - Real48FractionBits - 8) & FractionMask) |
        (exponent - Real48ExponentBias + 1023) << 52;
    return std::bit_cast<double>(bits);
}
// Rounds to the nearest representable value (halves to even); a value below
// the range is stored as zero. False, with zeros stored, when the value is
// too large for the format or is not a number.
bool DoubleToReal48(double value, uint8_t* r);

}  // namespace kv
