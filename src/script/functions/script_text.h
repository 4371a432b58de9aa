#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// Text routines of the script functions; positions are 1-based and counts
// are in UTF-16 units.

// Without the leading and/or trailing characters of code 32 or below
// (spaces and control characters).
QStringView TrimmedView(QStringView text, bool leading, bool trailing);

// Every occurrence of old replaced by with; old empty gives text back. The
// result stops at MaxFormulaText.
QString ReplaceText(const QString& text, const QString& old, const QString& with, Qt::CaseSensitivity cs);

// The value of the first line "key = value" of text whose trimmed key equals
// key (case ignored over every letter), read as a number ("." or ","); 0
// when no line has the key or its value is not a number.
double ValueOfKey(QStringView text, QStringView key);

}  // namespace kv
