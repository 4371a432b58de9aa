/*
 * Breaks the text of a field into lines that fit its box, and moves the caret over those lines.
 * The layout shortens the caller's text in place when it does not fit, so a caret kept from before
 * must be clamped afterwards. Each line carries its start in the text, and the caret functions
 * turn a text position into a line and column and back through it. They therefore need the lines
 * of the current text.
 */
#include "exercises/objects/textfield/textfield_lines.h"

#include <algorithm>

namespace kv {

namespace {

bool EndsWithBreak(QStringView text)
{
    return text.endsWith(u"\r\n");
}

// The longest column the caret may take on a line: the break that ends it
// is stepped over whole.
qsizetype LastColumn(const TTextfieldLine& line)
{
    return line.Text.size() - (EndsWithBreak(line.Text) ? 2 : 0);
}

void CutSingleLine(QString& text, float limit, const TTextWidth& width)
{
    while (!text.isEmpty() && width(text) > limit)
        text.chop(EndsWithBreak(text) ? 2 : 1);
}

// The walk over the text of a wrapped field: the line being filled, the
// word being read, and how far down the box it has come.
class TWrapWalk {
public:
    // Holds references to the text, the box and the width function, so a walk must not outlive
    // them. It serves for one run, since Run moves the lines out.
    TWrapWalk(QString& text, const TTextfieldBox& box, const TTextWidth& width)
        : FText(text), FBox(box), FWidth(width), FLimit(box.Width - 2 * box.Border - 4), FY(box.Ascent),
          FSpace(width(u" "))
    {
        FLines.push_back({});
    }

    TTextfieldLines Run()
    {
        for (qsizetype i = 0; i < FText.size(); ++i) {
            const QChar c = FText[i];
            // Break has already counted this LF by starting the next line two characters after the
            // CR.
            if (c == u'\n')
                continue;
            if (c == u' ') {
                if (!Space(i))
                    return std::move(FLines);
            } else if (c == u'\r') {
                if (!Break(i))
                    return std::move(FLines);
            } else {
                FWord += c;
            }
        }
        End();
        return std::move(FLines);
    }

private:
    // Asks whether one more full line fits under the current one. With height 100, no border or
    // ascent and line height 30, FY may be 0 or 30 (70 >= 60) but not 60 (70 < 90), which gives
    // three lines.
    bool Room() const { return (FBox.Height - 2 * FBox.Border) - FBox.LineHeight >= FY + FBox.LineHeight; }

    // False when the word does not fit and starts no line below the box.
    bool Space(qsizetype i)
    {
        // The word is measured without its space, so a trailing space may hang over the limit.
        // With a limit of 100 and FX at 60, a word of 30 fits although a space of 15 takes FX to
        // 105.
        const float ww = FWidth(FWord);
        if (FX + ww <= FLimit) {
            FLine += FWord + u' ';
            FWord.clear();
            FX += ww + FSpace;
            return true;
        }
        FLines.back().Text = FLine;
        const qsizetype wordStart = i - FWord.size();
        if (!Room()) {
            // Drops the word that found no room and everything after it, so the text holds no more
            // than the lines show.
            FText.truncate(wordStart);
            return false;
        }
        FLines.push_back({QString(), wordStart});
        FY += FBox.LineHeight;
        FLine = FWord + u' ';
        FWord.clear();
        FX = ww + FSpace;
        return true;
    }

    bool Break(qsizetype i)
    {
        FLines.back().Text = FLine + FWord + QStringLiteral("\r\n");
        FLine.clear();
        FWord.clear();
        FX = 0;
        if (!Room()) {
            FText.truncate(i);
            // The line that held the break now ends the text.
            FLines.back().Text.chop(2);
            return false;
        }
        FLines.push_back({QString(), i + 2});
        FY += FBox.LineHeight;
        return true;
    }

    // Places the last word, which no space or break has closed. If it fits neither here nor on a
    // new line, it loses characters from its end until it fits, and the text loses the same
    // number.
    void End()
    {
        const qsizetype end = FText.size();
        if (FX + FWidth(FWord) <= FLimit) {
            FLines.back().Text = FLine + FWord;
            return;
        }
        FLines.back().Text = FLine;
        if (Room()) {
            FLines.push_back({FWord, end - FWord.size()});
            return;
        }
        qsizetype lost = 0;
        while (!FWord.isEmpty() && FX + FWidth(FWord) > FLimit) {
            FWord.chop(1);
            ++lost;
        }
        FLines.back().Text = FLine + FWord;
        FText.chop(lost);
    }

    QString& FText;
    const TTextfieldBox& FBox;
    const TTextWidth& FWidth;
    const float FLimit;
    float FY;
    const float FSpace;
    float FX = 0;
    QString FLine;
    QString FWord;
    TTextfieldLines FLines;
};

}  // namespace

TTextfieldLines LayoutTextfieldLines(QString& text, const TTextfieldBox& box, const TTextWidth& width)
{
    if (!box.Wrap) {
        CutSingleLine(text, box.Width - 4, width);
        return {{text, 0}};
    }
    if (text.isEmpty())
        return {{}};
    return TWrapWalk(text, box, width).Run();
}

QStringView ShownText(const TTextfieldLine& line)
{
    return QStringView(line.Text).first(LastColumn(line));
}

int LineOfCharPos(const TTextfieldLines& lines, qsizetype pos)
{
    const int count = int(lines.size());
    for (int i = 0; i < count; ++i) {
        const TTextfieldLine& line = lines[size_t(i)];
        if (pos < line.Start || pos > line.End())
            continue;
        // A position on the seam of two lines belongs to the later one: with "one " from 0 and
        // "two" from 4, position 4 is on the second line, while 7, the end of the last line, stays
        // there.
        return pos == line.End() && i + 1 < count ? i + 1 : i;
    }
    return 0;
}

namespace {

qsizetype CaretToLine(const TTextfieldLines& lines, qsizetype caret, int from, int to)
{
    const TTextfieldLine& target = lines[size_t(to)];
    // The column is counted in characters, not pixels, and capped by the target line. From column
    // 3, a move to "a\r\n" gives column 1, before the break.
    const qsizetype column = std::min(caret - lines[size_t(from)].Start, LastColumn(target));
    return target.Start + std::max<qsizetype>(column, 0);
}

}  // namespace

qsizetype CaretLineUp(const TTextfieldLines& lines, qsizetype caret)
{
    const int line = LineOfCharPos(lines, caret);
    if (caret <= 0 || line == 0)
        return caret;
    return CaretToLine(lines, caret, line, line - 1);
}

qsizetype CaretLineDown(const TTextfieldLines& lines, qsizetype caret)
{
    const int line = LineOfCharPos(lines, caret);
    if (line + 1 >= int(lines.size()))
        return caret;
    return CaretToLine(lines, caret, line, line + 1);
}

qsizetype CaretEnd(const TTextfieldLines& lines, qsizetype caret)
{
    if (lines.empty())
        return caret;
    const int index = LineOfCharPos(lines, caret);
    const TTextfieldLine& line = lines[size_t(index)];
    if (index + 1 == int(lines.size()))
        return line.End();
    if (EndsWithBreak(line.Text))
        return line.End() - 2;
    // The end of a wrapped line is also the start of the next, where LineOfCharPos would put the
    // caret. One less keeps it on this line: 3 for "one " from 0.
    return std::max(line.Start, line.End() - 1);
}

qsizetype CaretInLine(const TTextfieldLine& line, float dx, const TTextWidth& width, qsizetype textEnd)
{
    const QStringView shown = ShownText(line);
    float sum = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        sum += width(shown.sliced(i, 1));
        // The caret goes before the character whose right edge first reaches dx: with widths of
        // 10, a dx of 25 stops at the third character and gives Start + 2.
        if (sum >= dx)
            return line.Start + i;
    }
    return EndsWithBreak(line.Text) ? line.Start + shown.size() : textEnd;
}

}  // namespace kv
