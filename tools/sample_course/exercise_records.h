#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace kv::course {

// One exercise of the exercise lesson: the instruction the pupil reads
// above it and its exercise record (as the holder receives them).
struct TLessonExercise {
    uint8_t Kind;
    QString Instruction;
    QByteArray Record;
};

// The exercise records' kinds, one of each, in the order the lesson holds
// them; the hot-region picture's right region is named `RightRegion`.
enum : uint8_t {
    rkFilling = 1,
    rkChoice,
    rkChecker,
    rkArranger,
    rkConnector,
    rkMultiCheck,
    rkComplex,
    rkHotRegion,
    rkQuestioner,
    rkPicMatcher
};
inline constexpr const char* RightRegion = "1/4";

// The ten exercises about fractions, one of every kind a record names,
// their pictures drawn by our own art and their data written by the
// exercise models' own writers.
std::vector<TLessonExercise> LessonExercises();

// The table "Lesson5.odf" with its memo: a record per exercise, the record
// in the memo field EX and the instruction in the text field HELP. False,
// with `error` set, when it is not written.
bool WriteExerciseTable(const QString& folder, QString& error);

}  // namespace kv::course
