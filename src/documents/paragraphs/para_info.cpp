/*
 * Works out where the text, box and background of one line of a paragraph lie, and writes the
 * result into the shared EditorInfo.eiCurrentLine. The format comes from the table entry whose id
 * the paragraph's end carries; the entries of the two neighbouring paragraphs decide which box
 * edges are shared. DrawParaBorder and DrawBullet work from a TLineInfo with these fields filled.
 */
#include "documents/model/editor_info.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/paragraphs/paragraph_item.h"
#include "platform/rounding.h"

namespace kv {

namespace {

constexpr double PixelsPerInch = 96;
// Every line keeps this margin inside its paragraph on both sides.
constexpr int32_t InnerMargin = 5;
// A bordered edge keeps 2 points (at 96 pixels per inch) off the text.
constexpr int32_t BorderedEdgeSpace = (2 * 96) / 72;
// Edge options: a border with one of these runs on into a neighbouring
// paragraph boxed the same way.
constexpr uint8_t EdgeOptionBits = 0xF0;

int32_t InchesToPixels(double inches)
{
    return RoundHalfEven(inches * PixelsPerInch);
}

double EffectiveLeftIndent(const TIndent& indent)
{
    return indent.inFirst < 0 ? indent.inLeft + indent.inFirst : indent.inLeft;
}

bool SameEdgeLook(const TBorderEdge& a, const TBorderEdge& b)
{
    return a.beStyle == b.beStyle && a.beColor == b.beColor && a.beSpace == b.beSpace;
}

bool HasEdgeOption(const TBorder& border)
{
    return ((border.btLeft.beStyle | border.btTop.beStyle | border.btRight.beStyle | border.btBottom.beStyle) &
            EdgeOptionBits) != 0;
}

// Two neighbouring paragraphs share one border box: their shared edge is not
// drawn.
bool SameBox(const TParagraphItem* a, const TParagraphItem* b)
{
    if (!a || !b)
        return false;
    const TParaFormat &x = a->Format(), &y = b->Format();
    const TBorder &p = x.ptBorder, &q = y.ptBorder;
    // Left edges are compared in hundredths of an inch, so 0.501 and 0.502 both give 50 and match;
    // right indents must be exactly equal.
    return RoundHalfEvenF(EffectiveLeftIndent(x.ptIndent) * 100) ==
        RoundHalfEvenF(EffectiveLeftIndent(y.ptIndent) * 100) &&
        x.ptIndent.inRight == y.ptIndent.inRight && SameEdgeLook(p.btLeft, q.btLeft) &&
        SameEdgeLook(p.btTop, q.btTop) && SameEdgeLook(p.btRight, q.btRight) &&
        SameEdgeLook(p.btBottom, q.btBottom) && HasEdgeOption(p) && HasEdgeOption(q);
}

}  // namespace

TParagraphItem* TEditorParagraphs::GetParaInfo(qsizetype position, bool firstLine)
{
    // This can change the buffer: GetParaAttr rewrites an id that lies beyond the table.
    TParagraphItem* entry = GetFormatItem(GetParaAttr(position));
    if (!entry)
        return nullptr;
    TLineInfo& line = EditorInfo.eiCurrentLine;
    line.tmAlignment = GetParaAlign(position);
    const int prev = GetPrevParaIndex(position), next = GetNextParaIndex(position);
    const TParagraphItem* before = prev >= 0 ? GetFormatItem(prev) : nullptr;
    const TParagraphItem* after = next >= 0 ? GetFormatItem(next) : nullptr;
    line.tmTopBorder = SameBox(before, entry);
    line.tmBottomBorder = SameBox(after, entry);
    // One table entry on both sides does not yet mean one box: without an edge option SameBox is
    // false even for an entry compared with itself.
    line.tmSamePrevPara = before == entry;
    line.tmSameNextPara = after == entry;

    const TParaFormat& f = entry->Format();
    const TRect& bounds = EditorInfo.eiBoundRect;
    line.tmRegion = bounds;
    line.tmRegion.Left += InchesToPixels(f.ptIndent.inLeft);
    line.tmRegion.Right -= InchesToPixels(f.ptIndent.inRight);
    // Taken before the first-line shift below, so it keeps the indent of the following lines.
    line.tmLeftIndent = line.tmRegion.Left;
    const int32_t first = InchesToPixels(f.ptIndent.inFirst);
    // A hanging line widens the box to the left; a positive inFirst leaves it at the indent. With
    // bounds.Left 0, inLeft 0.5 and inFirst -0.25 the box starts at 48 - 24 = 24, and the first
    // line's text at 24 + 5 = 29.
    line.tmParaRegion.Left = first <= 0 ? line.tmRegion.Left + first : line.tmRegion.Left;
    line.tmParaRegion.Right = line.tmRegion.Right;
    line.tmBkgndRegion = bounds;
    if (firstLine && !(f.ptBullet.blPresent && f.ptBullet.blHanging))
        line.tmRegion.Left += first;
    line.tmLeftIndent += InnerMargin;
    line.tmRegion.Left += InnerMargin;
    line.tmRegion.Right -= InnerMargin;
    if (f.ptBorder.btLeft.beStyle != 0) {
        line.tmRegion.Left += BorderedEdgeSpace;
        line.tmLeftIndent += BorderedEdgeSpace;
    }
    if (f.ptBorder.btRight.beStyle != 0)
        line.tmRegion.Right -= BorderedEdgeSpace;
    line.tmFirstLine = firstLine;
    line.tmLineRegion = {int16_t(line.tmRegion.Left), int16_t(line.tmRegion.Right), 0};
    return entry;
}

}  // namespace kv
