// The selection, the highlight, the marks and the rectangles that show
// them; links, comments and embedded-object clicks; scrolling to text and
// the finds.

#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_pages.h"
#include "documents/model/hyper_links.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "documents/view/document_view.h"
#include "platform/rounding.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {

constexpr char16_t ObjectAnchor = 1;
constexpr uint16_t SoundObjectKind = 3;
// ScrollInView keeps this much clear above the view's bottom.
constexpr int BottomMargin = 20;

}  // namespace

// --- selection ---

void TDocumentView::SetSelect(int start, int length)
{
    TEditorProcessor& p = *FInfo;
    // A length of zero or less ends the selection and leaves the old ends in place, so they mean
    // something only while eiSelecting is true.
    p.eiSelecting = length > 0;
    if (p.eiSelecting) {
        p.eiSelStart = uint32_t(start);
        p.eiSelEnd = uint32_t(start + length);
    }
    SelectionChanged();
}

void TDocumentView::Deselect()
{
    if (!FInfo->eiSelecting)
        return;
    FInfo->eiSelecting = false;
    SelectionChanged();
}

void TDocumentView::SetSelText(int start, int end)
{
    FInfo->SetSelText(start, end);
}

int TDocumentView::SelStart() const
{
    const TEditorProcessor& p = *FInfo;
    return p.eiSelecting ? int(std::min(p.eiSelStart, p.eiSelEnd)) : int(p.eiIndex);
}

int TDocumentView::SelLength() const
{
    const TEditorProcessor& p = *FInfo;
    // The ends are unsigned and may be stored in either order; the smaller is taken from the
    // larger so that the difference cannot wrap.
    return p.eiSelecting ? int(std::max(p.eiSelStart, p.eiSelEnd) - std::min(p.eiSelStart, p.eiSelEnd)) : 0;
}

// The characters that SelLength counts and the selection's rectangles
// cover: a word selected by a double click is the word, without the space
// or the mark after it that the engine's own end would take.
QString TDocumentView::SelText() const
{
    // RangeText takes its last character as included, hence the -1: a start of 5 and a length of 3
    // read 5 through 7.
    return SelLength() > 0 ? FInfo->RangeText(SelStart(), SelStart() + SelLength() - 1) : QString();
}

uint8_t TDocumentView::SelFormatID() const
{
    return FInfo->FormatAt(FInfo->eiSelecting ? SelStart() + 1 : qsizetype(FInfo->eiIndex));
}

void TDocumentView::SelectionChanged()
{
    FSelection.Clear();
    // The rectangles are ready before Repaint, because the host may paint from within that notice.
    if (FInfo->eiSelecting)
        BuildRects(FSelection, SelStart(), SelStart() + SelLength());
    Repaint();
}

void TDocumentView::SelectWordAt(int x, int y)
{
    const int idx = ExactChar(x, y);
    // With selecting switched off a double click does not even move the current index.
    if (idx < 0 || !FEnableSelecting)
        return;
    FInfo->eiIndex = uint32_t(idx);
    CurrentIndexChanged();
    qsizetype start = 0, end = 0;
    if (FInfo->eiBuffers->GetWordRangeAt(idx, start, end) && start < end + 1) {
        // The word's range includes its last character, the selection's end does not: a word at 4
        // through 8 is selected as 4 to 9.
        FInfo->SetSelText(int(start), int(end + 1));
        if (OnTextClick)
            OnTextClick();
    }
}

// --- range rectangles ---

void TDocumentView::AddRangeRects(TDocumentSelection& list, int line, int pos, int b)
{
    const TEditorLines& lines = *FInfo->eiLines;
    QPoint at = LinePosition(line);
    int column = ColumnOf(at.x());
    while (pos <= b && column < FColumns && lines.Items(line)) {
        const TLineItem& item = *lines.Items(line);
        const TLineItem* next = lines.Items(line + 1);
        const QPoint first = CharPosInLine(line, pos);
        // first.y() is the space before a paragraph's first line, so the rectangle starts at the
        // text and not at the gap above it.
        const int top = at.y() + item.Region().MoreHeight + first.y();
        const int right = next && int(item.At) + item.TextLength() < b ? CharPosInLine(line, int(next->At) - 1).x()
                                                                       : CharPosInLine(line, b).x();
        // b is the edge where the range stops, not a character to cover. If b is the first
        // character of a line, left and right are equal there and no rectangle is added.
        if (right > first.x())
            list.AddRect(TRectF{float(first.x()) + float(ColumnX(column)), float(top),
                                float(right) + float(ColumnX(column)), float(top + item.TextHeight())});
        if (!next)
            break;
        ++line;
        at = LinePosition(line);
        column = ColumnOf(at.x());
        pos = int(next->At);
    }
}

void TDocumentView::BuildRects(TDocumentSelection& list, int a, int b)
{
    if (a > b)
        std::swap(a, b);
    TEditorLines& lines = *FInfo->eiLines;
    if (lines.Count() == 0)
        return;
    if (!FPageMode) {
        // From the document's top, so that line positions are document ones.
        const int top = lines.TopLine();
        lines.SetTopLine(0);
        AddRangeRects(list, std::min(lines.GetLinePos(a), lines.Count() - 1), a, b);
        lines.SetTopLine(top);
        return;
    }
    const TEditorPages& pages = *FInfo->eiPages;
    // FCurrentPage counts from 1 and the page items from 0, so FCurrentPage - 1 is this page and
    // FCurrentPage the next. On page 3 they are items 2 and 3.
    const TPageItem* page = pages.GetItems(FCurrentPage - 1);
    if (!page)
        return;
    const TPageItem* next = pages.GetItems(FCurrentPage);
    const int last = next ? next->Index - 1 : int(FInfo->eiBuffers->TextLength());
    if (b < page->Index || a > last)
        return;
    int line = lines.GetLinePos(a);
    // A range that began on an earlier page is cut to start with the first character of this
    // page's top line.
    if (line < lines.TopLine()) {
        line = lines.TopLine();
        a = int(lines.Items(line)->At);
    }
    AddRangeRects(list, std::min(line, lines.Count() - 1), a, b);
}

void TDocumentView::RebuildMarkRects()
{
    // BuildRects only appends, so the old rectangles must go first. In page mode they cover the
    // current page alone, which is why RefreshContent calls this again.
    FMarkViewer.Clear();
    for (int i = 0; i < FMarks.Count(); ++i) {
        const TDocumentMarkInfo& m = FMarks.GetItems(i)->Info();
        BuildRects(FMarkViewer, int(m.miStart), int(m.miEnd));
    }
}

// --- highlight ---

void TDocumentView::SetHotLink(const TLinkItem* link)
{
    if (!link) {
        // -1 means that no link is hot. A highlight set through SetHighlight is then left alone,
        // although HitTest calls this with null again and again.
        if (FHotStart >= 0)
            FInfo->SetHighlight(0, 0, false);
        FHotStart = FHotEnd = -1;
        return;
    }
    const THyperTextInfo& info = link->Info();
    if (info.ikStart == FHotStart && info.ikEnd == FHotEnd)
        return;
    FHotStart = info.ikStart;
    FHotEnd = info.ikEnd;
    FInfo->SetHighlight(info.ikStart, info.ikEnd, false);
}

void TDocumentView::SetHighlight(int highStart, int highEnd, bool scrollInView)
{
    // Forgets the hot link, so that the next SetHotLink(nullptr) does not wipe out the highlight
    // asked for here.
    FHotStart = FHotEnd = -1;
    if (FPageMode)
        PageHighlight(highStart, highEnd);
    else
        FInfo->SetHighlight(highStart, highEnd, scrollInView);
}

void TDocumentView::PageHighlight(int a, int b)
{
    TEditorProcessor& p = *FInfo;
    if (a > b)
        std::swap(a, b);
    const int length = int(p.eiBuffers->TextLength());
    a = std::min(a, length);
    b = std::min(b, length);
    // Equal ends stand for no highlight, which is how HighlightChanged reads them.
    p.eiHighStart = a == b ? 0 : a;
    p.eiHighEnd = a == b ? 0 : b;
    int page = PageOfIndex(b);
    const int pageOfA = PageOfIndex(a);
    if (pageOfA != page && pageOfA > 0 && page > 0) {
        // The page that shows more of the range; a tie goes to the end's page.
        const int onB = b - p.eiPages->GetItems(page - 1)->Index;
        // pageOfA counts from 1, so as an item index it names the page after a's, whose start
        // bounds a's page. With that start at 100 and the range 50 to 130 on two pages, onA is 49
        // and onB 30, and a's page is shown; from 90, onA is 9 and the end's page stays.
        const int onA = p.eiPages->GetItems(pageOfA)->Index - 1 - a;
        if (onA > onB)
            page = pageOfA;
    }
    if (page == FCurrentPage || a == b)
        RefreshContent();
    else
        SetPageIndex(page);
}

void TDocumentView::HighlightChanged()
{
    FHighlighting.Clear();
    const TEditorProcessor& p = *FInfo;
    // The highlight's end is itself highlighted, while BuildRects stops before its end: 5 through
    // 8 is passed as 5 and 9.
    if (p.eiHighStart != p.eiHighEnd)
        BuildRects(FHighlighting, p.eiHighStart, p.eiHighEnd + 1);
    Repaint();
}

// --- marks ---

void TDocumentView::MarkRange(uint32_t start, uint32_t end)
{
    FInfo->MarkRange(start, end);
}

void TDocumentView::UnMarkRange(uint32_t start, uint32_t end)
{
    FInfo->UnMarkRange(start, end);
}

void TDocumentView::ClearMarks()
{
    FInfo->ClearMarks();
    RefreshContent();
}

// --- links and comments ---

void TDocumentView::AddHyperLink(int start, int end, QStringView text, int data)
{
    FInfo->eiLinks->SetHyperLinkAt(start, end, text, data, {});
}

void TDocumentView::InsertComment(int start, int end, int data, QStringView text)
{
    // A comment is stored in the same list as the links, with its text in the last argument.
    // HyperLinkAt therefore finds both kinds, and ClickLinkAt tells them apart by IsComment.
    FInfo->eiLinks->SetHyperLinkAt(start, end, {}, int16_t(data), text);
}

void TDocumentView::RemoveComment(int start, int end)
{
    FInfo->eiLinks->RemoveAt(start, end);
}

bool TDocumentView::ClickLinkAt(int x, int y)
{
    const TEditorProcessor& p = *FInfo;
    if (p.CharAt(p.eiIndex) == ObjectAnchor)
        return false;
    // The link is looked up at the current index, which ExternalMouseDown has just set from the
    // same point. x and y only confirm that the point lies on text.
    const TLinkItem* link = p.eiLinks->HyperLinkAt(p.eiIndex);
    int line = -1;
    if (!link || ExactChar(x, y, &line) < 0 || line > p.eiLines->Count() - 1)
        return false;
    // Copies: the handler may replace the document and its links.
    if (!link->IsComment()) {
        const THyperTextInfo info = link->Info();
        if (OnHyperLink)
            OnHyperLink(info);
    } else {
        const TCommentInfo info{link->Info().ikStart, link->Info().ikEnd, link->Info().ikData, link->Comment()};
        if (OnCommentClick)
            OnCommentClick(x, y, info);
    }
    // The click counts as used even when no handler is set, and ExternalMouseDown then starts no
    // drag.
    return true;
}

// --- embedded objects ---

void TDocumentView::DoObjectClick(TObjectItem& object, int x, int y)
{
    if (object.ID() != FCurrentObject) {
        // A sound object clicked earlier is reset when another object is clicked. This has to come
        // before FCurrentObject changes, since ResetCurrentObject finds its object by that ID.
        const TObjectItem* previous = FInfo->eiObjects->FindObjectByID(FCurrentObject);
        if (previous && previous->Kind() == SoundObjectKind)
            ResetCurrentObject();
    }
    FCurrentObject = object.ID();
    if (OnObjClick)
        OnObjClick(object, object.ObjectInfo());
    // Drawn after the handler has run, so the picture shows any change it made to the object.
    RedrawAt(x, y);
}

void TDocumentView::ResetCurrentObject()
{
    TObjectItem* object = FInfo->eiObjects->FindObjectByID(FCurrentObject);
    if (!object)
        return;
    object->Reset();
    RedrawAt(object->TheX + object->OriginX(), object->TheY + object->OriginY());
}

// --- scrolling to text ---

void TDocumentView::ScrollInView(int start, int end)
{
    TEditorLines& lines = *FInfo->eiLines;
    const int line = lines.GetLinePos(start);
    if (line < 0)
        return;
    if (line < lines.TopLine()) {
        ScrollToLine(line);
        return;
    }
    const int endLine = lines.GetLinePos(end);
    // y is measured from the top line, and the end line's upper edge is what counts: in a view 600
    // high it scrolls once that edge is below 580.
    if (LinePosition(endLine).y() > RoundHalfEven(FHeight) - BottomMargin) {
        ScrollToLine(endLine);
        FInfo->SetCurrentLine(lines.TopLine());
    }
}

void TDocumentView::ScrollToIndex(int index)
{
    const TEditorLines& lines = *FInfo->eiLines;
    if (!FUseFixColumnWidth) {
        const int line = lines.GetLinePos(index);
        if (line >= 0)
            ScrollToLine(line);
        return;
    }
    const TDocViewColumnList& list = FInfo->ColumnList();
    for (int c = 0; c < list.Count(); ++c) {
        const TLineItem* first = lines.Items(list.Items(c)->startIndex);
        const TLineItem* last = lines.Items(list.Items(c)->endIndex);
        if (first && last && int(first->At) <= index && index <= int(last->At)) {
            // The view moves to the column's left edge, not to the character, so the column is
            // shown from its start.
            FixColumnWidthScrollTo(ColumnX(c));
            return;
        }
    }
}

// --- finds ---

bool TDocumentView::FindPara(int position, uint8_t format)
{
    return FInfo->FindPara(position, format);
}

int TDocumentView::FindFormat(int startFind, uint8_t formatID, bool isShow, QString& findBuf)
{
    return FInfo->FindFormat(startFind, formatID, isShow, findBuf);
}

int TDocumentView::Find(int start, QStringView findStr, int formatID, TEditorFindOptions options, bool isShow)
{
    return FInfo->Find(start, findStr, formatID, options, isShow);
}

}  // namespace kv
