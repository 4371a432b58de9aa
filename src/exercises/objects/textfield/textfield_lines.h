#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

namespace kv {

// The answer text field's lines: how its text wraps at words inside the box,
// what does not fit, and where the caret goes between lines. Widths come from
// the caller (the field's canvas in its current font), so the rules are pure
// and the field's layout and its tests measure the same way.

struct TTextfieldLine {
    // A softly wrapped line keeps its trailing space; a line ended by Enter
    // keeps its CR LF.
    QString Text;
    // Index in the field's text where the line starts.
    qsizetype Start = 0;

    qsizetype End() const { return Start + Text.size(); }
};
using TTextfieldLines = std::vector<TTextfieldLine>;
using TTextWidth = std::function<float(QStringView)>;

struct TTextfieldBox {
    float Width = 0;
    float Height = 0;
    float Border = 0;
    float LineHeight = 0;
    // The bitmap font's ascent: the first line starts that far down.
    float Ascent = 0;
    bool Wrap = true;
};

// Lays the text out and cuts from it what does not fit: a single line is cut
// at width − 4, whatever the border; wrapped lines break at spaces within
// width − 2 border − 4 and end at a line break; a word that would start a
// line below the box is dropped with everything after it, and a last word
// that cannot start a line of its own loses characters from its end. A word
// wider than the box is never broken, so a first word that does not fit
// leaves the first line empty. At least one line, empty for an empty text.
TTextfieldLines LayoutTextfieldLines(QString& text, const TTextfieldBox& box, const TTextWidth& width);

// A line's text without the line break that ends it: what is drawn and measured.
QStringView ShownText(const TTextfieldLine& line);

// The line the caret at pos is on: the first line it lies within, or the
// next one when it sits at the end of a line that is not the last; 0 when
// none holds it.
int LineOfCharPos(const TTextfieldLines& lines, qsizetype pos);
// The caret one line up or down in the same column, at most the length of
// the line it moves to (never between the two characters of a line break).
qsizetype CaretLineUp(const TTextfieldLines& lines, qsizetype caret);
qsizetype CaretLineDown(const TTextfieldLines& lines, qsizetype caret);
// End on the caret's line: before the trailing space of a softly wrapped
// line, before the break of a broken one, after the last character on the
// last line.
qsizetype CaretEnd(const TTextfieldLines& lines, qsizetype caret);
// The caret under dx, measured from where the line's text starts: before the
// first character whose running width reaches dx, before the break of a
// line ended by Enter, else textEnd.
qsizetype CaretInLine(const TTextfieldLine& line, float dx, const TTextWidth& width, qsizetype textEnd);

}  // namespace kv
