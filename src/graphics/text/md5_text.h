#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// The MD5 digest of the text as 7-bit ASCII (every UTF-16 unit above 127
// taken as '?'), in 32 lower-case hexadecimal digits. Scenes keep the digest
// of their own file name, so this must not change.
QString MD5OfStr(QStringView text);

}  // namespace kv
