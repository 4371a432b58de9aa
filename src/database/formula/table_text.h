#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// Text routines behind the table formula functions; positions are 1-based
// and counts are in UTF-16 units.

// The decimal text with "0" put in front until it has at least `digits`
// characters (in front of a "-" too: -5 to 3 digits is "0-5").
QString IntToZeroStr(int value, int digits);
QString Replicate(QStringView text, int n);
QString Space(int n);
QString Left(QStringView text, int n);
QString Right(QStringView text, int n);
// count characters from position index (below 1 counts as 1), cut at the end.
QString Mid(QStringView text, int index, int count);
// target with its characters from position index replaced one by one by
// those of source; never longer than target.
QString Overwrite(QStringView source, QStringView target, int index);
// Exactly 8 upper-case hexadecimal digits, negative values in two's complement.
QString IntToHex8(int32_t value);
// The low 8 bits as "0" and "1", most significant first.
QString ByteToBinStr(int32_t value);
// A number text shown to the user: every "." and "," becomes the decimal
// separator of the user's locale ("2,5" on a Vietnamese desktop).
QString WithUserDecimalSeparator(QString text);

}  // namespace kv
