#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kv {

// Stored names are 8-bit text. The files were made by writing Windows-1252
// and reading every byte back as the character of the same code, so reading
// here is byte = code, and writing maps the 1252 punctuation (U+20AC, U+2018
// ...) to its bytes; a character 1252 lacks becomes '?'.
QString NarrowToString(QByteArrayView bytes);
QByteArray StringToNarrow(QStringView text);
char CharToNarrow(char16_t c);

}  // namespace kv
