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

template <typename T>
T LoadField(std::span<const uint8_t> field)
{
    // A field as wide as its type, the case of every well-made table, is read
    // in one fixed-size step that the compiler turns into a single load.
    if (field.size() >= sizeof(T))
        return qFromLittleEndian<T>(field.data());
    uint8_t raw[sizeof(T)] = {};
    if (!field.empty())
        std::memcpy(raw, field.data(), field.size());
    return qFromLittleEndian<T>(raw);
}

// The 8-bit text: the bytes up to the first NUL or the field's end. Fields
// are short, so the NUL is looked for eight bytes at a time in place of a
// library call.
inline QByteArrayView FieldText(std::span<const uint8_t> field)
{
    const uint8_t* p = field.data();
    const size_t size = field.size();
    size_t n = 0;
    for (; n + 8 <= size; n += 8) {
        uint64_t word;
        std::memcpy(&word, p + n, 8);
        word = qFromLittleEndian(word);
        // A byte's top bit is set here where the byte is zero; the lowest
        // such bit is exact, the first NUL.
        if (const uint64_t zeros = (word - 0x0101010101010101u) & ~word & 0x8080808080808080u)
            return QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(n + size_t(std::countr_zero(zeros)) / 8));
    }
    while (n < size && p[n] != 0)
        ++n;
    return QByteArrayView(reinterpret_cast<const char*>(p), qsizetype(n));
}

// The 6-byte real.
inline double FieldReal(std::span<const uint8_t> field)
{
    if (field.size() >= size_t(Real48Size))
        return Real48ToDouble(field.data());
    uint8_t raw[Real48Size] = {};
    if (!field.empty())
        std::memcpy(raw, field.data(), field.size());
    return Real48ToDouble(raw);
}

}  // namespace kv
