#pragma once

class QFileDevice;

namespace kv {

// An advisory lock on an open file for as long as it stays open: how a file
// asked for exclusive use keeps other openers that ask the same away. False
// when another open file holds the lock.
bool TryLockExclusive(QFileDevice& file);

}  // namespace kv
