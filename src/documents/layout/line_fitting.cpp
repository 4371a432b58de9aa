/*
 * Breaks text into lines and measures them by walking characters from a start position, holding a
 * pending word apart from the committed width until a space, TAB or CJK character allows a break.
 * LayoutLineAt resets the line region and calls LayoutLine, which fits the line, narrows the
 * region beside floated objects by the height found, and fits again if one was met. Results pass
 * through the shared record eiCurrentLine, so one line is worked on at a time. NextLineParagraph
 * reads the break flag of the line just fitted and must run before the next fit clears it.
 */
#include "documents/layout/line_fitting.h"

#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/font_item.h"
#include "documents/model/char_classes.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/paragraphs/paragraph_item.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

constexpr double PixelsPerInch = 96;
constexpr double PointsToPixels = 96.0 / 72.0;
// A stop's pixel x counts from the line's inner margin.
constexpr int TabMargin = 5;
// A line is never laid out narrower than this.
constexpr float MinLineWidth = 24;
// An empty line is 10 points high.
constexpr float EmptyLineHeight = 13;  // Round(10 * 96 / 72)
// Less than half an inch beside a floated object holds no text.
constexpr int MinWrapWidth = 48;
// A bottom edge with one of these options draws two pixels lower.
constexpr uint8_t EdgeOptionBits = 0xF0;

enum : uint8_t { tsAlignRight = 2, tsAlignDecimal = 3 };
enum : uint16_t { lsOneAndHalf = 1, lsDouble = 2, lsAtLeast = 3, lsExactly = 4, lsMultiple = 5 };

constexpr char16_t ObjectAnchor = 1;
constexpr char16_t Tab = 9;

// The range is one block that takes in kana and Hangul along with the ideographs; a line may break
// at such a character without a space.
bool IsCJKChar(char16_t c)
{
    return c >= 0x3000 && c <= 0xFA2D;
}

// The working state of fitting one line.
class TLineFitter {
public:
    TLineFitter(qsizetype start, const TParaFormat& format, TEditorInfo& info)
        : Info(info), L(info.eiCurrentLine), Text(*info.eiBuffers), Format(format), Start(start), Pos(start),
          At(start)
    {
        MaxW = std::max<float>(L.tmLineRegion.Right - L.tmLineRegion.Left, MinLineWidth);
        L.tmIndex = uint32_t(Pos);
        L.tmBreakPara = false;
        L.tmEndOfDoc = false;
        L.tmBaseline = 0;
        // Justification left over from a drawn line would widen the spaces measured here.
        Info.eiFonts->SetFontJustification(0, 0);
    }

    // Pos stands at the last break and At runs ahead of it. In "ab cd " with room for "ab " but
    // not for the whole, the first space commits its word and puts Pos at 2, the space itself; the
    // second space fails, Pos becomes 3 and the next line starts at c.
    int Fit()
    {
        if (Text.CharAt(At) != ObjectAnchor)
            FontUpdate(Text.FormatByte(At));
        while (Go && MaxW > LineW) {
            const char16_t c = Text.CharAt(At);
            if (IsLineEndChar(c)) {
                EndAtLineEnd(c);
                break;
            }
            const uint8_t f = Text.FormatByte(At);
            if (c != ObjectAnchor)
                FontUpdate(f);
            // A TAB has no width of its own: TabStep sets the pen from the stop once the word
            // before it has been committed.
            if (c != Tab) {
                AddWidth(c, f);
                ForceProgress();
            }
            if (c == u' ' || c == Tab || IsCJKChar(c)) {
                TryBreak(c);
                ForceProgress();
                if (c == Tab)
                    TabStep();
            }
            ++WordLen;
            ++At;
        }
        return Finish();
    }

private:
    // Moves the break and tmIndex together. Where Pos is moved alone, past a space or line end,
    // tmIndex stays behind and Finish takes the length from it.
    void SetPos(qsizetype value)
    {
        Pos = value;
        L.tmIndex = uint32_t(Pos);
    }

    // Bit 7 of the format byte is not part of the font number, so a change in it alone keeps the
    // font. Without a font the characters measure 0.
    void FontUpdate(uint8_t f)
    {
        if (FontByte != 255 && ((f ^ FontByte) & 0x7F) == 0)
            return;
        FontByte = f;
        Font = Info.eiFonts->GetFormatItem(f & 0x7F);
        if (!Font)
            return;
        const float h = Font->FontHeight(), base = Font->Baseline();
        MaxFontH = std::max(MaxFontH, h);
        Ascent = std::max(Ascent, base);
        TextH = std::max(TextH, h);
        // A font that reaches deeper below the baseline makes the line taller even when its own
        // height is less: after one 20 high with baseline 16, one 18 high with baseline 10 gives
        // 16 + 8 = 24.
        if (h - base > TextH - Ascent)
            TextH = Ascent + h - base;
    }

    float CharWidth(char16_t c, uint8_t f)
    {
        if (c != ObjectAnchor)
            return Font ? Font->CharWidth(QChar(c)) : 0;
        TObjectItem* object = InlineObject(Info, f);
        if (!object)
            return 0;
        if (Info.eiFitting)
            object->Fit(int(MaxW), Info.eiBoundRect.Bottom - Info.eiBoundRect.Top - 16);
        // Taken before the ascent is raised, or the room below the baseline would be lost: with
        // TextH 20 and Ascent 16, an object 50 high with nothing below gives 50 + 4 = 54.
        float below = std::max<float>(TextH - Ascent, float(object->GetBelowHeight()));
        const float height = float(object->GetHeight());
        Ascent = std::max(Ascent, height);
        TextH = std::max(TextH, height + below);
        return float(object->GetWidth());
    }

    // Heights reach the line with a committed word, so a tall word that moves to the next line
    // leaves this one's height alone.
    void Commit()
    {
        LineH = std::max(LineH, TextH);
        if (Ascent > L.tmBaseline)
            L.tmBaseline = RoundHalfEven<uint16_t>(Ascent);
    }

    void AddWidth(char16_t c, uint8_t f)
    {
        // Asked for even behind a right stop, where the width is dropped, because an inline object
        // raises the line's height in this call.
        const float w = CharWidth(c, f);
        // After a right or decimal stop the text grows leftwards from it.
        if (RightTab)
            return;
        if (WordW + w > MaxW && LineW == 0) {
            // A first word wider than the line is cut.
            LineW = WordW;
            Commit();
            if (WordLen > 0)
                SetPos(Pos + WordLen - 1);
            Go = false;
            return;
        }
        WordW += w;
    }

    // Without this a line whose first character is too wide would end where it began and the
    // layout would not advance. It also steps over a single character already committed: when the
    // third of three CJK characters fails, Pos is at the second and moves to the third.
    void ForceProgress()
    {
        if (!Go && (WordLen < 2 || LineW == 0))
            SetPos(Pos + 1);
    }

    // Commits the pending word if it leaves some width over; a word that fills the line exactly
    // fails here but is accepted by EndAtLineEnd. Pos lands on the break character, not behind it,
    // and Fit then counts that character as the first of the next word.
    void TryBreak(char16_t c)
    {
        if (LineW + WordW < MaxW) {
            LineW += WordW;
            Commit();
            WordW = 0;
            SetPos(Pos + WordLen);
            WordLen = 0;
            return;
        }
        // The line keeps the space or TAB it ends at; a CJK character that
        // does not fit opens the next line.
        if (!IsCJKChar(c))
            Pos += 1;
        Go = false;
    }

    // LineW counts from the region's left edge while stops count from the margin, so the pen is
    // converted there and back: with Left 29 and LineW 30 the pen is 54, and if the next stop is
    // at 1 inch, LineW becomes 96 - 29 + 5 = 72.
    void TabStep()
    {
        const int left = L.tmLineRegion.Left;
        const TTab& stop = Format.ptTabs[size_t(TabStopIndex(LineW + float(left - TabMargin), Format.ptTabs))];
        LineW = float(TabPixel(stop) - left + TabMargin);
        RightTab = stop.tbAlign == tsAlignRight || stop.tbAlign == tsAlignDecimal;
        // A stop at or beyond the limit ends the line; the TAB stays on it and the next line
        // starts behind it.
        if (LineW >= MaxW)
            Go = false;
        if (!Go && (WordW == 0 || WordLen < 2))
            SetPos(Pos + 1);
    }

    void EndAtLineEnd(char16_t c)
    {
        Go = false;
        if (LineW + WordW > MaxW) {
            // The pending word goes to the next line.
            Pos += 1;
            return;
        }
        LineW += WordW;
        Commit();
        WordW = 0;
        // tmIndex stays at the line end while Pos goes on past its two characters: for "ab" with
        // CR and LF the length is 2 and the next line starts at 4. At the NUL both stay where they
        // are.
        SetPos(Pos + WordLen);
        if (c == 0) {
            L.tmEndOfDoc = true;
            L.tmBreakPara = true;
        } else {
            Pos += 2;
            L.tmBreakPara = true;
        }
    }

    void ApplyLineSpacing()
    {
        const uint16_t rule = uint16_t(Format.ptLineSpacing & 0xFFFF);
        // In points for the at-least and exact rules, converted in whole numbers: 10 points give
        // 13 pixels. At-least leaves the baseline alone, so its extra height falls below the text;
        // the other rules scale the baseline too.
        const uint32_t value = Format.ptLineSpacing >> 16;
        // The proportional rules leave a line lower than its largest font
        // (objects only) as it is.
        const bool scalable = MaxFontH > 0 && LineH >= MaxFontH;
        switch (rule) {
        case lsOneAndHalf:
            if (scalable) {
                LineH = float(RoundHalfEven(LineH * 1.5));
                L.tmBaseline = RoundHalfEven<uint16_t>(L.tmBaseline * 1.5);
            }
            break;
        case lsDouble:
            if (scalable) {
                LineH *= 2;
                L.tmBaseline = uint16_t(L.tmBaseline * 2);
            }
            break;
        case lsAtLeast: LineH = std::max(LineH, float(value * 96 / 72)); break;
        case lsExactly: {
            // Not 0, since Finish has already replaced a zero height. Exactly 10 points turns a
            // line of 20 with baseline 16 into one of 13, with its baseline at 13 * 16 / 20 =
            // 10.4, rounded to 10.
            const float old = LineH;
            LineH = float(value * 96 / 72);
            L.tmBaseline = RoundHalfEven<uint16_t>(LineH * L.tmBaseline / old);
            break;
        }
        case lsMultiple:
            if (scalable) {
                const float old = LineH;
                // Above 10 the value is in tenths, so 15 means 1.5 lines; up to 10 it is the
                // factor itself, so 3 means triple.
                const double multiple = value > 10 ? value / 10.0 : value;
                LineH = float(RoundHalfEven(LineH * multiple));
                L.tmBaseline = RoundHalfEven<uint16_t>(LineH * L.tmBaseline / old);
            }
            break;
        default: break;
        }
    }

    // Space above the text pushes the baseline down with it, space below adds height alone. A
    // border's own space is left out where the box runs on from or into the neighbouring
    // paragraph.
    void ApplyParagraphSpacing()
    {
        const TBorder& border = Format.ptBorder;
        if (L.tmFirstLine) {
            if (!L.tmTopBorder && border.btTop.beStyle != 0) {
                LineH += float(border.btTop.beSpace * PointsToPixels);
                L.tmBaseline = uint16_t(L.tmBaseline + RoundHalfEven(border.btTop.beSpace * 96) / 72);
            }
            LineH += float(Format.ptBefore * PointsToPixels);
            L.tmBaseline = uint16_t(L.tmBaseline + Format.ptBefore * 96 / 72);
        }
        if (L.tmBreakPara || L.tmEndOfDoc) {
            if (!L.tmBottomBorder && border.btBottom.beStyle != 0) {
                LineH += float(border.btBottom.beSpace * PointsToPixels);
                if (border.btBottom.beStyle & EdgeOptionBits)
                    LineH += 2;
            }
            LineH += float(Format.ptAfter * PointsToPixels);
        }
    }

    int Finish()
    {
        L.tmWidth = RoundHalfEven<uint16_t>(LineW);
        // tmIndex still marks the end of the counted text here and is overwritten with the next
        // line's start further down, so the length has to be taken first.
        L.tmLength = uint16_t(L.tmIndex - uint32_t(Start));
        if (Text.CharAt(At) == u' ')
            ++L.tmLength;
        if (L.tmLength == 0 || LineH == 0)
            LineH = EmptyLineHeight;
        ApplyLineSpacing();
        L.tmTextHeight = RoundHalfEven<uint16_t>(LineH);
        ApplyParagraphSpacing();
        L.tmIndex = uint32_t(Pos);
        L.tmHeight = RoundHalfEven<uint16_t>(LineH);
        return RoundHalfEven(LineH);
    }

    TEditorInfo& Info;
    TLineInfo& L;
    const TEditorBuffer& Text;
    const TParaFormat& Format;
    const qsizetype Start;
    qsizetype Pos;    // the break: the next line's start as far as decided
    qsizetype At;     // the character examined
    int WordLen = 0;  // characters examined since the last break
    // LineW is the committed width and WordW that of the pending word. TextH, Ascent and MaxFontH
    // grow as characters are examined; LineH follows at Commit.
    float LineW = 0, MaxW = 0, WordW = 0, LineH = 0, TextH = 0, Ascent = 0, MaxFontH = 0;
    const TFontItem* Font = nullptr;
    int FontByte = 255;
    bool Go = true;
    bool RightTab = false;
};

}  // namespace

const TParaFormat& LayoutFormat(const TParagraphItem* para)
{
    // Built once and kept until the program ends, so the reference handed out for no paragraph
    // stays valid.
    static const TParaFormat fallback = TParagraphItem::DefaultFormat();
    return para ? para->Format() : fallback;
}

int TabPixel(const TTab& tab)
{
    return RoundHalfEven(PixelsPerInch * tab.tbPosition);
}

TObjectItem* InlineObject(const TEditorInfo& info, uint8_t formatByte)
{
    TObjectItem* object = info.eiObjects->FindObjectByID(formatByte);
    return object && !object->ObjectInfo().oiFloated ? object : nullptr;
}

int TabStopIndex(float x, const std::array<TTab, TabCount>& tabs)
{
    // The stop must lie beyond the rounded pen: at 47.6, rounded to 48, a stop at half an inch (48
    // pixels) is passed over. The last stop is returned untested.
    const int pen = RoundHalfEven(x);
    for (int i = 0; i < TabCount - 1; ++i)
        if (TabPixel(tabs[size_t(i)]) > pen)
            return i;
    return TabCount - 1;
}

int FitLine(qsizetype start, const TParagraphItem* para, TEditorInfo& info)
{
    return TLineFitter(start, LayoutFormat(para), info).Fit();
}

bool WrapLineRegion(int absY, int height, TEditorInfo& info)
{
    TLineInfo& L = info.eiCurrentLine;
    int left = L.tmRegion.Left, right = L.tmRegion.Right;
    int y = absY;
    bool touched = false;
    // One pass in list order: an object narrows what earlier ones left, and once y has moved below
    // an object the later ones are tested there. Earlier ones are not tested again.
    for (int i = 0; i < info.eiObjects->Count(); ++i) {
        const TObjectItem& object = *info.eiObjects->GetObject(i);
        if (!object.IsWrappedAt(y, height))
            continue;
        touched = true;
        int l = left, r = right;
        // Layout 1 takes the object's width off the right edge of the bounds; the other layouts
        // take it from x 0 on.
        if (object.ObjectInfo().oiLayout == 1)
            r = std::min(right, info.eiBoundRect.Right - object.GetWidth());
        else
            l = std::max(left, object.GetWidth());
        // With the right edge at 600, an object 570 wide on the left leaves 30 pixels: the line
        // goes below it and keeps the extent it had before.
        if (r - l < MinWrapWidth) {
            y = object.GetPosition() + object.GetHeight();
            continue;
        }
        left = l;
        right = r;
    }
    L.tmLineRegion = {int16_t(left), int16_t(right), int16_t(y - absY)};
    return touched;
}

void LayoutLine(int absY, qsizetype start, const TParagraphItem* para, TEditorInfo& info)
{
    const TLineInfo before = info.eiCurrentLine;
    const int height = FitLine(start, para, info);
    if (!WrapLineRegion(absY, height, info))
        return;
    // The first pass was needed for the height. The second starts again from the caller's record,
    // with the narrowed region as its one difference.
    const TLineRegion region = info.eiCurrentLine.tmLineRegion;
    info.eiCurrentLine = before;
    info.eiCurrentLine.tmLineRegion = region;
    FitLine(start, para, info);
}

uint32_t LayoutLineAt(int absY, qsizetype start, const TParagraphItem* para, TEditorInfo& info)
{
    TLineInfo& L = info.eiCurrentLine;
    // The record may still hold the narrowed region and shift of the line before, which the first
    // fit would otherwise use.
    L.tmLineRegion = {int16_t(L.tmRegion.Left), int16_t(L.tmRegion.Right), 0};
    LayoutLine(absY, start, para, info);
    return L.tmIndex;
}

void NextLineParagraph(qsizetype idx, TParagraphItem*& para, TEditorInfo& info)
{
    TLineInfo& L = info.eiCurrentLine;
    if (L.tmBreakPara) {
        para = info.eiParas->GetParaInfo(idx, true);
        return;
    }
    // The first line's own indent ends here; the lines after it begin at the continuation indent.
    L.tmRegion.Left = L.tmLeftIndent;
    L.tmLineRegion.Left = int16_t(L.tmRegion.Left);
    L.tmLineRegion.Right = int16_t(L.tmRegion.Right);
    L.tmFirstLine = false;
}

}  // namespace kv
