#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>

namespace kv {

// One exercise as the exercise holder receives it: a zlib stream whose
// inflated form is a 36-byte header (21 bytes the player never reads, the
// record kind, the option word, the sizes of the exercise data and of the
// request document, the request's type and template flag), the exercise
// data, then the request document.
struct TExerciseRecord {
    static constexpr int HeaderSize = 36;
    static constexpr int KindOffset = 21;

    // 1 .. 10 name an exercise; any other value makes none.
    uint8_t Kind = 0;
    int32_t Option = 0;
    QByteArray Data;
    // Empty when the record carries no request document.
    QByteArray Request;
    // 0: a document stream; any other value is never shown.
    uint8_t RequestType = 0;
    bool RequestTemplate = false;

    friend bool operator==(const TExerciseRecord&, const TExerciseRecord&) = default;
};

// Inflates one record (never past the inflate helper's ceiling) and reads
// it. A block that does not inflate, or whose header, data or request runs
// past the inflated bytes, is refused whole: false, with `error` saying
// what and at which byte of the inflated record.
bool ReadExerciseRecord(QByteArrayView compressed, TExerciseRecord& record, QString& error);

// The record compressed, its unread header bytes zero. The player only
// reads records; lessons made for tests and samples write them here.
QByteArray WriteExerciseRecord(const TExerciseRecord& record);

}  // namespace kv
