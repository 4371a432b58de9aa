#pragma once

#include <QString>

namespace kv::course {

// Writes the scenes of the sample course into `folder` (which must exist)
// with the scene writer: the menu "User.gmf" and the six lessons, with the
// tables the reading page and the exercises take.
// False, with the reason in `error`, when a script does not compile or a
// scene cannot be written. The equation kinds must be registered.
bool WriteCourseScenes(const QString& folder, QString& error);

}  // namespace kv::course
