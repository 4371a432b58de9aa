#pragma once

#include "database/table/real48.h"

#include <QByteArrayView>
#include <QtEndian>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace kv {

// How a value lies in a field's bytes, for the handles of the current record
// and for scans that read records in place alike. Every reader stays inside
// the bytes it is given: a field narrower than its type gives the bytes
// there are, the rest as zeros. Inline, because a scan calls them for every
// field of every record.

// The bytes of a field narrower than 8 as one little-endian number, the
// missing high bytes zero. Shifts, not a copy of a varying length: a copy
// would be a library call, and a call anywhere in a scan's loop sends the
// caller's floating-point sums to memory for the whole loop.
inline uint64_t ShortFieldBits(std::span<const uint8_t> field)
{
    uint64_t bits = 0;
    for (size_t k = 0; k < field.size() && k < 8; ++k)
        bits |= uint64_t(field[k]) << (8 * k);
    return bits;
}

template <typename T> T LoadField(std::span<const uint8_t> field)
{
    static_assert(sizeof(T) <= 8);
    // A field as wide as its type, the case of every well-made table, is read
    // in one fixed-size step that the compiler turns into a single load.
    if (field.size() >= sizeof(T))
        return qFromLittleEndian<T>(field.data());
    uint8_t raw[8];
    qToLittleEndian(ShortFieldBits(field), raw);
    return qFromLittleEndian<T>(raw);
}

// The 8-bit text: the bytes up to the first NUL or the field's end. Fields
// are short, so the NUL is looked for eight bytes at a time in place of a
// library call, and the first eight, where most texts end, before any loop.
inline QByteArrayView FieldText(std::span<const uint8_t> field)
{
    const uint8_t* p = field.data();
    const size_t size = field.size();
    // A byte's top bit is set here where the byte is zero; the lowest such
    // bit is exact, the first NUL.
    const auto zeros = [p](size_t at) {
        uint64_t word;
        std::memcpy(&word, p + at, 8);
        word = qFromLittleEndian(word);
        return (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
    };
    const auto text = [p](size_t n) { return QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(n)); };
    size_t n = 0;
    if (size >= 8) {
        if (const uint64_t found = zeros(0))
            return text(size_t(std::countr_zero(found)) / 8);
        for (n = 8; n + 8 <= size; n += 8)
            if (const uint64_t found = zeros(n))
                return text(n + size_t(std::countr_zero(found)) / 8);
    }
    while (n < size && p[n] != 0)
        ++n;
    return text(n);
}

// The 6-byte real.
inline double FieldReal(std::span<const uint8_t> field)
{
    if (field.size() >= size_t(Real48Size))
        return Real48ToDouble(field.data());
    uint8_t raw[8];
    qToLittleEndian(ShortFieldBits(field), raw);
    return Real48ToDouble(raw);
}

}  // namespace kv
