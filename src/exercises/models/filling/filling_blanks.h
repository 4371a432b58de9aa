#pragma once

#include "exercises/models/complex/complex_item_type.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace kv {

// The styles of a fill-in exercise: what a blank becomes.
enum class TExerciseFillingType : uint8_t {
    efsNormal,    // a typed answer, as wide as its own text
    efsNormalEx,  // a typed answer, all as wide as the widest
    efsRepair,    // a tick box, and a correction to type when it is crossed
    efsCheck,     // a tick box: ticked for "X", crossed otherwise
    efsOption,    // option buttons, two blanks a group
    efs3States,   // a tick box as efsCheck, three-state when the options say
    efsBlank,     // a typed answer to the line's end
};

// One item a blank of the filling text becomes: its type and its text as
// the complex exercise reads it (the expected answer, or the tick box's
// answer code and group). A correction item belongs to the tick box before
// it.
struct TFillingBlank {
    TExerComplexItemType Type = TExerComplexItemType::diEdit;
    QString Text;
    bool Correction = false;
};

// The texts between pairs of "#" in the filling text: every character of
// code 32 or above, the marks included; a line break inside a blank keeps
// it open. A "#" left open gives nothing.
QStringList FillingBlankTexts(QStringView text);

// The items of every blank of the text in the style.
std::vector<TFillingBlank> ParseBlanks(QStringView text, TExerciseFillingType style);

}  // namespace kv
