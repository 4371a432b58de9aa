#pragma once

#include <QString>

namespace kv {

// Where a download to a file goes: the file of that plain name in the scene
// folder. Empty, with the reason in why, for a name with a folder in it ("/"
// or "\"), "." or "..", an empty name or folder, an existing entry that is
// no plain file (a folder, a link that could lead elsewhere), or a scene,
// script or table of a course (".gmf", ".oda", ".odf", ".odm"), which a
// download must never replace.
QString DownloadTargetPath(const QString& sceneFolder, const QString& fileName, QString& why);

}  // namespace kv
