#pragma once

#include "documents/layout/line_info.h"

#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TEditorInfo;
class TParagraphItem;

// One laid-out line: its first character, its sizes, where it lies in the
// document and, once the layout pass is complete, a whole copy of its
// record, with which it is painted and hit-tested.
class TLineItem {
public:
    // From the current line as the layout fitted it; the record is copied
    // when the pass completes the lines.
    TLineItem(uint32_t at, const TLineInfo& line);

    // With its empty space above; a line of height 0 counts 16.
    int Height() const { return LineHeight() + FRegion.MoreHeight; }
    int LineHeight() const { return FHeight == 0 ? 16 : FHeight; }
    int TextHeight() const { return FTextHeight == 0 ? 16 : FTextHeight; }
    int TextLength() const { return FTextLen; }
    int Width() const { return FWidth; }
    int Baseline() const { return FBaseLine; }
    int LineWidth() const { return FRegion.Right - FRegion.Left; }
    const TLineRegion& Region() const { return FRegion; }
    int YPosInDoc() const { return FYPosInDoc; }
    int xLeft() const { return LineInfo.tmLeft; }
    // A justified line that ends no paragraph reaches its region's right.
    int xRight() const;
    // The line begins the text or follows a paragraph end.
    bool IsFirstLine(const TEditorInfo& info) const;

    uint32_t At;
    bool Visible = false;
    TLineInfo LineInfo;
    // The entry of the line's paragraph: its id, so that a table changed
    // since the layout cannot leave the line pointing at a freed entry.
    uint8_t ParagraphID = 0;

private:
    friend class TEditorLines;

    uint16_t FWidth;
    uint16_t FHeight;
    TLineRegion FRegion;
    uint16_t FTextHeight;
    int32_t FTextLen;
    uint16_t FBaseLine;
    int32_t FYPosInDoc = 0;
};

// The laid-out lines of a document in text order, rebuilt by each layout
// pass: the layout adds one item a line and completes the records at the
// end. The list answers the view's questions: which line holds a character
// or lies at a height, how high the document is, which lines the window
// shows from its top line down.
class TEditorLines {
public:
    explicit TEditorLines(TEditorInfo& info);
    ~TEditorLines();
    TEditorLines(const TEditorLines&) = delete;
    TEditorLines& operator=(const TEditorLines&) = delete;

    int Count() const { return int(List.size()); }
    // nullptr outside the list.
    TLineItem* Items(int index) const;
    void Clear();
    void Add(std::unique_ptr<TLineItem> item) { List.push_back(std::move(item)); }
    // Removes the lines from index on and hands them over.
    std::vector<std::unique_ptr<TLineItem>> TakeFrom(int index);

    int TopLine() const { return FTopLine; }
    int BottomLine() const { return FBottomLine; }
    int AbsTopLinePos() const { return FAbsTopLinePos; }
    // Kept inside the list (-1 for an empty one); the top position follows.
    void SetTopLine(int value);
    // The last line the window shows from the top line down, by the
    // bounds' bottom.
    void UpdateBottomLine();
    void SetLinesVisible(bool visible);

    // The line that holds the character; lines outside are clamped, -1 for
    // an empty list.
    int GetLinePos(qsizetype index) const;
    // The line at that document height, by the lines' document y: a height
    // at a line's bottom is that line's; -1 for an empty list.
    int GetLineAtAbsPos(int y) const;
    // The window y of a line's top, from the top line (above it negative).
    int GetLineOnWindow(int line);
    // The document y of a line's top; clamped, 0 for an empty list.
    int GetAbsPos(int index) const;
    // Never past MaxDocumentHeight, where lines further down are placed.
    uint32_t GetDocumentHeight() const;

    // The line's characters up to the next line's start or the first line
    // end (the space a line wrapped at counts); kept in the item.
    int GetLineLength(int line);
    // Loads the line's record into the current line for painting, its band
    // at window y; the line's paragraph entry (nullptr outside the list).
    TParagraphItem* GetLineInfoEx(int line, int y);

    // After a pass: each line's document y, lines past MaxDocumentHeight at it.
    void UpdateYPosOfLines();
    // After a pass: each line's whole record, its length recounted, its
    // paragraph's geometry and its alignment.
    void StoreAllLinesInformation() { StoreLinesInformation(0, Count()); }
    // The same for the lines from first (a paragraph's first line) up to end.
    void StoreLinesInformation(int first, int end);

private:
    bool IsParaEndLine(int index) const;

    TEditorInfo& EditorInfo;
    std::vector<std::unique_ptr<TLineItem>> List;
    int FTopLine = 0;
    int FBottomLine = 0;
    int FAbsTopLinePos = 0;
};

}  // namespace kv
