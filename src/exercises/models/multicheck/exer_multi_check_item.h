#pragma once

#include <QRectF>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>

namespace kv {

// One click marks that cell and unmarks the others of the row; or each
// click switches a cell between marked and not marked.
enum class TExerciseMultiCheckStyle : uint8_t { mcChecks, mcOptions, mcThreeStates };

// One row of the table: a statement and a mark for each of its cells —
// the pupil's and the expected one (0 not set, 1 marked, 2 not marked).
struct TExerMultiCheckItem {
    static constexpr int MaxMarks = 51;

    int32_t FMaxAnswer = 0;  // the cells of the row
    QString Sentence;
    QRectF Region;  // the statement, in content coordinates
    float TextHeight = 0;
    std::array<uint8_t, MaxMarks> Status{};
    std::array<uint8_t, MaxMarks> Answer{};
    TExerciseMultiCheckStyle Style = TExerciseMultiCheckStyle::mcOptions;

    // The marks before the first "\" (one character a cell, "0" not to be
    // marked, anything else to be marked) and the statement after it; a
    // line without "\", or beginning with it, is a row without either.
    void SetContent(QStringView line);
    void Reset() { Status.fill(0); }
    // The expected marks become the pupil's.
    void Hint() { Status = Answer; }
    // Every cell as expected; a row without cells is right.
    bool Check() const;
    // A click on cell i; false when the row has no such cell.
    bool CheckItem(int i);
};

}  // namespace kv
