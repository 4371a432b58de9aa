// The "~" markup of course texts: codes switch the style, colour, script and
// family, mark words, break lines and embed equations in their text form.
// Layout works in device pixels; results are canvas units.

#include "canvas/dib_canvas.h"

#include "canvas/inline_equations.h"
#include "graphics/draw/hex_color.h"
#include "platform/rounding.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr char16_t Tilde = u'~';
// In device pixels, counted from x = 0 and not from the left edge of the line.
constexpr double TabStep = 48;
constexpr qsizetype ColorDigits = 6;
constexpr int MarkNone = 0;
constexpr int MarkRed = 1;
constexpr int MarkViolet = 3;

enum TEndKind { ekBroken = 0, ekReturn = 1, ekEnd = 2 };

// The text ends at its first NUL, as the stored strings did.
qsizetype TextEnd(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text.size() : nul;
}

char16_t CharAt(QStringView text, qsizetype i, qsizetype end)
{
    return i < end ? text[i].unicode() : 0;
}

bool IsDash(char16_t c)
{
    return c == u'-' || c == 0x2013 || c == 0x2014;
}

double NextTabStop(double x)
{
    return (std::trunc(x / TabStep) + 1) * TabStep;
}

// The equation text after "~E" up to the next "~e", every other tilde left
// out; i ends at the closing "e", or at the last character when none follows.
QString CollectEquationText(QStringView text, qsizetype& i)
{
    const qsizetype end = TextEnd(text);
    QString equation;
    qsizetype j = i + 1;
    for (; j < end; ++j) {
        if (text[j] != Tilde) {
            equation += text[j];
            continue;
        }
        // Only a small "e" closes. In "~Ea~b~e" with i on the "E" the result is "ab" and i ends on
        // the last "e".
        if (j + 1 < end && text[j + 1] == u'e')
            break;
    }
    i = j < end ? j + 1 : end - 1;
    return equation;
}

// A mark that closes a phrase (full stop, comma, closing bracket or quote)
// stands against an inline equation as against a word: the gap that the
// equation's last element leaves after its ink is left out before it. i is
// at the equation's closing "e".
double InlineAdvance(const TInlineEquations::TInlineEquation& equation, float width, QStringView text, qsizetype i)
{
    const qsizetype next = i + 1;
    if (next >= TextEnd(text))
        return width;
    switch (text[next].category()) {
    case QChar::Punctuation_Other:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_FinalQuote: return width - equation.GapAfter;
    default: return width;
    }
}

}  // namespace

// What a trial walk over a line must put back. Alignment and indent, set by the "~P" codes, are
// not kept here.
struct TDibCanvas::TFormatState {
    TColor TextColor;
    TCanvasFont Font;
    int32_t ScriptMode;
};

// Sizes are device pixels. Count takes in the characters that end the line, such as a blank or a
// return; BL is measured from the line's top.
struct TDibCanvas::TLineFit {
    qsizetype Count = 0;
    int32_t LH = 0;
    int32_t BL = 0;
    double W = 0;
    int EndKind = ekBroken;
};

TDibCanvas::TFormatState TDibCanvas::SaveFormatState() const
{
    return {FTextColor, FFont, FScriptMode};
}

void TDibCanvas::RestoreFormatState(const TFormatState& state)
{
    FFont = state.Font;
    FScriptMode = state.ScriptMode;
    RefreshFont();
    SetTextColor(state.TextColor);
}

// Wrapped text goes line by line: FitFormatLine finds how much fits, then DrawFormatLine walks the
// same characters, and the styles it leaves carry over to the next line. Without dtoWordBreak the
// text is one line. The result is the height; with dtoCalculate nothing is drawn and ARt gets the
// measured size.
float TDibCanvas::DrawFormatText(QRectF& ARt, QStringView p, TDibFontDrawTextOptions Flag, int32_t* EndLineWidth)
{
    const double s = FScale;
    SetTextColor(FTextColor);
    QRectF R(QPointF(ARt.left() * s, ARt.top() * s), QPointF(ARt.right() * s, ARt.bottom() * s));
    SetTextJustification(0, 0);
    FFont.Style = {};
    FScriptMode = 0;
    RefreshFont();
    DefaultColor = FTextColor;
    const QString F0 = FFont.Family;
    const float S0 = FFont.Size;
    const bool measure = Flag.testFlag(dtoCalculate);
    const auto lineLeft = [&](double W) {
        if (Flag.testFlag(dtoCenter))
            return R.left() + (R.width() - W) / 2;
        if (Flag.testFlag(dtoRight))
            return R.right() - W;
        return R.left();
    };

    // Measuring walks the lines exactly as drawing does, so the codes of
    // each line are applied once and the measure matches the drawing.
    double result = 0;
    if (Flag.testFlag(dtoWordBreak)) {
        double total = 0;
        double widest = 0;
        double y = R.top();
        qsizetype pos = 0;
        for (;;) {
            const TFormatState state = SaveFormatState();
            const TLineFit fit = FitFormatLine(R, p.mid(pos), true, F0);
            widest = std::max(widest, fit.W);
            // Fitting has applied the line's codes already. Without this step drawing would apply
            // them a second time, and a "~B" would turn bold on and then off again.
            RestoreFormatState(state);
            if (fit.Count > 0) {
                const double x = lineLeft(fit.W);
                if (EndLineWidth)
                    *EndLineWidth = RoundHalfEven((x + fit.W) / s);
                DrawFormatLine(x, y, p.mid(pos), fit.Count, fit.BL, measure, F0);
            }
            // An empty rest still adds the height of one line: "ab" with a return after it is two
            // lines high. Count is 0 only then, as a line with any text takes at least one
            // character, so the loop moves on.
            total += fit.LH;
            y += fit.LH;
            pos += fit.Count;
            if (fit.Count == 0 || fit.EndKind == ekEnd)
                break;
        }
        if (measure)
            R.setRight(R.left() + widest);
        result = total / s;
    } else {
        const TFormatState state = SaveFormatState();
        const TLineFit fit = FitFormatLine(R, p, false, F0);
        RestoreFormatState(state);
        double x = R.left();
        if (measure) {
            R.setRight(R.left() + fit.W);
        } else {
            x = lineLeft(fit.W);
            double y = R.top();
            if (Flag.testFlag(dtoVCenter))
                y += (R.height() - fit.LH) / 2;
            else if (Flag.testFlag(dtoBottom))
                y = R.bottom() - fit.LH;
            // Without wrapping, Count is just the last place where a break was possible, so the
            // whole length is passed. DrawFormatLine stops at the end of the text by itself.
            DrawFormatLine(x, y, p, TextEnd(p) + 1, fit.BL, false, F0);
        }
        if (EndLineWidth)
            *EndLineWidth = RoundHalfEven((x + fit.W) / s);
        result = fit.LH / s;
    }

    // Style and colour are not put back: they stay as the walk left them, and the next call starts
    // by clearing the style.
    FScriptMode = 0;
    FFont.Family = F0;
    FFont.Size = S0;
    RefreshFont();
    if (measure)
        ARt = QRectF(QPointF(R.left() / s, R.top() / s), QPointF(R.right() / s, ARt.top() + result));
    return float(result);
}

TDibCanvas::TLineFit TDibCanvas::FitFormatLine(const QRectF& R, QStringView text, bool wordWrap,
                                               const QString& defaultFamily)
{
    const double s = FScale;
    TLineFit fit;
    int mark = MarkNone;
    const int32_t equationSize = TruncSat(FFont.Size);
    SetScriptMode(0);
    fit.LH = RoundHalfEven(LineHeight() * s);
    fit.BL = FBaseline;
    const qsizetype end = TextEnd(text);
    if (end == 0)
        return fit;

    double x = R.left();
    double w = 0;
    qsizetype b = 0;
    QString word;
    qsizetype wordStart = 0;
    // The last word measured, kept in case it has to be broken inside.
    QString measured;
    qsizetype measuredStart = 0;
    // A line starts as after a blank: a minus there begins its number.
    bool afterBlank = true;
    bool overflowed = false;

    const auto measureWord = [&](qsizetype i) {
        measured = word;
        measuredStart = word.isEmpty() ? i : wordStart;
        w = word.isEmpty() ? 0 : TextWidth(word) * s;
        word.clear();
    };
    const auto overflows = [&] { return wordWrap && x + w > R.right(); };
    const auto advance = [&] {
        x += w;
        fit.W += w;
    };

    for (qsizetype i = 0; i <= end; ++i) {
        const char16_t c = CharAt(text, i, end);
        if (c == 0 || c == u'\r') {
            measureWord(i);
            // Nothing left to place cannot overflow: a line that ends after a
            // blank or an equation past the edge is still the last line.
            if (w > 0 && overflows()) {
                overflowed = true;
                break;
            }
            fit.W += w;
            if (wordWrap) {
                b = c == u'\r' && CharAt(text, i + 1, end) == u'\n' ? i + 2 : i + 1;
                fit.EndKind = c == 0 ? ekEnd : ekReturn;
            }
            break;
        }
        if (c == u'\t') {
            measureWord(i);
            advance();
            x = NextTabStop(x);
            fit.W = x - R.left();
            afterBlank = true;
            continue;
        }
        if (c == u' ' || c == u'/' || c == u'\\') {
            measureWord(i);
            if (overflows()) {
                overflowed = true;
                break;
            }
            w += FSpaceWidth;
            advance();
            b = i + 1;
            afterBlank = c == u' ';
            continue;
        }
        if (IsDash(c)) {
            if (word.isEmpty())
                wordStart = i;
            word += QChar(c);
            if (!afterBlank) {
                measureWord(i);
                if (overflows()) {
                    overflowed = true;
                    break;
                }
                advance();
                b = i + 1;
            }
            afterBlank = false;
            continue;
        }
        if (c == Tilde) {
            measureWord(i);
            if (overflows()) {
                overflowed = true;
                break;
            }
            advance();
            // A tilde at the very end does nothing.
            if (i + 1 >= end)
                continue;
            const qsizetype tilde = i++;
            const char16_t k = text[i].unicode();
            if (k == u'/' || k == u'\\') {
                if (wordWrap)
                    b = i + 1;
                break;
            }
            if (k == u'E' || k == u'e') {
                b = tilde;
                int32_t LH = fit.LH;
                int32_t BL = fit.BL;
                w = MeasureInlineEquation(text, i, equationSize, LH, BL);
                // An equation that does not fit goes to the next line, and
                // its height with it, unless nothing stands before it on this
                // line (codes take no room): then it stays and overhangs.
                if (overflows() && x > R.left())
                    break;
                fit.LH = LH;
                fit.BL = BL;
                advance();
                b = i + 1;
                continue;
            }
            ApplyFormatCode(text, i, 0, defaultFamily, mark);
            continue;
        }
        if (word.isEmpty())
            wordStart = i;
        word += QChar(c);
        afterBlank = false;
    }

    // No break fits: the word is broken inside, after as many characters as
    // the line holds, one at least, so that the rest of the text follows on
    // the next lines.
    if (overflowed && b == 0) {
        qsizetype fits = 0;
        double fitWidth = 0;
        for (qsizetype k = 1; k <= measured.size(); ++k) {
            if (k < measured.size() && measured[k - 1].isHighSurrogate())
                continue;
            const double width = TextWidth(QStringView(measured).left(k)) * s;
            if (x + width > R.right())
                break;
            fits = k;
            fitWidth = width;
        }
        b = measuredStart + fits;
        fit.W += fitWidth;
        if (b == 0)
            b = QChar::isHighSurrogate(CharAt(text, 0, end)) && end > 1 ? 2 : 1;
    }
    fit.Count = b;
    return fit;
}

void TDibCanvas::DrawFormatLine(double x, double y, QStringView text, qsizetype count, int32_t BL,
                                bool measureOnly, const QString& defaultFamily)
{
    const double s = FScale;
    SetTextJustification(0, 0);
    // The mark is not handed over from line to line but read from the text colour, so a mark
    // opened on one line can be closed on a later one.
    int mark = FTextColor == RedTextColor ? MarkRed : FTextColor == VioletTextColor ? MarkViolet : MarkNone;
    const int32_t equationSize = RoundHalfEven(FFont.Size);
    if (count == 0)
        return;
    const qsizetype end = TextEnd(text);
    QString pending;
    FTextAlign = TDibFontDrawTextOptions(dtoLeft) | dtoBaseline;
    y += BL;
    // Draws, or only measures, the text gathered so far and moves x past it. It has to run before
    // a code, tab or equation, so that the text keeps its own font and place.
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        const float width = measureOnly ? TextWidth(pending) : TextOut(float(x / s), float(y / s), pending);
        x += width * s;
        pending.clear();
    };
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = CharAt(text, i, end);
        if (c == 0 || c == u'\r')
            break;
        if (c == u'\t') {
            flush();
            x = NextTabStop(x);
            continue;
        }
        if (c != Tilde) {
            pending += QChar(c);
            continue;
        }
        flush();
        if (i + 1 >= end)
            continue;
        ++i;
        if (text[i] == u'E' || text[i] == u'e')
            x += DrawInlineEquation(text, i, x, y, equationSize, measureOnly);
        else
            ApplyFormatCode(text, i, DefaultColor, defaultFamily, mark);
    }
    flush();
    // An equation sets its own size on the canvas; the next line has to start from the text's.
    SetFontSize(float(equationSize));
    FTextAlign = dtoTop;
}

void TDibCanvas::ApplyFormatCode(QStringView text, qsizetype& i, TColor defaultColor, const QString& defaultFamily,
                                 int& markState)
{
    const qsizetype end = TextEnd(text);
    const auto toggle = [&](TFontStyle style) { SetFontStyle(FFont.Style ^ style); };
    const auto markWith = [&](int state, TColor color) {
        if (markState == state) {
            markState = MarkNone;
            SetTextColor(defaultColor);
            SetFontStyle({});
        } else {
            markState = state;
            SetTextColor(color);
            SetFontStyle(fsBold);
        }
    };
    switch (text[i].unicode()) {
    case u'B':
    case u'b': toggle(fsBold); break;
    case u'I':
    case u'i': toggle(fsItalic); break;
    case u'U':
    case u'u': toggle(fsUnderline); break;
    case u'C':
    case u'c': {
        const QStringView digits = text.mid(i + 1, std::min(ColorDigits, end - (i + 1)));
        i += digits.size();
        const TColor color = HexToColor(digits);
        // Black cannot be chosen: "000000" returns to the text's own colour.
        SetTextColor(color == 0 ? defaultColor : color);
        break;
    }
    case u'M':
    case u'm': markWith(MarkRed, RedTextColor); break;
    case u'N':
    case u'n': markWith(MarkViolet, VioletTextColor); break;
    case u'Y':
    case u'y': SetFontFamily(FFont.Family != defaultFamily ? defaultFamily : QStringLiteral("Symbol")); break;
    case u'-': SetScriptMode(FScriptMode == 1 ? 0 : 1); break;
    case u'_': SetScriptMode(FScriptMode == -1 ? 0 : -1); break;
    case u'0': SetScriptMode(0); break;
    case u'P':
    case u'p': {
        if (i + 1 < end) {
            switch (text[++i].unicode()) {
            case u'L':
            case u'l': GlobalAlign = 0; break;
            case u'C':
            case u'c': GlobalAlign = 1; break;
            case u'R':
            case u'r': GlobalAlign = 2; break;
            case u'J':
            case u'j': GlobalAlign = 3; break;
            default: break;
            }
        }
        if (i + 1 < end) {
            switch (text[++i].unicode()) {
            case u'N':
            case u'n': GlobalIndent = 0; break;
            case u'F':
            case u'f': GlobalIndent = 1; break;
            case u'H':
            case u'h': GlobalIndent = 2; break;
            default: break;
            }
        }
        break;
    }
    default: break;
    }
}

double TDibCanvas::MeasureInlineEquation(QStringView text, qsizetype& i, int32_t equationSize, int32_t& LH,
                                         int32_t& BL)
{
    const double s = FScale;
    const TInlineEquations::TInlineEquation& equation =
        FInlineEquations->Find(*this, CollectEquationText(text, i), equationSize);
    // The canvas as a layout of the equation leaves it.
    SetFontSize(equation.SizeAfter);
    if (equation.Height * s > LH)
        LH = RoundHalfEven(equation.Height * s);
    if (equation.AboveHeight * s > BL)
        BL = RoundHalfEven(equation.AboveHeight * s);
    return InlineAdvance(equation, equation.Width, text, i) * s;
}

double TDibCanvas::DrawInlineEquation(QStringView text, qsizetype& i, double x, double y, int32_t equationSize,
                                      bool measureOnly)
{
    const double s = FScale;
    TInlineEquations::TInlineEquation& equation =
        FInlineEquations->Find(*this, CollectEquationText(text, i), equationSize);
    SetFontSize(equation.SizeAfter);
    // Measuring a line only applies its codes: where the equation would
    // stand plays no part.
    if (measureOnly)
        return InlineAdvance(equation, equation.Width, text, i) * s;
    TEquation& row = equation.Row;
    row.SetColor(FTextColor);
    row.SetTextColor(FTextColor);
    const QPointF at(x / s, y / s);
    if (equation.At != at) {
        row.SetBasePoint(at);
        row.Invalidate(*this);
        equation.At = at;
    }
    row.Draw(*this);
    return InlineAdvance(equation, row.Width(), text, i) * s;
}

}  // namespace kv
