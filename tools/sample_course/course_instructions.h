#pragma once

#include <QString>

namespace kv::course {

// The instructions table "Instructions.oda" that belongs to a whole course
// folder: the program's data module names it, though nothing reads it yet,
// so the course ships it empty: a title and its text (a memo) per record.
inline constexpr const char* InstructionsName = "Instructions.oda";

bool WriteCourseInstructions(const QString& folder, QString& error);

}  // namespace kv::course
