#pragma once

#include <QByteArrayView>
#include <QString>

namespace kv {

// A stored UTF-16 text, little-endian units, up to its first NUL unit or the
// end of the bytes; an odd last byte is half a unit and no character.
QString WideBytesToStr(QByteArrayView bytes);

}  // namespace kv
