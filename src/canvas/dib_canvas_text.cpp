/*
 * Measures and draws text, with a bitmap font when one is in use and otherwise through the
 * platform's text layout. Positions are turned into device pixels at the start and results divided
 * by the scale at the end, so callers see canvas units throughout. On the layout path TextOut
 * handles single runs, including justification and script shift, while DrawText and CalcText split
 * text into lines with LayoutLines. Justification is shared state in FJustify: set it before
 * drawing a line, and expect drawing to use up its spare pixels.
 */
#include "canvas/dib_canvas.h"

#include "canvas/symbols/symbol_encoding.h"
#include "canvas/text_engine.h"
#include "graphics/draw/canvas_helper.h"
#include "platform/rounding.h"

#include <QPainter>

namespace kv {

namespace {

// The platform layout drops trailing blanks from what it measures; the
// canvas adds them back as space widths.
qsizetype TrailingBlanks(QStringView text)
{
    // Only the plain space counts, not tabs or other white space; a text made of spaces alone is
    // all trailing blanks.
    qsizetype n = 0;
    while (n < text.size() && text[text.size() - 1 - n] == u' ')
        ++n;
    return n;
}

QPointF LayoutOrigin(double x, double y)
{
    // Snaps to a whole pixel and then adds half of one: 10.3 becomes 10.5, and 11.5 rounds to 12
    // and becomes 12.5.
    return QPointF(RoundHalfEven(x) + 0.5, RoundHalfEven(y) + 0.5);
}

}  // namespace

int TDibCanvas::ScriptShift() const
{
    // Positive is downwards. With a baseline of 16 a subscript drops 4 pixels and a superscript
    // rises 5, the division cutting off the rest. The baseline is already that of the smaller
    // script font on the layout path.
    if (FScriptMode < 0)
        return FBaseline / 4;
    if (FScriptMode > 0)
        return -(FBaseline / 3);
    return 0;
}

QString TDibCanvas::EngineText(QStringView text) const
{
    return IsSymbolFamily(FFont.Family) ? SymbolTextToUnicode(text) : text.toString();
}

double TDibCanvas::JustifiedWalk(QPainter* painter, QPointF pt, QStringView text, TTextJustificationInfo& counters)
{
    // One walk serves both measuring and drawing, so the two agree; a null painter only adds up
    // widths. Words are laid out one by one because the gaps between them differ.
    const double space = FTextLayout->TextWidth(u" ");
    const QColor color = CanvasColor(FTextColor);
    double x = pt.x();
    qsizetype start = 0;
    for (;;) {
        const qsizetype blank = text.indexOf(u' ', start);
        const QStringView word = text.mid(start, blank < 0 ? -1 : blank - start);
        const QString shown = EngineText(word);
        if (painter && !word.isEmpty())
            FTextLayout->DrawText(*painter, LayoutOrigin(x, pt.y()), shown, color);
        x += FTextLayout->TextWidth(shown);
        if (blank < 0)
            break;
        x += space + counters.JustifyAdd;
        // The pixels that did not divide evenly go one each to the first blanks, until the counter
        // reaches 0.
        if (counters.JustifyRunning > 0) {
            x += 1;
            --counters.JustifyRunning;
        }
        start = blank + 1;
    }
    return x - pt.x();
}

double TDibCanvas::LayoutWidth(QStringView text)
{
    if (FJustify.JustifyAdd > 0) {
        // Measuring works on a copy, so it does not use up the spare pixels that drawing still has
        // to hand out.
        TTextJustificationInfo counters = FJustify;
        return JustifiedWalk(nullptr, QPointF(), text, counters);
    }
    const qsizetype cut = TrailingBlanks(text);
    // Each trailing blank counts as one FSpaceWidth: "ab" followed by two spaces is the width of
    // "ab" plus twice that.
    return FTextLayout->TextWidth(EngineText(text.chopped(cut))) + cut * double(FSpaceWidth);
}

float TDibCanvas::TextWidth(QStringView text)
{
    if (TDibFont* font = TextDibFont())
        return font->TextWidth(text) / FScale;
    return float(LayoutWidth(text) / FScale);
}

float TDibCanvas::TextHeight()
{
    if (TDibFont* font = TextDibFont())
        return float(font->TextHeight()) / FScale;
    return float(FTextLayout->LineHeight() / FScale);
}

float TDibCanvas::LineHeight()
{
    if (TDibFont* font = TextDibFont())
        return float(font->TextHeight() + font->ExternalLeading()) / FScale;
    return TextHeight();
}

float TDibCanvas::TextOut(float X, float Y, QStringView text)
{
    // With dtoBaseline, Y is the baseline and is moved up to the top of the text; with dtoRight, X
    // is the right edge and the text's width is taken off.
    QPointF pt = DevicePoint(X, Y);
    const int shift = ScriptShift();
    QPainter* painter = Painter();
    double width = 0;
    if (TDibFont* font = TextDibFont()) {
        PrepareDibFont(*font);
        if (FTextAlign.testFlag(dtoBaseline))
            pt.ry() -= font->Baseline() * font->Scale();
        if (FTextAlign.testFlag(dtoRight))
            pt.rx() -= font->TextWidth(text);
        width =
            painter ? font->WriteText(float(pt.x()), float(pt.y() + shift), text, painter) : font->TextWidth(text);
        // The font is shared with the font manager, so this canvas's opacity is not left on it.
        font->Opacity = 100;
        return float(width / FScale);
    }
    // The width has to be taken before drawing: JustifiedWalk below lowers the counter in
    // FJustify, and a later measurement would come out narrower.
    width = LayoutWidth(text);
    if (FTextAlign.testFlag(dtoBaseline))
        pt.ry() -= FBaseline;
    if (FTextAlign.testFlag(dtoRight))
        pt.rx() -= width;
    if (painter) {
        painter->setOpacity(FOpacity / 100.0);
        // FJustify itself is passed, not a copy, so a line drawn in several TextOut calls goes on
        // handing out spare pixels where the last call stopped.
        if (FJustify.JustifyAdd > 0)
            JustifiedWalk(painter, QPointF(pt.x(), pt.y() + shift), text, FJustify);
        else
            FTextLayout->DrawText(*painter, LayoutOrigin(pt.x(), pt.y() + shift),
                                  EngineText(text.chopped(TrailingBlanks(text))), CanvasColor(FTextColor));
    }
    return float(width / FScale);
}

std::vector<TTextEngineLine> TDibCanvas::LayoutLines(QStringView text, double width, bool wrap) const
{
    std::vector<TTextEngineLine> lines;
    qsizetype start = 0;
    // Empty text gives no lines, but a break at the very end opens one more, empty line: "ab" with
    // a line feed gives two, as start may equal the size.
    while (start <= text.size() && !text.isEmpty()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView paragraph = text.mid(start, end - start);
        if (wrap) {
            for (TTextEngineLine line : FTextLayout->WrapParagraph(EngineText(paragraph), width)) {
                // The wrapper counts from the start of its paragraph, while callers cut the whole
                // text. As it sees the converted text, EngineText must keep one character for each
                // source character.
                line.Start += start;
                lines.push_back(line);
            }
        } else {
            // The length keeps the trailing blanks but the width leaves them out, so they do not
            // push centred or right-aligned lines aside.
            const QStringView shown = paragraph.chopped(TrailingBlanks(paragraph));
            lines.push_back({start, paragraph.size(), FTextLayout->TextWidth(EngineText(shown))});
        }
        if (end == text.size())
            break;
        // A carriage return with a line feed after it is one break and skips 2 characters; either
        // of them alone skips 1.
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    return lines;
}

float TDibCanvas::DrawText(const QRectF& Rt, QStringView text, TDibFontDrawTextOptions Flag)
{
    QRectF r = DeviceRect(Rt);
    if (TDibFont* font = TextDibFont()) {
        PrepareDibFont(*font);
        if (Flag.testFlag(dtoBaseline))
            r.translate(0, -font->Baseline() * font->Scale());
        // Measuring needs no open scene; drawing does.
        QPainter* painter = Flag.testFlag(dtoCalculate) ? Canvas() : Painter();
        const float height = font->DrawText(painter, r, text, Flag);
        font->Opacity = 100;
        return height / FScale;
    }
    if (Flag.testFlag(dtoBaseline))
        r.translate(0, -FBaseline);
    const QPointF topLeft = LayoutOrigin(r.left(), r.top());
    // This path wraps only with dtoWordBreak and ignores justification and script shift, which
    // belong to TextOut.
    const std::vector<TTextEngineLine> lines = LayoutLines(text, r.width(), Flag.testFlag(dtoWordBreak));
    const double lineHeight = FTextLayout->LineHeight();
    const double height = lines.size() * lineHeight;
    QPainter* painter = Painter();
    if (painter && !Flag.testFlag(dtoCalculate)) {
        // The block is placed as a whole: 40 pixels of text in a rectangle 100 high start 30 down
        // when centred and 60 down at the bottom. Text taller than the rectangle gets a negative
        // offset and sticks out above.
        double y = topLeft.y();
        if (Flag.testFlag(dtoVCenter))
            y += (r.height() - height) / 2;
        else if (Flag.testFlag(dtoBottom))
            y += r.height() - height;
        painter->setOpacity(FOpacity / 100.0);
        const QColor color = CanvasColor(FTextColor);
        for (const TTextEngineLine& line : lines) {
            double x = topLeft.x();
            if (Flag.testFlag(dtoCenter))
                x += (r.width() - line.Width) / 2;
            else if (Flag.testFlag(dtoRight))
                x += r.width() - line.Width;
            FTextLayout->DrawText(*painter, QPointF(x, y), EngineText(text.mid(line.Start, line.Length)), color);
            y += lineHeight;
        }
    }
    return float(height / FScale);
}

float TDibCanvas::CalcText(const QRectF& Rt, QStringView text)
{
    // Only sizes matter for measuring, so the view origin is left out.
    const QRectF r(Rt.left() * FScale, Rt.top() * FScale, Rt.width() * FScale, Rt.height() * FScale);
    if (TDibFont* font = TextDibFont())
        return float(font->CalcText(r, text)) / FScale;
    // Lines are wrapped at the rectangle's width in any case, unlike in DrawText, where a flag
    // decides.
    return float(LayoutLines(text, r.width(), true).size() * FTextLayout->LineHeight() / FScale);
}

float TDibCanvas::AdvTextOut(float X, float Y, QStringView text, uint16_t AUStyle, TColor AUColor, int32_t AStrike,
                             TColor AStrikeColor)
{
    if (TDibFont* font = TextDibFont()) {
        // A bitmap font draws these lines itself, so the styles must be on it before TextOut runs
        // and are reset after it.
        font->Underline = AUStyle != 0;
        font->UnderlineStyle = AUStyle;
        font->UnderlineColor = AUColor;
        font->StrokeStyle = AStrike;
        font->StrokeColor = AStrikeColor;
        const float width = TextOut(X, Y, text);
        font->Underline = false;
        font->UnderlineStyle = 1;
        font->StrokeStyle = 0;
        return width;
    }
    const float width = TextOut(X, Y, text);
    QPainter* painter = Painter();
    if (!painter)
        return width;
    // TextOut returns only the width, so its baseline and right-edge shifts are worked out again
    // to place the lines under and through the text.
    QPointF pt = DevicePoint(X, Y);
    if (FTextAlign.testFlag(dtoBaseline))
        pt.ry() -= FBaseline;
    if (FTextAlign.testFlag(dtoRight))
        pt.rx() -= double(width) * FScale;
    const int pixels = RoundHalfEven(double(width) * FScale);
    if (AUStyle != 0)
        TCanvasHelper::DrawUnderline(*painter, float(pt.x()), float(pt.y()), pixels, FBaseline, AUStyle, 0, 1,
                                     AUColor, FOpacity);
    if (AStrike != 0)
        TCanvasHelper::DrawStrikeOut(*painter, float(pt.x()), float(pt.y()), pixels, FBaseline, uint16_t(AStrike),
                                     0, 1, AStrikeColor, FOpacity);
    return width;
}

void TDibCanvas::SetTextJustification(float jaWidth, int32_t BreakCount)
{
    // Nothing to spread, or no blank to spread it over, switches justification off; this also
    // keeps the division below from a zero count.
    if (jaWidth <= 0 || BreakCount <= 0) {
        FJustify = {};
        return;
    }
    const int32_t width = RoundHalfEven(double(jaWidth) * FScale);
    // 17 pixels over 5 breaks give 3 each and 2 left over: the first two blanks grow by 4, the
    // other three by 3, which makes 17 again.
    const int32_t add = width / BreakCount;
    const int32_t rest = width % BreakCount;
    FJustify = {add, rest, rest, rest, add, rest, rest, rest};
}

int32_t TDibCanvas::ComputeBreakWord(QStringView text)
{
    // Leading blanks do count: a space, "a", a space and "b" make 2 breaks.
    const QStringView body = text.chopped(TrailingBlanks(text));
    return int32_t(body.count(u' '));
}

void TDibCanvas::SetJustifyForLine(QStringView text, float AWidth)
{
    // AWidth is the extra room to share out, not the full width of the line.
    SetTextJustification(AWidth, ComputeBreakWord(text));
}

float TDibCanvas::DrawJustifyText(QStringView text, QPointF pt, float AWidth)
{
    // The justification stays set after the call and applies to later TextOut calls until it is
    // replaced or cleared. Text without inner blanks clears it and is drawn plain.
    SetJustifyForLine(text, AWidth);
    return TextOut(float(pt.x()), float(pt.y()), text);
}

}  // namespace kv
