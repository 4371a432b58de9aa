#pragma once

#include <QByteArray>
#include <QString>

namespace kv {

// An exercise's stored data kept as a file of its own, at a path the host
// has resolved; authors wrote "\" between folders.

// Replaces the file with the bytes; false, with a log line naming `what`,
// when it cannot be written (the old file then stays).
bool WriteDataFile(const QString& file, const QByteArray& bytes, const QString& what);
// The whole file; false when it does not exist or cannot be opened.
bool ReadDataFile(const QString& file, QByteArray& bytes);

}  // namespace kv
