#pragma once

#include <QString>

namespace kv::course {

// What a folder is to the sample course: free for it (absent or empty), its
// own (it holds the marker file), or another course that must stay as it is.
enum class TCourseFolder { Free, Ours, Foreign };
TCourseFolder InspectCourseFolder(const QString& folder);

enum class TCourseWrite { Written, LeftAlone, Failed };
// Writes the sample course into a free folder or its own, marker first, so
// that a course cut short by a failure is still known as ours; a foreign
// folder is left alone. `error` says why a write failed.
TCourseWrite WriteSampleCourse(const QString& folder, QString& error);

}  // namespace kv::course
