#include "graphics/font/dib_font.h"

#include <algorithm>

namespace kv {

namespace {

constexpr char16_t LineFeed = 10;
constexpr char16_t CarriageReturn = 13;
constexpr char16_t Space = ' ';
constexpr char16_t EnDash = 0x2013;
constexpr char16_t EmDash = 0x2014;

// The shadow and the outline reach past the glyphs on the right.
constexpr float ShadowMargin = 5;
constexpr float OutlineMargin = 2;

// What follows the break of a line.
QStringView AfterBreak(QStringView text, const TLineBreak& br)
{
    return text.sliced(std::min(br.Next, text.size()));
}

}  // namespace

TLineBreak TDibFont::FindLineBreak(const QRectF& Rt, QStringView text)
{
    const qsizetype n = text.size();
    if (n == 0)
        return {0, 1};
    TLineBreak result{n, n + 1};
    const float right = float(Rt.right());
    float left = float(Rt.left());
    float word = 0;  // width of the word being read
    // Position n stands for the end of the text, as a NUL would.
    for (qsizetype i = 0; i <= n; ++i) {
        const char16_t ch = i < n ? text[i].unicode() : 0;
        const bool fits = right >= left + word;
        switch (ch) {
        case 0:
        case LineFeed:
            if (fits)
                result = {i, i + 1};
            return result;
        case CarriageReturn: break;
        case Space:
            if (!fits)
                return result;
            result = {i, i + 1};
            left += word + CharWidth(Space);
            word = 0;
            break;
        case '-':
        case EnDash:
        case EmDash:
            word += CharWidth(ch);
            // A dash after a letter may end the line and stays on it.
            if (i > 0 && text[i - 1] != Space) {
                if (right < left + word)
                    return result;
                result = {i + 1, i + 1};
                left += word;
                word = 0;
            }
            break;
        default: word += CharWidth(ch);
        }
    }
    return result;
}

float TDibFont::LineLeft(const QRectF& Rt, float width, TDibFontDrawTextOptions Flag, float margin) const
{
    if (Flag & dtoRight)
        return float(Rt.right()) - width - margin;
    if (Flag & dtoCenter)
        return float(Rt.left() + (Rt.width() - width) / 2);
    return float(Rt.left());
}

float TDibFont::LineTop(const QRectF& Rt, TDibFontDrawTextOptions Flag) const
{
    if (Flag & dtoBottom)
        return float(Rt.bottom()) - float(TextHeight());
    if (Flag & dtoVCenter)
        return float(Rt.top() + (Rt.height() - TextHeight()) / 2);
    return float(Rt.top());
}

float TDibFont::DrawText(QPainter* canvas, const QRectF& Rt, QStringView st, TDibFontDrawTextOptions Flag)
{
    if (st.isEmpty() || !canvas)
        return 0;
    const float margin = (FShadow ? ShadowMargin : 0) + (FOutline ? OutlineMargin : 0);
    const bool draw = !(Flag & dtoCalculate);
    if (!(Flag & dtoWordBreak)) {
        if (draw)
            WriteText(LineLeft(Rt, TextWidth(st), Flag, margin), LineTop(Rt, Flag), st, canvas);
        return float(TextHeight());
    }
    float y = float(Rt.top());
    float total = 0;
    // Empty lines take their height too.
    for (QStringView rest = st; !rest.isEmpty();) {
        const TLineBreak br = FindLineBreak(Rt, rest);
        const QStringView line = rest.first(br.End);
        if (!line.isEmpty() && draw)
            WriteText(LineLeft(Rt, TextWidth(line), Flag, margin), y, line, canvas);
        total += float(TextHeight());
        y += float(TextHeight());
        rest = AfterBreak(rest, br);
    }
    return total;
}

QString TDibFont::WordAt(float s, QStringView text, int x)
{
    const float space = TextWidth(u" ");
    for (qsizetype start = 0;;) {
        qsizetype end = text.indexOf(Space, start);
        if (end < 0)
            end = text.size();
        const QStringView word = text.sliced(start, end - start);
        const float width = TextWidth(word);
        if (float(x) > s && float(x) <= s + width)
            return word.toString();
        if (end >= text.size())
            return {};
        s += width + space;
        start = end + 1;
    }
}

QString TDibFont::GetWordInText(const QRectF& Rt, QStringView st, TDibFontDrawTextOptions Flag, QPoint AtPos)
{
    if (st.isEmpty())
        return {};
    const float height = float(TextHeight());
    const float y = float(AtPos.y());
    if (!(Flag & dtoWordBreak)) {
        const float top = LineTop(Rt, Flag);
        if (top <= y && y < top + height)
            return WordAt(LineLeft(Rt, TextWidth(st), Flag, 0), st, AtPos.x());
        return {};
    }
    float top = float(Rt.top());
    for (QStringView rest = st; !rest.isEmpty() && y >= top;) {
        const TLineBreak br = FindLineBreak(Rt, rest);
        const QStringView line = rest.first(br.End);
        if (!line.isEmpty() && top < y && y < top + height) {
            // The words run on from the line over the rest of the text, so a
            // word broken after its hyphen is found whole; the hit must still
            // lie on the line as drawn, or the words of the lines below would
            // answer for the empty space right of it.
            const float width = TextWidth(line);
            const float left = LineLeft(Rt, width, Flag, 0);
            return float(AtPos.x()) <= left + width ? WordAt(left, rest, AtPos.x()) : QString();
        }
        top += height;
        rest = AfterBreak(rest, br);
    }
    return {};
}

int32_t TDibFont::CalcText(const QRectF& Rt, QStringView st)
{
    int32_t total = 0;
    for (QStringView rest = st; !rest.isEmpty();) {
        const TLineBreak br = FindLineBreak(Rt, rest);
        if (br.End > 0)
            total += TextHeight();
        rest = AfterBreak(rest, br);
    }
    return total;
}

}  // namespace kv
