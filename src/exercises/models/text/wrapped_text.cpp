/*
 * Breaks a text into lines for a rectangle and draws such lines. The walk collects characters in
 * FWord and moves each finished word into FLine, or into a new line when it is too wide; FX and FY
 * hold the width used and the top of the current line. Room decides whether another line may
 * begin, and without one the caller's text itself is shortened, so lines and text stay in step.
 * Drawing wraps a copy with the height ignored.
 */
#include "exercises/models/text/wrapped_text.h"

#include "canvas/dib_canvas.h"
#include "platform/rounding.h"

namespace kv {

namespace {

// One walk over the text; the lines go into `lines`, whose last entry is
// the line being filled.
class TWrapWalk {
public:
    TWrapWalk(TDibCanvas& canvas, QString& text, const QRectF& rect, float margin, float lineHeight,
              bool ignoreHeight, TDataStringList& lines)
        : FCanvas(canvas), FText(text), FLimit(rect.width() - 2 * margin), FRectHeight(rect.height()),
          FLineHeight(lineHeight), FIgnoreHeight(ignoreHeight), FLines(lines), FSpace(canvas.SpaceWidth())
    {
    }

    void Run()
    {
        // Goes one step past the last character, so that End gets the final word, which no space
        // or break has closed.
        for (qsizetype i = 0; i <= FText.size(); ++i) {
            if (i == FText.size()) {
                End(i);
                return;
            }
            const QChar c = FText[i];
            if (c == u'\n')
                continue;
            if (c == u' ') {
                // The word alone must fit; the space behind it may pass the limit, but it counts
                // in FX for the next word.
                const float ww = FCanvas.TextWidth(FWord);
                if (FX + ww <= FLimit) {
                    FLine += FWord + u' ';
                    FWord.clear();
                    FX += ww + FSpace;
                } else if (!Wrap(i, ww)) {
                    return;
                }
            } else if (c == u'\r') {
                const float ww = FCanvas.TextWidth(FWord);
                if (FX + ww > FLimit && !Wrap(i, ww))
                    return;
                SetLastLine(FLine + FWord + QStringLiteral("\r\n"));
                FWord.clear();
                FLine.clear();
                FX = 0;
                if (!Room()) {
                    FText.truncate(i);
                    return;
                }
                // The next line starts behind CR and LF: in "ab\r\ncd" the CR is at 2 and the new
                // start is 4.
                FLines.AddData(QString(), int32_t(i + 2));
                FY += FLineHeight;
            } else {
                FWord += c;
            }
        }
    }

private:
    // Asks for the line after the current one. At height 50 and line height 20, FY 0 gives 30 >=
    // 20 and a second line; FY 20 gives 30 >= 40, so no third.
    bool Room() const { return FIgnoreHeight || FRectHeight - FLineHeight >= FY + FLineHeight; }
    void SetLastLine(const QString& line) { FLines.SetItems(FLines.Count() - 1, line); }

    // The current line is done and the word starts the next one; false when
    // no line is left for it, the text then ending where it would begin.
    bool Wrap(qsizetype i, float ww)
    {
        SetLastLine(FLine);
        // The character at i closes the word and is not part of it, so the word began its own
        // length before i.
        const qsizetype wordStart = i - FWord.size();
        if (!Room()) {
            FText.truncate(wordStart);
            return false;
        }
        FLines.AddData(QString(), int32_t(wordStart));
        FY += FLineHeight;
        FLine = FWord + u' ';
        FWord.clear();
        FX = ww + FSpace;
        return true;
    }

    void End(qsizetype i)
    {
        const float ww = FCanvas.TextWidth(FWord);
        if (FX + ww <= FLimit) {
            SetLastLine(FLine + FWord);
            return;
        }
        // Stands when the word gets a line of its own; without room it is overwritten below with
        // the shortened word.
        SetLastLine(FLine);
        if (Room()) {
            FLines.AddData(FWord, int32_t(i - FWord.size()));
            return;
        }
        // The last line has no room for the whole word: as much of it as
        // fits stays, and the text loses the rest.
        const qsizetype whole = FWord.size();
        // One character goes before the first test, as the whole word was already found too wide.
        // If three letters of "ABCDE" fit, "ABC" stays and the text loses two.
        do
            FWord.chop(1);
        while (!FWord.isEmpty() && FX + FCanvas.TextWidth(FWord) > FLimit);
        SetLastLine(FLine + FWord);
        FText.chop(whole - FWord.size());
    }

    TDibCanvas& FCanvas;
    QString& FText;
    const double FLimit;
    const double FRectHeight;
    const float FLineHeight;
    const bool FIgnoreHeight;
    TDataStringList& FLines;
    const float FSpace;
    QString FLine;
    QString FWord;
    double FX = 0;
    double FY = 0;
};

}  // namespace

TDataStringList WrapTextLines(TDibCanvas& canvas, QString& text, const QRectF& rect, float margin,
                              float lineHeight, bool ignoreHeight)
{
    TDataStringList lines;
    // The walk writes into the last entry, so one has to exist before it starts.
    lines.AddData(QString(), 0);
    if (!text.isEmpty())
        TWrapWalk(canvas, text, rect, margin, lineHeight, ignoreHeight, lines).Run();
    return lines;
}

void DrawWrappedText(TDibCanvas& canvas, const QRectF& rect, float margin, int lineHeightPts, const QString& text,
                     int alignment)
{
    const int lineHeight =
        lineHeightPts != 0 ? RoundHalfEven(lineHeightPts * 96.0 / 72.0) : RoundHalfEven(canvas.TextHeight());
    // The wrapper takes a text it may change; the caller's stays const.
    QString wrapped = text;
    const TDataStringList lines = WrapTextLines(canvas, wrapped, rect, margin, float(lineHeight), true);
    double y = rect.top();
    for (int i = 0; i < lines.Count(); ++i, y += lineHeight) {
        // The line break that closes a line is not drawn.
        QString line = lines.Items(i);
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const double width = canvas.TextWidth(line);
        double x = rect.left() + margin;
        if (alignment == 0)
            x += ((rect.width() - 2 * margin) - width) / 2;
        else if (alignment == 2)
            x = (rect.width() + rect.left() - margin) - width;
        canvas.TextOut(float(x), float(y), line);
    }
}

}  // namespace kv
