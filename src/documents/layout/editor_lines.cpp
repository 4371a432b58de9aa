/*
 * Keeps the laid-out lines and finds the line for a character offset or a document height by
 * binary search, which relies on the items staying in text order. After a pass has added its
 * items, UpdateYPosOfLines places them and StoreLinesInformation completes their records; look-ups
 * by height and painting through GetLineInfoEx need these steps done first. Records are built in,
 * and loaded back into, the editor info's one current line, so both overwrite what it held.
 */
#include "documents/layout/editor_lines.h"

#include "documents/layout/break_counts.h"
#include "documents/layout/line_fitting.h"
#include "documents/model/char_classes.h"
#include "documents/model/document_limits.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/paragraphs/editor_paragraphs.h"

#include <algorithm>

namespace kv {

namespace {

enum : uint8_t { alCentre = 1, alRight = 2, alJustify = 3 };

}  // namespace

TLineItem::TLineItem(uint32_t at, const TLineInfo& line)
    : At(at), FWidth(line.tmWidth), FHeight(line.tmHeight), FRegion(line.tmLineRegion),
      FTextHeight(line.tmTextHeight), FTextLen(line.tmLength), FBaseLine(line.tmBaseline)
{
}

int TLineItem::xRight() const
{
    if (LineInfo.tmAlignment == alJustify && !LineInfo.tmBreakPara)
        return LineInfo.tmLineRegion.Right;
    return LineInfo.tmLeft + LineInfo.tmWidth;
}

bool TLineItem::IsFirstLine(const TEditorInfo& info) const
{
    return At == 0 || info.eiBuffers->CharAt(qsizetype(At) - 1) == 10;
}

TEditorLines::TEditorLines(TEditorInfo& info) : EditorInfo(info) {}

TEditorLines::~TEditorLines() = default;

TLineItem* TEditorLines::Items(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}

void TEditorLines::Clear()
{
    List.clear();
    FTopLine = FBottomLine = FAbsTopLinePos = 0;
}

std::vector<std::unique_ptr<TLineItem>> TEditorLines::TakeFrom(int index)
{
    // An index past the end takes nothing. The top and bottom line stay as they were.
    const auto from = List.begin() + std::clamp(index, 0, Count());
    std::vector<std::unique_ptr<TLineItem>> taken(std::make_move_iterator(from),
                                                  std::make_move_iterator(List.end()));
    List.erase(from, List.end());
    return taken;
}

void TEditorLines::SetTopLine(int value)
{
    // The upper bound comes last, so an empty list gives -1; std::clamp is undefined when its
    // bounds cross.
    value = std::min(std::max(value, 0), Count() - 1);
    if (value == FTopLine)
        return;
    FTopLine = value;
    const TLineItem* line = Items(value);
    FAbsTopLinePos = line ? line->FYPosInDoc : 0;
}

void TEditorLines::UpdateBottomLine()
{
    // A line cut off by the window's bottom still counts: with a bottom of 40 and lines of 16, h
    // reaches 48 after three lines and b - 1 is the third.
    int b = FTopLine, h = 0;
    while (h < EditorInfo.eiBoundRect.Bottom && Items(b)) {
        h += Items(b)->Height();
        ++b;
    }
    FBottomLine = std::clamp(b - 1, 0, std::max(Count() - 1, 0));
}

void TEditorLines::SetLinesVisible(bool visible)
{
    for (auto& item : List)
        item->Visible = visible;
}

int TEditorLines::GetLinePos(qsizetype index) const
{
    if (List.empty())
        return -1;
    // The first line that starts after the character, less one.
    const auto after = std::upper_bound(List.begin(), List.end(), index,
                                        [](qsizetype i, const auto& item) { return i < qsizetype(item->At); });
    // With lines at 0, 10 and 20, offset 10 finds the line at 20 and steps back to the one at 10.
    return std::clamp(int(after - List.begin()) - 1, 0, Count() - 1);
}

int TEditorLines::GetLineAtAbsPos(int y) const
{
    if (List.empty())
        return -1;
    if (y <= 0)
        return 0;
    // The last line that begins above y: the lines follow each other down.
    const auto below = std::lower_bound(List.begin(), List.end(), y,
                                        [](const auto& item, int at) { return item->FYPosInDoc < at; });
    // With lines at 0 and 16, a y of 16 finds the second line, which does not begin above it, and
    // steps back to the first.
    return std::clamp(int(below - List.begin()) - 1, 0, Count() - 1);
}

int TEditorLines::GetLineOnWindow(int line)
{
    line = std::min(line, Count() - 1);
    // The list may have shrunk since the top line was set, and the loops index it unchecked. At
    // most one of them runs: the first for a line below the top, the second for one above.
    FTopLine = std::clamp(FTopLine, 0, std::max(Count() - 1, 0));
    int y = 0;
    for (int i = FTopLine; i < line; ++i)
        y += List[size_t(i)]->Height();
    for (int i = std::max(line, 0); i < FTopLine; ++i)
        y -= List[size_t(i)]->Height();
    return y;
}

int TEditorLines::GetAbsPos(int index) const
{
    if (List.empty())
        return 0;
    return List[size_t(std::clamp(index, 0, Count() - 1))]->FYPosInDoc;
}

uint32_t TEditorLines::GetDocumentHeight() const
{
    int32_t height = 0;
    for (const auto& item : List)
        height = Below(height, item->Height());
    return uint32_t(height);
}

bool TEditorLines::IsParaEndLine(int index) const
{
    if (List.empty() || index >= Count() - 1)
        return true;
    const uint32_t next = List[size_t(index + 1)]->At;
    if (next <= 2)
        return true;
    // The 13 of a 13, 10 pair lies two before the next line: with "ab" and the pair in front, that
    // line starts at 4 and the 13 is at 2.
    const char16_t c = EditorInfo.eiBuffers->CharAt(qsizetype(next) - 2);
    return c == 0 || c == 13;
}

int TEditorLines::GetLineLength(int line)
{
    TLineItem* item = Items(line);
    if (!item)
        return 0;
    const TEditorBuffer& text = *EditorInfo.eiBuffers;
    const qsizetype at = item->At;
    // The last line runs to the end of the text, with no search for a line end.
    qsizetype end = text.TextLength();
    if (line + 1 < Count()) {
        // Up to the next line's start or the first line end, whichever is first.
        const qsizetype next = std::min(end, qsizetype(List[size_t(line + 1)]->At));
        end = at;
        while (end < next && !IsLineEndChar(text.CharAt(end)))
            ++end;
    }
    item->FTextLen = int32_t(std::max<qsizetype>(end - at, 0));
    return item->FTextLen;
}

TParagraphItem* TEditorLines::GetLineInfoEx(int line, int y)
{
    const TLineItem* item = Items(line);
    if (!item)
        return nullptr;
    TLineInfo& l = EditorInfo.eiCurrentLine;
    l = item->LineInfo;
    l.tmBkgndRegion.Top = l.tmParaRegion.Top = y;
    l.tmBkgndRegion.Bottom = l.tmParaRegion.Bottom = y + item->Height();
    return EditorInfo.eiParas->GetFormatItem(item->ParagraphID);
}

void TEditorLines::UpdateYPosOfLines()
{
    int32_t y = 0;
    for (auto& item : List) {
        item->FYPosInDoc = y;
        y = Below(y, item->Height());
    }
}

void TEditorLines::StoreLinesInformation(int first, int end)
{
    TLineInfo& l = EditorInfo.eiCurrentLine;
    l.tmEndOfDoc = false;
    // Primes the loop as if a paragraph had just ended, so the first line looks up its paragraph
    // id; later lines of the same paragraph reuse it.
    l.tmBreakPara = true;
    const QStringView text = EditorInfo.eiBuffers->Text();
    TParagraphItem* para = nullptr;
    uint8_t paraID = 0;
    for (int i = std::max(first, 0); i < std::min(end, Count()); ++i) {
        TLineItem& item = *List[size_t(i)];
        if (l.tmBreakPara)
            paraID = EditorInfo.eiParas->GetParaAttr(item.At);
        // Called while tmBreakPara still tells whether the line before ended its paragraph; the
        // assignments below then bring in this line's values.
        NextLineParagraph(item.At, para, EditorInfo);
        l.tmWidth = item.FWidth;
        l.tmHeight = uint16_t(item.LineHeight());
        l.tmTextHeight = uint16_t(item.TextHeight());
        l.tmBaseline = item.FBaseLine;
        l.tmLength = uint16_t(GetLineLength(i));
        l.tmFirstLine = item.IsFirstLine(EditorInfo);
        l.tmBreakPara = IsParaEndLine(i);
        l.tmLineRegion = item.FRegion;
        l.tmBkgndRegion.Top = l.tmParaRegion.Top = 0;
        l.tmBkgndRegion.Bottom = l.tmParaRegion.Bottom = item.Height();
        l.tmIndex = item.At;
        // Unset unless the line is justified, so that a record does not
        // depend on the lines laid out before it.
        l.tmBreakCount = 0;
        l.tmJustifyWidth = 0;
        const int left = l.tmLineRegion.Left, right = l.tmLineRegion.Right, width = l.tmWidth;
        switch (l.tmAlignment) {
        // In a region from 10 to 210, a width of 100 gives a left of 60 centred and 110
        // right-aligned.
        case alCentre: l.tmLeft = left + (right - left - width) / 2; break;
        case alRight: l.tmLeft = right - width; break;
        case alJustify: {
            l.tmLeft = left;
            const QStringView line = text.mid(qsizetype(item.At), l.tmLength);
            // A line with a TAB is justified only after its last TAB, when drawn.
            if (LastTabIndex(line) == -1 && !l.tmBreakPara) {
                // These spaces share the slack: a region 200 wide and a text of 180 leave 20
                // pixels. With no space to widen it stays 0.
                l.tmBreakCount = uint16_t(CountSpaces(line));
                if (l.tmBreakCount > 0)
                    l.tmJustifyWidth = right - left - width;
            }
            break;
        }
        default: l.tmLeft = left; break;
        }
        item.LineInfo = l;
        item.ParagraphID = paraID;
    }
}

}  // namespace kv
