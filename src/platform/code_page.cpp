#include "platform/code_page.h"

namespace kv {

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252; 0 marks an unused byte.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

QString NarrowToString(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.data(), bytes.size());
}

char CharToNarrow(char16_t c)
{
    // Every code a stored name can come back as (0..255, byte = code) writes
    // its own byte, so a name read and written again keeps its bytes.
    if (c <= 0xFF)
        return char(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == c)
            return char(0x80 + i);
    return '?';
}

QByteArray StringToNarrow(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = CharToNarrow(text[i].unicode());
    return out;
}

}  // namespace kv
