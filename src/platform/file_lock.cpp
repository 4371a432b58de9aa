/*
 * Asks flock for an exclusive lock without waiting, so a refusal returns at once.
 */
#include "platform/file_lock.h"

#include <QFileDevice>
#include <sys/file.h>

namespace kv {

bool TryLockExclusive(QFileDevice& file)
{
    const int fd = file.handle();
    return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace kv
