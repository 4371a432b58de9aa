#pragma once

#include <QString>

namespace kv {

// "major.minor" of the program version: the application's version when the
// shell has set one, else the version the program was built as.
QString GetAppVersion();

}  // namespace kv
