#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// The narrow-text escape of texts stored one byte a character (property text
// in object records, stored scripts, the text form of equations): every UTF-16
// unit above 255 becomes "&#", its decimal code and "#". '&' and '#' are not
// escaped, so a stored "&#65#" always reads back as "A"; stored files rely on
// exactly this, so it stays.
QString EncodeCharRefs(QStringView text);
// Turns "&#" + decimal digits + an optional '#' back into the character whose
// code is the low 16 bits of the number. A reference whose number is 0, has no
// digits or does not fit 32 bits gives nothing. Any input is safe.
QString DecodeCharRefs(QStringView text);

}  // namespace kv
