#pragma once

#include <QDateTime>
#include <QString>

namespace kv {

// The file name of a snapshot of scene `name` taken at `at`: the name's base
// (no folder, no extension), then year, month, day, hour, minute, second and
// millisecond, each zero-padded, then ".jpg": Lesson1.gmf at 14:07:09.042 on
// 5 March 2024 gives "Lesson120240305140709042.jpg".
QString SnapshotFileName(const QString& name, const QDateTime& at);

}  // namespace kv
