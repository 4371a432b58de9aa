#pragma once

#include <QString>

namespace kv::course {

// Writes the three scenes of the sample course into `folder` (which must
// exist) with the scene writer: the menu "User.gmf" and the three lessons.
// False, with the reason in `error`, when a script does not compile or a
// scene cannot be written. The equation kinds must be registered.
bool WriteCourseScenes(const QString& folder, QString& error);

}  // namespace kv::course
