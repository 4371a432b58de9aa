#pragma once

#include <QString>

namespace kv::course {

// Lesson 5, the exercises: an exercise holder over the table "Lesson5.odf"
// with one exercise of every kind, stepped through one at a time and
// checked by "Kiểm tra"; beside it a list box and an answer field of their
// own. Every check shows its mark and raises user event 500 with the
// questions and the right answers (questions × 1000 + right) for the
// window's results bar. Writes the table too.
bool WriteExerciseLesson(const QString& folder, QString& error);

}  // namespace kv::course
