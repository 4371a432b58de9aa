#pragma once

#include "graphics/draw/colors.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// The settings that head the item text of a put-in-order or
// multiple-choice exercise embedded in a complex one, in fields of fixed
// width: the length of the font name (3 digits) and the name, the font
// size (3), bold ("001"), the text colour (9), show the numbers ("001"),
// the first number (3), the number colour (9), then for put-in-order show
// the lines ("001"), the line colour (9) and the highlight colour (9), and
// for multiple choice the number column width (3). The rest is the
// embedded exercise's own data text.
//
// Authors typed these by hand: a field that does not read keeps the value
// the caller gave (with a log line), and a text cut short leaves the rest
// as given, so that one bad field never costs the exercise.
struct TEmbeddedHeader {
    // Empty: the owning exercise's family.
    QString FontName;
    int32_t FontSize = 0;
    bool Bold = false;
    TColor TextColor = 0;
    // Put-in-order: numbers shown; multiple choice: always shown.
    bool ShowNumber = true;
    int32_t FirstNumber = 1;
    TColor NumberColor = 0;
    bool ShowLines = true;
    TColor LineColor = 0;
    TColor BarColor = 0;
    int32_t NumberWidth = 40;
    QString Rest;
};

enum class TEmbeddedKind { Arranger, QA };

// The header read over `defaults`.
TEmbeddedHeader ReadEmbeddedHeader(QStringView text, TEmbeddedKind kind, const TEmbeddedHeader& defaults);

}  // namespace kv
