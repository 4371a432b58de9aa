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
    if (r[0] == 0)
        return 0;
    const uint64_t fraction = uint64_t(r[5] & 0x7F) << 32 | qFromLittleEndian<uint32_t>(r + 1);
    // Every value of the format is a normal double (its exponents -128..126
    // lie well inside the double's), so the bits are put together directly:
    // the same sign, exponent and fraction, the fraction 13 bits wider.
    const uint64_t bits = uint64_t(r[5] & 0x80) << 56 | uint64_t(r[0] - Real48ExponentBias + 1023) << 52 |
                          fraction << (52 - Real48FractionBits);
    return std::bit_cast<double>(bits);
}
// Rounds to the nearest representable value (halves to even); a value below
// the range is stored as zero. False, with zeros stored, when the value is
// too large for the format or is not a number.
bool DoubleToReal48(double value, uint8_t* r);

}  // namespace kv
