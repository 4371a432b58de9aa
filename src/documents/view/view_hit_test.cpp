// What lies under a point of the view: the line, the character, the word,
// the sentence, the paragraph, the embedded object, the link. x values are
// document x (the view x plus the fixed-column view's scroll), y values view
// y; the column under x is x div the column pitch.

#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/layout/line_positions.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/hyper_links.h"
#include "documents/objects/editor_objects.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/paragraphs/paragraph_item.h"
#include "documents/view/column_walk.h"
#include "documents/view/document_view.h"
#include "platform/rounding.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kv {

namespace {

constexpr char16_t ObjectAnchor = 1;
constexpr uint16_t SoundObjectKind = 3;

// The characters start .. end, both included, an object as a space.
QString RangeText(const TEditorBuffer& text, qsizetype start, qsizetype end)
{
    QString result;
    for (qsizetype i = start; i <= end; ++i) {
        const char16_t c = text.CharAt(i);
        result += c == ObjectAnchor ? QChar(u' ') : QChar(c);
    }
    return result;
}

}  // namespace

// Columns count from 1 here, while ColumnOf gives them from 0. A result of -1 says that the column
// has no line, and ColumnHasLine tests for just that value.
int TDocumentView::FirstLineOfColumn(int column) const
{
    if (FUseFixColumnWidth) {
        const TDocViewColumn* c = FInfo->ColumnList().Items(column - 1);
        return c ? c->startIndex : 0;
    }
    const TEditorLines& lines = *FInfo->eiLines;
    const int top = lines.TopLine();
    if (FColumns == 1 || column == 1)
        return top;
    // The scroll view shows its lines as one column, however many it was
    // laid out for.
    if (!FPageMode)
        return -1;
    // The column starts are found by measuring again from the top line. Full(i) is asked before
    // Take(i): the line that no longer fits the column becomes the first line of the next one.
    TColumnWalk walk(*FInfo, top);
    int current = 1;
    for (int i = std::max(top, 0); i < lines.Count(); ++i) {
        if (walk.Full(i)) {
            walk.NewColumn();
            if (++current > FColumns)
                return top;
            if (current == column)
                return i;
        }
        walk.Take(i);
    }
    return -1;
}

int TDocumentView::ColumnOf(int x) const
{
    // Without a pitch the division would be by zero, so every x then counts as column 0.
    return FColumnWidth > 0 ? x / FColumnWidth : 0;
}

int TDocumentView::ColumnX(int column) const
{
    // Multiplied as double, since a far column times the pitch could pass the range of int before
    // the cast.
    return SaturateCast<int>(double(column) * FColumnWidth);
}

bool TDocumentView::ColumnHasLine(int x) const
{
    return FirstLineOfColumn(ColumnOf(x) + 1) != -1;
}

int TDocumentView::LineIndexAt(int column, int y) const
{
    const TEditorLines& lines = *FInfo->eiLines;
    int index = std::max(FirstLineOfColumn(column), 0);
    if (y == 0)
        return index;
    int c = FPageMode ? 0 : lines.GetAbsPos(lines.TopLine()) - FViewPortOrg.y();
    // Line heights are added up until they reach y. In page mode with two lines of 20, y = 25
    // passes the first (20 < 25) and stops in the second, while y = 20 still belongs to the first.
    if (y > 0) {
        while (index < lines.Count() && c < y) {
            c += lines.Items(index)->Height();
            if (c < y)
                ++index;
        }
    } else {
        while (index >= 0 && c > y) {
            c -= lines.Items(index)->Height();
            if (y < c)
                --index;
        }
    }
    // Running past the last line leaves index at Count, which ends as -1 here. The line must also
    // be marked Visible: DrawPage clears that mark and sets it again on the lines it draws.
    const TLineItem* item = lines.Items(index);
    return item && item->Visible ? index : -1;
}

QPoint TDocumentView::LinePosition(int lineIndex) const
{
    const TEditorLines& lines = *FInfo->eiLines;
    lineIndex = std::min(lineIndex, lines.Count() - 1);
    const int top = std::clamp(lines.TopLine(), 0, std::max(lines.Count() - 1, 0));
    if (lineIndex == top || lineIndex < 0)
        return {};
    const int columns = FUseFixColumnWidth ? FInfo->ColumnList().Count() : FColumns;
    int column = 1, first = FirstLineOfColumn(1);
    for (int c = 2; c <= columns; ++c) {
        const int next = FirstLineOfColumn(c);
        if (next < 0 || next > lineIndex)
            break;
        column = c;
        first = next;
    }
    int y = 0;
    for (int i = std::max(first, 0); i < lineIndex; ++i)
        y += lines.Items(i)->Height();
    return {ColumnX(column - 1), y};
}

QPoint TDocumentView::CharPosInLine(int lineIndex, int charIndex) const
{
    TEditorLines& lines = *FInfo->eiLines;
    const TLineItem* item = lines.Items(lineIndex);
    TParagraphItem* para = lines.GetLineInfoEx(lineIndex, 0);
    if (!item || !para)
        return {};
    const int x = int(CharPosX(*FInfo, charIndex - int(item->At), para));
    if (!item->IsFirstLine(*FInfo))
        return {x, 0};
    // Only a paragraph's first line has the space before the paragraph above its text. Points
    // become pixels by 96 / 72: 12 points give 16, and a border space of 4 gives 384 / 72 = 5, the
    // fraction cut.
    const TParaFormat& f = para->Format();
    int y = f.ptBefore * 96 / 72;
    if (f.ptBorder.btTop.beStyle != 0 && !FInfo->eiCurrentLine.tmTopBorder)
        y += RoundHalfEven(f.ptBorder.btTop.beSpace * 96) / 72;
    return {x, y};
}

int TDocumentView::CharOnLine(int line, int x) const
{
    TParagraphItem* para = FInfo->eiLines->GetLineInfoEx(line, 0);
    if (!para || FInfo->eiCurrentLine.tmLength == 0)
        return 0;
    return CharIndexAtX(*FInfo, x, para);
}

int TDocumentView::NearestChar(int x, int y) const
{
    const int c = ColumnOf(x);
    const int line = LineIndexAt(c + 1, y);
    // With no line at y the current index is the answer. No x is refused here, where ExactChar
    // gives -1 for a point beside the text.
    if (line < 0)
        return int(FInfo->eiIndex);
    FInfo->SetCurrentLine(line);
    return int(FInfo->eiLines->Items(line)->At) + CharOnLine(line, x - c * FColumnWidth);
}

int TDocumentView::ExactChar(int x, int y, int* lineOut) const
{
    const int c = ColumnOf(x);
    const int line = LineIndexAt(c + 1, y);
    if (lineOut)
        *lineOut = line;
    const TLineItem* item = FInfo->eiLines->Items(line);
    const int lx = x - c * FColumnWidth;
    if (!item || lx < item->xLeft() || lx > item->xRight())
        return -1;
    // The method is const for the view, yet the engine's current line moves to the line that was
    // hit.
    FInfo->SetCurrentLine(line);
    return int(item->At) + CharOnLine(line, lx);
}

TObjectItem* TDocumentView::ObjectAtPoint(int x, int y) const
{
    return FInfo->eiObjects->ObjectAt(x, y + FViewPortOrg.y());
}

int TDocumentView::HitTest(int x, int y, int& index)
{
    int line = -1;
    const int idx = ExactChar(x, y, &line);
    // Set before any return, so the caller learns the character even when the result is hkNone.
    index = idx;
    if (idx < 0 || line < 0)
        return hkNone;
    if (const TObjectItem* o = ObjectAtPoint(x, y))
        return o->Kind() == SoundObjectKind ? hkSound : hkObject;
    if (idx > FInfo->eiBuffers->TextLength())
        return hkNone;
    // Dropped before the selection test, so a link under the selection does not stay hot. Only the
    // link found below sets it again.
    SetHotLink(nullptr);
    const TEditorProcessor& p = *FInfo;
    // The ends may be stored in either order, and the upper one is excluded: a selection from 5 to
    // 9 is hit by characters 5 through 8.
    if (p.eiSelecting && int(std::min(p.eiSelStart, p.eiSelEnd)) <= idx &&
        idx < int(std::max(p.eiSelStart, p.eiSelEnd)))
        return hkSelection;
    const TLinkItem* link = p.eiLinks->HyperLinkAt(idx);
    if (!link)
        return hkNone;
    // Past the link's end on its line the point is beside the link.
    if (CharPosInLine(line, link->Info().ikEnd).x() + ColumnOf(x) * FColumnWidth < x)
        return hkNone;
    SetHotLink(link);
    return hkLink;
}

int TDocumentView::CharIndexAt(QPointF pt) const
{
    // FViewPortOrg.x() is a negative shift, the one PaintColumns adds to place its pictures, so
    // its size is added here to get document x.
    const int x = RoundHalfEven(pt.x()) + std::abs(FViewPortOrg.x()), y = RoundHalfEven(pt.y());
    return ColumnHasLine(x) ? ExactChar(x, y) : -1;
}

QString TDocumentView::WordAtPos(QPointF pt, int* index) const
{
    const int idx = CharIndexAt(pt);
    if (index)
        *index = idx;
    qsizetype start = 0, end = 0;
    const TEditorBuffer& text = *FInfo->eiBuffers;
    if (idx < 0 || !text.GetWordRangeAt(idx, start, end))
        return {};
    return RangeText(text, start, std::min(end, text.TextLength() - 1));
}

QString TDocumentView::SentenceAtPos(QPointF pt, std::pair<int, int>* range) const
{
    const int idx = CharIndexAt(pt);
    qsizetype start = 0, end = 0;
    const TEditorBuffer& text = *FInfo->eiBuffers;
    if (idx < 0 || !text.GetSentenceRangeAt(idx, start, end))
        return {};
    // The caller gets the end before the cap applied below, and nothing is written when no
    // sentence is found.
    if (range)
        *range = {int(start), int(end)};
    return RangeText(text, start, std::min(end, text.TextLength() - 1));
}

int TDocumentView::ParaIDAtPos(QPointF pt) const
{
    const int idx = CharIndexAt(pt);
    if (idx < 0)
        return -1;
    const qsizetype length = FInfo->eiBuffers->TextLength();
    // An index at the end of the text takes the last character's paragraph; an empty text asks for
    // position 0.
    return FInfo->eiParas->GetParaAttr(std::clamp<qsizetype>(idx, 0, std::max<qsizetype>(length - 1, 0)));
}

QString TDocumentView::GetText(int start, int length) const
{
    const QStringView text = FInfo->eiBuffers->Text();
    // A negative start moves to 0 without shortening the length: GetText(-2, 5) gives the first
    // five characters.
    start = std::max(start, 0);
    if (length <= 0 || start >= text.size())
        return {};
    return text.mid(start, std::min<qsizetype>(length, text.size() - start)).toString();
}

}  // namespace kv
