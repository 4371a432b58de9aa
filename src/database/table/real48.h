#pragma once

#include <cstdint>

namespace kv {

// The 6-byte real of real fields and number keys: byte 0 the exponent biased
// by 129 (0 means the value zero), bytes 1..5 a 39-bit fraction low byte
// first with the sign in the top bit of byte 5.
constexpr int Real48Size = 6;

double Real48ToDouble(const uint8_t* r);
// Rounds to the nearest representable value (halves to even); a value below
// the range is stored as zero. False, with zeros stored, when the value is
// too large for the format or is not a number.
bool DoubleToReal48(double value, uint8_t* r);

}  // namespace kv
