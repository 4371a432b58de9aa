#pragma once

#include <QString>

namespace kv {

// Where an installed program's own files are (the course it was built with
// in "Data", the symbol table): the folder the install puts them in,
// found from the program's own location, whatever the prefix; ends with
// "/". Empty for a program that is not installed (the build tree), whose
// files lie beside it, and before the application exists.
QString InstalledFilesFolder();

}  // namespace kv
