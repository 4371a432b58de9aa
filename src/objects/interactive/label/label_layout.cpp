/*
 * Lays out label text that holds fractions, word by word. Lines breaks the text to the label's
 * width and passes each line with a fraction to Line, which groups its words into pieces and has
 * Fraction draw the stacked ones. The same methods measure and draw, so a size found with
 * measureOnly matches the later drawing.
 */
#include "objects/interactive/label/label_layout.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace kv {
namespace {

// The bar is this much wider than the wider of numerator and denominator.
constexpr float BarMargin = 6;
// A right-aligned line keeps this gap to the label's right edge.
constexpr float RightGap = 4;

bool IsFraction(QStringView word)
{
    return word.contains(u'/');
}

// Consecutive spaces yield empty words, which keeps the extra spaces in the rebuilt text. The
// views point into the given text, which must outlive them.
std::vector<QStringView> Words(QStringView text)
{
    std::vector<QStringView> words;
    for (QStringView word : text.tokenize(u' '))
        words.push_back(word);
    return words;
}

}  // namespace

float TLabelFractions::RoundedLineHeight()
{
    return float(RoundHalfEven(FCanvas.LineHeight()));
}

float TLabelFractions::WordWidth(QStringView word)
{
    return IsFraction(word) ? Fraction(0, 0, word, true) : FCanvas.TextWidth(word);
}

// The word must contain a slash; the first one splits it, so "1/2/3" is 1 over 2/3.
float TLabelFractions::Fraction(float x, float y, QStringView word, bool measureOnly)
{
    const qsizetype slash = word.indexOf(u'/');
    const QStringView numerator = word.first(slash);
    const QStringView denominator = word.sliced(slash + 1);
    const float wn = FCanvas.TextWidth(numerator);
    const float wd = FCanvas.TextWidth(denominator);
    // Numerator 10 and denominator 20 wide give a bar of 26, with the numerator 8 and the
    // denominator 3 from its left end.
    const float w = std::max(wn, wd) + BarMargin;
    if (!measureOnly) {
        const float h = FCanvas.LineHeight();
        FCanvas.FillRect(QRectF(x, y + h, w, float(FSettings.LineWidth)), FSettings.BarColor, 1);
        FCanvas.TextOut(x + (w - wn) / 2, y, numerator);
        FCanvas.TextOut(x + (w - wd) / 2, y + h + float(FSettings.LineWidth), denominator);
    }
    return w + FCanvas.SpaceWidth();
}

float TLabelFractions::Line(float x, float y, QStringView text, bool measureOnly)
{
    // Fractions stand alone; the plain words between them form one piece,
    // each word followed by one space.
    struct TPiece {
        QString Text;
        bool Fraction = false;
    };
    std::vector<TPiece> pieces;
    for (QStringView word : Words(text)) {
        if (IsFraction(word)) {
            pieces.push_back({word.toString(), true});
            continue;
        }
        if (pieces.empty() || pieces.back().Fraction)
            pieces.push_back({});
        pieces.back().Text += word.toString() + u' ';
    }
    // Alignment needs the full width, so everything is measured before anything is drawn.
    float total = 0;
    for (const TPiece& piece : pieces)
        total += piece.Fraction ? Fraction(0, 0, piece.Text, true) : FCanvas.TextWidth(piece.Text);
    if (measureOnly)
        return total;

    float start = x;
    // In a label 200 wide, a line of 80 starts at 60 when centred and at 116 when right-aligned; x
    // counts for left alignment alone.
    if (FSettings.Align == 1)
        start = (FSettings.Width - total) / 2;
    else if (FSettings.Align == 2)
        start = FSettings.Width - total - RightGap;
    const float e = RoundedLineHeight();
    for (const TPiece& piece : pieces) {
        if (piece.Fraction) {
            start += Fraction(start, y, piece.Text, false);
        } else {
            FCanvas.TextOut(start, y + e / 2, piece.Text);
            start += FCanvas.TextWidth(piece.Text);
        }
    }
    return total;
}

float TLabelFractions::Lines(QStringView text, bool measureOnly)
{
    const float h = RoundedLineHeight();
    const float s = FCanvas.SpaceWidth();
    // A word wider than the label closes the line before it, even an empty one.
    QStringList lines;
    QString current;
    float lineWidth = 0;
    for (QStringView word : Words(text)) {
        const float w = WordWidth(word);
        // The space after the last word need not fit. With width 100 and spaces of 5, words of 40
        // and 50 share a line (45 + 50), and a following word of 10 starts a new one.
        if (FSettings.Width >= lineWidth + w) {
            current += word.toString() + u' ';
            lineWidth += w + s;
        } else {
            lines.push_back(current);
            current = word.toString() + u' ';
            lineWidth = w + s;
        }
    }
    if (!current.isEmpty())
        lines.push_back(current);

    float total = 0;
    for (const QString& line : lines)
        total += IsFraction(line) ? 2 * h : h;
    if (measureOnly)
        return total;

    // Text higher than the label gives a negative top when aligned to the middle or bottom, so its
    // first lines start above the label.
    float top = 0;
    if (FSettings.VAlign == 1)
        top = (FSettings.Height - total) / 2;
    else if (FSettings.VAlign == 2)
        top = FSettings.Height - total;
    for (const QString& line : lines) {
        if (IsFraction(line)) {
            Line(0, top, line, false);
            top += 2 * h;
        } else {
            FCanvas.TextOut(0, top, line);
            top += h;
        }
    }
    return total;
}

}  // namespace kv
