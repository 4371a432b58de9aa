/*
 * Maps between character offsets and x positions in the laid-out line held in eiCurrentLine.
 * TLineWalker starts a pen at LineStartX, and both queries advance it: CharPosX by whole runs up
 * to an offset, CharIndexAtX a character at a time until x is reached. TABs go through TabStep,
 * which looks ahead with TabSegmentWidth and MeasureRun to place aligned or justified text.
 * tmIndex must be the line's first character here, not the next line's as it is right after
 * fitting. Justification is shared state in the font table, set during the walk and cleared by the
 * walker's destructor.
 */
#include "documents/layout/line_positions.h"

#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/font_item.h"
#include "documents/layout/break_counts.h"
#include "documents/layout/line_fitting.h"
#include "documents/model/char_classes.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/objects/object_item.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

constexpr char16_t ObjectAnchor = 1;
constexpr char16_t Tab = 9;
constexpr int TabMargin = 5;

enum : uint8_t { tsCentre = 1, tsRight = 2, tsDecimal = 3 };
enum : uint8_t { alCentre = 1, alRight = 2, alJustify = 3 };

// Walks the current line's characters as the drawer does, font by font.
class TLineWalker {
public:
    TLineWalker(TEditorInfo& info, const TParagraphItem* para)
        : Info(info), L(info.eiCurrentLine), Text(*info.eiBuffers), Format(LayoutFormat(para))
    {
        // Must come before LineStartX, which may set the justification for this line; the other
        // way round that setting would be lost.
        Info.eiFonts->SetFontJustification(0, 0);
        X = LineStartX(info, L.tmIndex, L.tmLength, LastTab);
    }
    ~TLineWalker() { Info.eiFonts->SetFontJustification(0, 0); }

    const TFontItem* FontOf(uint8_t f)
    {
        if (FontByte == 255 || ((f ^ FontByte) & 0x7F))
            Font = Info.eiFonts->GetFormatItem(f & 0x7F);
        FontByte = f;
        return Font;
    }

    // The pen moves to the stop of the TAB at line offset k; the stop's x
    // rounded or not, as the caller measures.
    void TabStep(int k, bool rounded)
    {
        const qsizetype at = qsizetype(L.tmIndex) + k;
        const TTab& stop = Format.ptTabs[size_t(TabStopIndex(X - TabMargin, Format.ptTabs))];
        X = rounded ? float(TabPixel(stop) + TabMargin) : 96.0f * stop.tbPosition + TabMargin;
        // On a justified line that ends no paragraph, the text behind the last TAB fills the rest
        // of the line. With the right edge at 600, the pen at 101, 450 pixels of text and 7
        // spaces, 49 pixels are spread over those spaces.
        if (LastTab != -1 && k == LastTab && stop.tbAlign == 0 && !L.tmBreakPara) {
            const int n = L.tmLength;
            const int s = CountSpaces(Text.Text().mid(at, n - k));
            if (s > 0) {
                // Measured before the justification is set, so at natural width.
                const float width = MeasureRun(Info, at + 1, n - k - 1);
                Info.eiFonts->SetFontJustification(RoundHalfEven(L.tmLineRegion.Right - X - width), s);
            }
        }
        const int rest = L.tmLength - k;
        // A centred segment starts half its width before the stop, a right or decimal one its
        // whole width. For 31 pixels the half is 15 when rounded and 15.5 when not.
        if (stop.tbAlign == tsCentre)
            X -= rounded ? float(int(TabSegmentWidth(Info, at, rest)) / 2) : TabSegmentWidth(Info, at, rest) / 2;
        else if (stop.tbAlign == tsRight || stop.tbAlign == tsDecimal)
            X -= TabSegmentWidth(Info, at, rest);
    }

    TEditorInfo& Info;
    const TLineInfo& L;
    const TEditorBuffer& Text;
    const TParaFormat& Format;
    float X = 0;
    int LastTab = -1;
    const TFontItem* Font = nullptr;
    int FontByte = 255;
};

}  // namespace

float LineStartX(TEditorInfo& info, qsizetype start, int count, int& lastTab)
{
    const TLineInfo& l = info.eiCurrentLine;
    const int left = l.tmLineRegion.Left, right = l.tmLineRegion.Right;
    lastTab = -1;
    switch (l.tmAlignment) {
    // Whole-number halving drops the odd pixel: between 5 and 600 with 300 of text, the start is 5
    // + 295 / 2 = 152.
    case alCentre: return float(left + (right - left - l.tmWidth) / 2);
    case alRight: return float(right - l.tmWidth);
    case alJustify:
        lastTab = LastTabIndex(info.eiBuffers->Text().mid(start, count));
        // Without a TAB the spaces of the whole line are widened. With one, the text starts at the
        // left edge and TabStep does the widening from the last TAB on, which is why lastTab is
        // handed back.
        if (lastTab == -1 && !l.tmBreakPara && !l.tmEndOfDoc) {
            if (l.tmBreakCount > 0)
                info.eiFonts->SetFontJustification(l.tmJustifyWidth, l.tmBreakCount);
            return float(l.tmLeft);
        }
        return float(left);
    default: return float(left);
    }
}

float TabSegmentWidth(const TEditorInfo& info, qsizetype start, int maxCount)
{
    const TEditorBuffer& text = *info.eiBuffers;
    float width = 0;
    const TFontItem* font = nullptr;
    // No format byte equals -1, so the first character looks up its font.
    int fontByte = -1;
    // Starts at 1 to leave out the TAB itself.
    for (int k = 1; k <= maxCount + 1; ++k) {
        const char16_t c = text.CharAt(start + k);
        const uint8_t f = text.FormatByte(start + k);
        if (c == 0 || c == 10 || c == 13 || c == Tab)
            break;
        if (c == ObjectAnchor) {
            if (const TObjectItem* o = InlineObject(info, f))
                width += float(o->GetWidth());
            continue;
        }
        if (fontByte < 0 || ((f ^ fontByte) & 0x7F)) {
            fontByte = f;
            font = info.eiFonts->GetFormatItem(f & 0x7F);
        }
        if (font)
            width += font->CharWidth(QChar(c));
    }
    // Rounded once on the sum, so the fractions of single characters add up first.
    return float(RoundHalfEven(width));
}

// Unlike TabSegmentWidth this does not stop at a TAB or line end but measures them as ordinary
// characters. TabStep therefore starts it behind the line's last TAB.
float MeasureRun(const TEditorInfo& info, qsizetype start, int count)
{
    const TEditorBuffer& text = *info.eiBuffers;
    float width = 0;
    for (qsizetype i = start; i < start + count; ++i) {
        const char16_t c = text.CharAt(i);
        if (c == ObjectAnchor) {
            if (const TObjectItem* o = InlineObject(info, text.FormatByte(i)))
                width += float(o->GetWidth());
        } else if (const TFontItem* font = info.eiFonts->GetFormatItem(text.FormatByte(i) & 0x7F)) {
            width += font->CharWidth(QChar(c));
        }
    }
    return float(RoundHalfEven(width));
}

// count is not cut to the line's length: a larger one goes on measuring the text that follows.
float CharPosX(TEditorInfo& info, int count, const TParagraphItem* para)
{
    TLineWalker w(info, para);
    if (w.L.tmLength == 0 || count <= 0)
        return w.X;
    const qsizetype start = w.L.tmIndex;
    qsizetype runStart = -1;
    // Adds the open run in the font current so far. It has to run before FontOf changes the font
    // and before an object or TAB moves the pen, since TabStep picks its stop from X.
    const auto flush = [&](qsizetype end) {
        if (runStart >= 0 && end > runStart && w.Font)
            w.X += w.Font->TextWidth(w.Text.Text().mid(runStart, end - runStart));
        runStart = -1;
    };
    for (int k = 0; k < count; ++k) {
        const qsizetype i = start + k;
        const char16_t c = w.Text.CharAt(i);
        const uint8_t f = w.Text.FormatByte(i);
        if (IsLineEndChar(c) || c == ObjectAnchor || c == Tab) {
            flush(i);
            if (c == ObjectAnchor) {
                if (const TObjectItem* o = InlineObject(info, f))
                    w.X += float(o->GetWidth());
            } else if (c == Tab) {
                w.TabStep(k, false);
            }
            continue;
        }
        // The run ends when the font number changes; a change of bit 7 alone keeps it open.
        if (w.FontByte == 255 || ((f ^ w.FontByte) & 0x7F))
            flush(i);
        w.FontOf(f);
        if (runStart < 0)
            runStart = i;
    }
    flush(start + count);
    return w.X;
}

int CharIndexAtX(TEditorInfo& info, int x, const TParagraphItem* para)
{
    TLineWalker w(info, para);
    const int length = w.L.tmLength;
    if (length == 0)
        return 0;
    int i = 0;
    // A pass either moves i on or ends the loop, even when a right-aligned TAB takes the pen back
    // to the left. An x at or before the text's start gives 0 without a pass.
    while (i<length&& float(x)> w.X) {
        const qsizetype at = qsizetype(w.L.tmIndex) + i;
        const char16_t c = w.Text.CharAt(at);
        const uint8_t f = w.Text.FormatByte(at);
        if (c == ObjectAnchor) {
            if (const TObjectItem* o = InlineObject(info, f))
                w.X += float(o->GetWidth());
        } else if (c == Tab) {
            w.FontOf(f);
            w.TabStep(i, true);
        } else if (!IsLineEndChar(c)) {
            if (const TFontItem* font = w.FontOf(f))
                w.X += font->CharWidth(QChar(c));
        }
        // i stays on the character whose right edge reaches x: with the pen starting at 5 and
        // characters 10 wide, x 12 gives 0 and x 16 gives 1.
        if (float(x) > w.X)
            ++i;
    }
    return std::min(i, length);
}

}  // namespace kv
