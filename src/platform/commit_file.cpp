#include "platform/commit_file.h"

#include <QSaveFile>

namespace kv {

// A file that is not committed is discarded when its object goes, and keeps
// its error text for the caller's message until then.
bool CommitFile(QSaveFile& file)
{
    return file.flush() && file.commit();
}

}  // namespace kv
