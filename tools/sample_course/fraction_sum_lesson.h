#pragma once

#include <QString>

namespace kv::course {

// Writes the lesson "Cộng phân số" into `folder`: a question read aloud, three
// answers to press, a chime, sparks and a step of the walker for the right
// one, a shake and a spoken "try again" for a wrong one, and the score kept
// in an application variable across the lessons. False, with the reason in
// `error`, when a script does not compile or the scene cannot be written.
bool WriteFractionSumLesson(const QString& folder, QString& error);

}  // namespace kv::course
