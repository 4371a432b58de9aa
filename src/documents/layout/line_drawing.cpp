/*
 * Draws one line from the current line's record, which must have been loaded beforehand, as
 * GetLineInfoEx does. DrawLine paints the shading, then the text, bullet and border over it, and
 * returns the height to move down by. The text is split into runs where the format byte or
 * highlight changes and at TABs and object anchors. Two positions are tracked: D, where the next
 * run or object goes, and X, from which the next tab stop is looked up.
 */
#include "documents/layout/line_drawing.h"

#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/font_item.h"
#include "documents/layout/break_counts.h"
#include "documents/layout/line_fitting.h"
#include "documents/layout/line_positions.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "documents/paragraphs/paragraph_item.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QRectF>

namespace kv {

namespace {

constexpr char16_t ObjectAnchor = 1;
constexpr char16_t Tab = 9;
// Added to a stop's pixel when the pen moves there, and taken off again before the next look-up.
constexpr int TabMargin = 5;
constexpr TColor NoShading = 0xFFFFFF;
constexpr TColor White = 0xFFFFFF;
// The zigzag under marked text.
constexpr uint16_t ZigzagUnderline = 13;
constexpr uint16_t Opaque = 100;

enum : uint8_t { tsCentre = 1, tsRight = 2, tsDecimal = 3, tsBar = 4 };
enum TDrawMode { dmFlow, dmCentre, dmRight };

class TLineDrawer {
public:
    TLineDrawer(TDGDibContext& canvas, int y, qsizetype start, int count, const TParaFormat& format,
                TEditorInfo& info)
        : Canvas(canvas), Info(info), L(info.eiCurrentLine), Text(*info.eiBuffers), Format(format), Y(float(y)),
          Start(start), Count(count), RunStart(start)
    {
    }

    void Draw()
    {
        // The justification is set on the fonts that other text uses too, so it is cleared before
        // the line and again after it, or the next text would be widened as well.
        Info.eiFonts->SetFontJustification(0, 0);
        StartX();
        RunHigh = Highlighted(Start);
        for (qsizetype i = Start; i < Start + Count; ++i) {
            const char16_t c = Text.CharAt(i);
            const uint8_t f = Text.FormatByte(i);
            if (c == ObjectAnchor) {
                DrawRun(i);
                SwitchFont(f);
                DrawObject(f);
                RunStart = i + 1;
                continue;
            }
            if (f != FontByte || Highlighted(i) != RunHigh) {
                // The run up to i needs the old font, mark and highlight, so it is drawn before
                // they change.
                DrawRun(i);
                SwitchFont(f);
                Marked = (f & 0x80) != 0;
                RunHigh = Highlighted(i);
                RunStart = i;
            }
            if (c == Tab) {
                DrawRun(i);
                TabStep(i);
                RunStart = i + 1;
            }
        }
        DrawRun(Start + Count);
        Info.eiFonts->SetFontJustification(0, 0);
    }

private:
    void StartX()
    {
        X = LineStartX(Info, Start, Count, LastTab);
        D = X;
    }

    bool Highlighted(qsizetype i) const
    {
        // Both ends are included: 5 to 8 highlights four characters. Equal ends mean no highlight.
        return Info.eiHighStart != Info.eiHighEnd && Info.eiHighStart <= i && i <= Info.eiHighEnd &&
            !Info.eiPrinting;
    }

    void SwitchFont(uint8_t f)
    {
        // 255 stands for no font yet. The top bit marks text and picks no font, so going from 0x03
        // to 0x83 keeps the font: the difference, 0x80, is masked away.
        if (FontByte == 255 || ((f ^ FontByte) & 0x7F))
            Font = Info.eiFonts->GetFormatItem(f & 0x7F);
        FontByte = f;
    }

    void DrawRun(qsizetype end)
    {
        if (end <= RunStart || !Font)
            return;
        TFontItem& font = *Font;
        const TCharFormat& format = font.Format();
        if (RunHigh && Info.eiHighlightStyle == htText)
            font.SetTextColor(Info.eiHighColor);
        else if (RunHigh && Info.eiHighlightStyle == htBar)
            font.SetTextColor(White);
        else
            font.SetTextColor(format.ftColor);
        font.CurrentUnderline = format.ftUnderline;
        font.CurrentUnderlineColor = format.ftUnderlineColor;
        if (Marked && Info.eiState == mtZigzag) {
            font.CurrentUnderline = ZigzagUnderline;
            font.CurrentUnderlineColor = Info.eiStateColor;
        } else if (Marked && Info.eiState == mtColor) {
            // Set after the highlight's colours, so a marked run shows the mark's colour even when
            // highlighted.
            font.SetTextColor(Info.eiStateColor);
        }
        D += font.TextOut(Canvas, D, Y, Text.Text().mid(RunStart, end - RunStart));
        // In an aligned segment X stays at the stop while D moves through the text.
        if (Mode == dmFlow)
            X = D;
        font.SetTextColor(format.ftColor);
        font.CurrentUnderline = 0;
        RunStart = end;
    }

    void DrawObject(uint8_t f)
    {
        TObjectItem* object = InlineObject(Info, f);
        if (!object)
            return;
        // The object is drawn without the line's widening, which is put back below for the text
        // after it.
        Info.eiFonts->SetFontJustification(0, 0);
        object->DrawObject(Canvas, RoundHalfEven(D), RoundHalfEven(Y), Info.eiPrinting);
        object->SetOrigin(Info.eiViewportOrigin.x(), Info.eiViewportOrigin.y());
        D += float(object->GetWidth());
        if (Mode == dmFlow)
            X = D;
        if (SavedCount > 0)
            Info.eiFonts->SetFontJustification(SavedExtra, SavedCount);
    }

    void TabStep(qsizetype at)
    {
        const int k = int(at - Start);
        // A centred segment counts its whole width past the stop. After a right or decimal one X
        // is left at the stop, where its text ends.
        if (Mode == dmCentre)
            X = SegmentStop + SegmentWidth;
        else if (Mode == dmFlow)
            X = D;
        const TTab& stop = Format.ptTabs[size_t(TabStopIndex(X - TabMargin, Format.ptTabs))];
        const float old = X;
        X = float(TabPixel(stop) + TabMargin);
        const int rest = L.tmLength - int(at - qsizetype(L.tmIndex));
        // Aligned text starts left of its stop, so its width must be known before it is drawn;
        // left and bar stops need none.
        const bool aligned = stop.tbAlign == tsCentre || stop.tbAlign == tsRight || stop.tbAlign == tsDecimal;
        const float w = aligned ? TabSegmentWidth(Info, at, rest) : 0;
        // The leader ends where the text will begin: with X at 200 and w 40, at 200 for a left
        // stop, 180 for a centred one and 160 for a right or decimal one. A bar stop gets none.
        if (stop.tbLeader != 0 && Font) {
            const int y = RoundHalfEven(Y);
            if (stop.tbAlign == 0)
                Font->DrawLeader(Canvas, RoundHalfEven(old), RoundHalfEven(X), y, stop.tbLeader);
            else if (stop.tbAlign == tsCentre)
                Font->DrawLeader(Canvas, RoundHalfEven(old), RoundHalfEven(X - w / 2), y, stop.tbLeader);
            else if (aligned)
                Font->DrawLeader(Canvas, RoundHalfEven(old), RoundHalfEven(X - w), y, stop.tbLeader);
        }
        if (LastTab != -1 && k == LastTab && stop.tbAlign == 0 && !L.tmBreakPara) {
            // A justified line with a TAB is widened only after its last one.
            const int s = CountSpaces(Text.Text().mid(at, Count - k));
            SavedCount = s;
            if (s > 0) {
                // With the region's right at 600, X at 300 and 270 pixels of text after the TAB,
                // 30 pixels are spread over the s spaces.
                const float width = MeasureRun(Info, at + 1, Count - k - 1);
                SavedExtra = RoundHalfEven(L.tmLineRegion.Right - X - width);
                Info.eiFonts->SetFontJustification(SavedExtra, s);
            }
        }
        SegmentStop = X;
        SegmentWidth = w;
        switch (stop.tbAlign) {
        case tsCentre:
            Mode = dmCentre;
            D = X - w / 2;
            break;
        case tsRight:
        case tsDecimal:
            Mode = dmRight;
            D = X - w;
            break;
        case tsBar: {
            Mode = dmFlow;
            D = X;
            const float s = Info.eiScale;
            // Y is the baseline, so the bar starts tmBaseline above it and spans tmHeight; the
            // half pixel centres the stroke on its pixel column.
            const float top = Y - L.tmBaseline;
            Canvas.Line((X + 0.5f) * s, top * s, (X + 0.5f) * s, (top + L.tmHeight) * s, s,
                        Font ? Font->Format().ftColor : 0, Opaque);
            break;
        }
        default:
            Mode = dmFlow;
            D = X;
            break;
        }
    }

    TDGDibContext& Canvas;
    TEditorInfo& Info;
    TLineInfo& L;
    const TEditorBuffer& Text;
    const TParaFormat& Format;
    const float Y;
    const qsizetype Start;
    const int Count;
    qsizetype RunStart;
    float X = 0;  // the pen, for tab look-ups
    float D = 0;  // where the next run or object is drawn
    TDrawMode Mode = dmFlow;
    float SegmentStop = 0, SegmentWidth = 0;
    int LastTab = -1;
    int SavedExtra = 0, SavedCount = 0;
    TFontItem* Font = nullptr;
    int FontByte = 255;
    bool RunHigh = false;
    bool Marked = false;
};

}  // namespace

void DrawLineText(TDGDibContext& canvas, int y, qsizetype start, int count, const TParagraphItem* para,
                  TEditorInfo& info)
{
    if (count == 0)
        return;
    TLineDrawer(canvas, y, start, count, LayoutFormat(para), info).Draw();
}

int DrawLine(TDGDibContext& canvas, int y, TParagraphItem* para, TEditorInfo& info)
{
    if (!para)
        return 0;
    TLineInfo& l = info.eiCurrentLine;
    const TParaFormat& f = para->Format();
    l.tmParaRegion.Top = y;
    l.tmParaRegion.Bottom = y + l.tmHeight + l.tmLineRegion.MoreHeight;
    // Keeps the space before the paragraph out of the shading, unless the paragraph before is the
    // same or there is a top border. 96 / 72 turns points into pixels: 12 become 16.
    if (l.tmFirstLine && !l.tmSamePrevPara && !l.tmTopBorder)
        l.tmParaRegion.Top += f.ptBefore * 96 / 72;
    if (l.tmBreakPara && !l.tmSameNextPara && !l.tmBottomBorder)
        l.tmParaRegion.Bottom -= f.ptAfter * 96 / 72;
    const float s = info.eiScale;
    // Filled first, or it would cover the text. White counts as no shading.
    if (f.ptShading != NoShading)
        canvas.FillRect(QRectF(QPointF(l.tmParaRegion.Left * s, l.tmParaRegion.Top * s),
                               QPointF(l.tmParaRegion.Right * s, l.tmParaRegion.Bottom * s)),
                        f.ptShading, Opaque);
    // Text is placed by its baseline: a y of 100, 4 pixels of space above and a baseline of 12
    // give 116.
    DrawLineText(canvas, y + l.tmLineRegion.MoreHeight + l.tmBaseline, l.tmIndex, l.tmLength, para, info);
    if (l.tmFirstLine && f.ptBullet.blPresent && l.tmLength > 0)
        para->DrawBullet(canvas, float(y), l, s);
    if (para->HasBorder())
        para->DrawParaBorder(canvas, l, s);
    // The same sum as TLineItem::Height, 16 for a height of 0 included, so lines drawn one below
    // another keep the list's spacing.
    return l.tmHeight == 0 ? l.tmLineRegion.MoreHeight + 16 : l.tmHeight + l.tmLineRegion.MoreHeight;
}

}  // namespace kv
