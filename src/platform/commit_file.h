#pragma once

class QSaveFile;

namespace kv {

// Puts a file written through QSaveFile in place of the old one; false, with
// the old one left alone, when any of its bytes did not reach the disk.
// QSaveFile's commit alone may answer true after its last buffered bytes
// failed to be written (a full disk), and put a cut-short file in place.
bool CommitFile(QSaveFile& file);

}  // namespace kv
