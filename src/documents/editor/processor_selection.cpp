// The selection, highlight and marks of the layout processor.

#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/char_classes.h"
#include "documents/model/editor_buffer.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {

// The character that holds an object's place in the text.
constexpr char16_t ObjectAnchor = 1;
constexpr uint8_t MarkBit = 0x80;

}  // namespace

void TEditorProcessor::SelectKey(int start, int end, bool isShift)
{
    // Without shift the start and end passed in go unused; the call only ends a selection, and
    // does nothing when there is none.
    if (eiSelecting && !isShift) {
        eiSelecting = false;
        FEditor.SelectionChanged();
        FEditor.SelectionEnded();
        return;
    }
    if (!isShift)
        return;
    // start counts only when the selection begins; later calls move just the end. Calls with 5, 6
    // and then 6, 7 select 5 .. 7, and a later end of 5 closes the selection again.
    if (!eiSelecting) {
        eiSelStart = uint32_t(start);
        eiSelecting = true;
        FEditor.SelectionStarted();
    }
    eiSelEnd = uint32_t(end);
    if (eiSelEnd == eiSelStart) {
        eiSelecting = false;
        FEditor.SelectionEnded();
    }
    FEditor.SelectionChanged();
}

void TEditorProcessor::SetSelText(int start, int end)
{
    if (start == end) {
        if (eiSelecting) {
            eiSelecting = false;
            FEditor.SelectionChanged();
        }
        return;
    }
    if (start > end)
        std::swap(start, end);
    // The end is cut first because it is then the upper bound for start: 4 .. 20 in a text of 10
    // becomes 4 .. 10.
    end = std::min<qsizetype>(end, eiBuffers->TextLength());
    start = std::clamp(start, 0, end);
    // All the state is set before the first hook runs, so the owner sees the new selection and
    // caret in each of them.
    eiSelStart = uint32_t(start);
    eiSelEnd = uint32_t(end);
    eiIndex = eiSelEnd;
    eiSelecting = true;
    FEditor.SelectionStarted();
    FEditor.ScrollInView(int(eiSelStart), int(eiSelEnd));
    FEditor.SelectionChanged();
}

QString TEditorProcessor::GetSelText() const
{
    if (!eiSelecting)
        return {};
    // SelectKey can leave the end before the start, so the two are put in order here.
    return RangeText(std::min(eiSelStart, eiSelEnd), std::max(eiSelStart, eiSelEnd));
}

QString TEditorProcessor::RangeText(qsizetype s, qsizetype e) const
{
    // The last character is at TextLength() - 1. In an empty text e becomes -1, the loop does not
    // run, and the test of e >= s below keeps CharAt from being asked for -1.
    e = std::min<qsizetype>(e, eiBuffers->TextLength() - 1);
    QString text;
    for (qsizetype i = s; i <= e; ++i) {
        const char16_t c = CharAt(i);
        text += c == ObjectAnchor ? QChar(u' ') : QChar(c);
    }
    if (e >= s && CharAt(e) == 13)
        text += QChar(u'\n');
    return text;
}

void TEditorProcessor::SetHighlightStyle(TEditorHighlightType style, TColor color)
{
    eiHighlightStyle = style;
    eiHighColor = color;
}

void TEditorProcessor::SetHighlight(int highStart, int highEnd, bool scrollInView)
{
    if (highStart > highEnd)
        std::swap(highStart, highEnd);
    const int length = int(eiBuffers->TextLength());
    highStart = std::min(highStart, length);
    highEnd = std::min(highEnd, length);
    if (highStart == highEnd) {
        // Equal ends mean no highlight, which GetHighlightText and AdjustHighlight test for; 0 and
        // 0 is the cleared state.
        eiHighStart = eiHighEnd = 0;
        FEditor.HighlightChanged();
        return;
    }
    // Kept from before any scrolling, so that the comparisons further down tell whether the owner
    // really moved the view.
    const int top = eiLines->TopLine();
    if (scrollInView) {
        const int a = eiLines->GetLinePos(highStart), b = eiLines->GetLinePos(highEnd);
        const int bottom = eiLines->BottomLine();
        if (a < top)
            FEditor.ScrollToLine(a - 1);
        else if (a < bottom && b > bottom) {
            // Enough lines up that the highlight's end comes into view.
            const int line = top - (b - bottom);
            FEditor.ScrollToLine(line < 0 ? a : line);
        } else if (a >= bottom)
            FEditor.ScrollToLine(a);
        // The caret follows only when the top line has changed, and then goes to the first
        // character of the new top line.
        if (eiLines->TopLine() != top && eiLines->Items(eiLines->TopLine())) {
            FCurrentLine = eiLines->TopLine();
            eiIndex = eiLines->Items(FCurrentLine)->At;
        }
    }
    eiHighStart = highStart;
    eiHighEnd = highEnd;
    FEditor.HighlightChanged();
    // Told last, when both the caret and the highlight have their new values.
    if (scrollInView && eiLines->TopLine() != top)
        FEditor.CurrentIndexChanged();
}

void TEditorProcessor::HighlightWordAt(qsizetype index)
{
    qsizetype start = 0, end = 0;
    if (eiBuffers->GetWordRangeAt(index, start, end) && end >= start)
        SetHighlight(int(start), int(end), true);
}

QString TEditorProcessor::GetHighlightText() const
{
    if (eiHighStart == eiHighEnd)
        return {};
    // Both ends are included, hence the + 1: a highlight of 3 .. 5 gives three characters. mid()
    // stops at the text's end when eiHighEnd is the text length.
    return eiBuffers->Text().mid(eiHighStart, eiHighEnd - eiHighStart + 1).toString();
}

// Moving or shortening changes only the two ends; clearing goes through SetHighlight, which also
// tells the owner.
void TEditorProcessor::AdjustHighlight(int index, int delta)
{
    if (eiHighStart == eiHighEnd || index > eiHighEnd)
        return;
    if (index + delta < eiHighStart) {
        eiHighStart += delta;
        eiHighEnd += delta;
        return;
    }
    if (delta < 0 && index >= eiHighStart) {
        // The end never falls before index. For a highlight of 10 .. 20, a delta of -3 at 14 gives
        // 17, while -5 at 18 gives 18 and not 15.
        eiHighEnd = std::max(eiHighEnd + delta, index);
        if (eiHighEnd > eiHighStart)
            return;
    }
    SetHighlight(0, 0, true);
}

void TEditorProcessor::SetMarks(uint32_t start, uint32_t end, bool marked)
{
    if (start > end)
        std::swap(start, end);
    const qsizetype last = std::min<qsizetype>(end, eiBuffers->TextLength());
    for (qsizetype i = start; i <= last; ++i) {
        // The format byte of a CR is a paragraph id, so setting bit 7 there would change the id.
        if (IsNonTextChar(CharAt(i)))
            continue;
        const uint8_t f = eiBuffers->FormatByte(i);
        // Only bit 7 changes and the font id stays: 3 becomes 0x83 and goes back to 3.
        eiBuffers->SetFormatByte(i, marked ? uint8_t(f | MarkBit) : uint8_t(f & ~MarkBit));
    }
}

void TEditorProcessor::MarkRange(uint32_t start, uint32_t end)
{
    SetMarks(start, end, true);
    RepaintParent();
}

void TEditorProcessor::UnMarkRange(uint32_t start, uint32_t end)
{
    SetMarks(start, end, false);
    RepaintParent();
}

// Changes the bytes only; unlike UnMarkRange it asks for no repaint.
void TEditorProcessor::ClearMarks()
{
    SetMarks(0, uint32_t(eiBuffers->TextLength()), false);
}

void TEditorProcessor::MarkWordAt(uint32_t index)
{
    qsizetype start = 0, end = 0;
    // Both ends are marked, so a range with equal ends still marks one character.
    if (eiBuffers->GetWordRangeAt(index, start, end) && end >= start)
        MarkRange(uint32_t(start), uint32_t(end));
}

void TEditorProcessor::UnMarkWordAt(uint32_t index)
{
    qsizetype start = 0, end = 0;
    if (eiBuffers->GetWordRangeAt(index, start, end) && end >= start)
        UnMarkRange(uint32_t(start), uint32_t(end));
}

// One type and colour are held for the whole document, so the change applies to existing marks
// too, hence the repaint.
void TEditorProcessor::SetMarkType(TEditorMarkType type, TColor color)
{
    eiState = type;
    eiStateColor = color;
    RepaintParent();
}

}  // namespace kv
