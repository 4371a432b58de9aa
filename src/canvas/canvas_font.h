#pragma once

#include <QFlags>
#include <QString>

namespace kv {

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// The font settings of a text canvas: a family as the data names it
// ("Arial", "Times New Roman", "Symbol"), a size in points and a style. A
// size of 0 is allowed: equations read from stored data carry it until their
// row passes its size down.
struct TCanvasFont {
    QString Family = QStringLiteral("Arial");
    float Size = 12.0f;
    TFontStyles Style;

    bool operator==(const TCanvasFont&) const = default;
};

}  // namespace kv
