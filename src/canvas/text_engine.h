#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QStringView>
#include <vector>

class QPainter;

namespace kv {

// The font a text engine is asked for, its size in device pixels.
struct TTextEngineFont {
    QString Family;
    double PixelSize = 16;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    // Width in percent of the family's normal width, as QFont counts it
    // (75 condensed, 125 expanded).
    int Stretch = 100;
};

// One line of a wrapped paragraph: the characters [Start, Start + Length)
// and the width of their ink-bearing part (trailing blanks not counted).
struct TTextEngineLine {
    qsizetype Start = 0;
    qsizetype Length = 0;
    double Width = 0;
};

// What the text canvas asks of a text renderer when it does not draw with
// bitmap fonts: metrics of one styled font, widths of runs, word wrapping of
// one paragraph, and drawing of one run. Everything is in device pixels. The
// player uses the platform's text layout; layout tests put in a font with
// fixed metrics so that their geometry can be checked by hand.
class TTextEngine {
public:
    virtual ~TTextEngine() = default;
    // False when no such font can be made; the engine then keeps the font it had.
    virtual bool SetFont(const TTextEngineFont& font) = 0;
    // Distance from a line's top to its base line.
    virtual double Ascent() const = 0;
    // Height of one line of text.
    virtual double LineHeight() const = 0;
    // Advance width of one run, blanks included.
    virtual double TextWidth(QStringView text) const = 0;
    // A paragraph (no line ends inside) broken into lines no wider than
    // `width` at word ends; a word wider than a line is broken inside.
    virtual std::vector<TTextEngineLine> WrapParagraph(QStringView paragraph, double width) const = 0;
    // One run with its line top-left at topLeft, under the painter's opacity.
    virtual void DrawText(QPainter& painter, QPointF topLeft, QStringView text, const QColor& color) const = 0;
};

}  // namespace kv
