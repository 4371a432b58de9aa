#pragma once

#include "graphics/draw/colors.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

class TDibCanvas;

// Stacked fractions of a label: a word holding "/" shows its numerator over
// a bar over its denominator, the plain words beside it half a line lower.
// Everything is in canvas units on the label's text canvas, whose font is
// already set; with measureOnly nothing is drawn.
class TLabelFractions {
public:
    struct TSettings {
        float Width = 0;  // of the label
        float Height = 0;
        int16_t Align = 1;      // 0 left, 2 right, else centre
        int16_t VAlign = 0;     // 0 top, 1 middle, 2 bottom
        int32_t LineWidth = 2;  // of the bar
        TColor BarColor = 0;
    };

    TLabelFractions(TDibCanvas& canvas, const TSettings& settings) : FCanvas(canvas), FSettings(settings) {}

    // One word with "/": its width plus one space.
    float Fraction(float x, float y, QStringView word, bool measureOnly);
    // One line: the total width.
    float Line(float x, float y, QStringView text, bool measureOnly);
    // Wrapped text, lines filled greedily to the label width: the total
    // height (a line with a fraction is two lines high).
    float Lines(QStringView text, bool measureOnly);

private:
    float WordWidth(QStringView word);
    float RoundedLineHeight();

    TDibCanvas& FCanvas;
    TSettings FSettings;
};

}  // namespace kv
