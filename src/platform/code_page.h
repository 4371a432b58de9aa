#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kv {

// Stored names are 8-bit text. The files were made by writing Windows-1252
// and reading every byte back as the character of the same code, so reading
// here is byte = code. Writing keeps codes 0..255 as their own bytes (so
// what was read writes back unchanged) and maps the 1252 punctuation
// (U+20AC, U+2018 ...) to its bytes; any other character becomes '?'.
QString NarrowToString(QByteArrayView bytes);
QByteArray StringToNarrow(QStringView text);
char CharToNarrow(char16_t c);

}  // namespace kv
