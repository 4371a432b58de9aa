#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "graphics/text/narrow_buffer.h"

namespace kv {

// The key orders of indexes and key searches. Each gives a negative number, 0
// or a positive number. 8-bit keys end at their first NUL or at the end of the
// view; each byte is the character of the same code.

// Code by code, with case.
int StrCompEx(QByteArrayView a, QByteArrayView b);
// ASCII letters without case; texts equal that way are ordered by StrCompEx.
int StrICompEx(QByteArrayView a, QByteArrayView b);
// ASCII letters without case only.
int ExStrComp(QByteArrayView a, QByteArrayView b);

// UTF-16 texts, ASCII letters without case (every other unit by its code);
// `maxLen` < 0 compares whole texts.
int WideTextCompare(QStringView a, QStringView b, qsizetype maxLen = -1);
// UTF-16 texts by code units, with case.
int WideStrCompare(QStringView a, QStringView b, qsizetype maxLen = -1);

// Vietnamese alphabetical order, with and without case.
int idxVietStrComp(QStringView a, QStringView b);
int idxVietStrIComp(QStringView a, QStringView b);

// Near (prefix) searches over 8-bit keys: blanks and - ' , . ; : ( / \ are taken
// out of the field text, then both are cut to `length` and compared without case.
int NearKeyCompare(QByteArrayView key, QByteArrayView fieldText, int length);
int NearWideKeyCompare(QStringView key, QStringView fieldText, int length);

// The text with only 'a'..'z' folded to 'A'..'Z'.
QString FoldAsciiUpper(QStringView text);

}  // namespace kv
