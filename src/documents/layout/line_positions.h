#pragma once

#include <QtGlobal>

namespace kv {

class TEditorInfo;
class TParagraphItem;

// Where the characters of one laid-out line stand, the line loaded into the
// context's current line (TEditorLines::GetLineInfoEx). Document pixels.
// The routines measure as the line drawer draws, so that a hit test lands on
// the character painted there.

// The x where the text of count characters from start begins, by the line's
// alignment. A justified line that ends no paragraph and holds no TAB sets
// the font table's justification for its spaces; lastTab gets the offset of
// the line's last TAB (-1).
float LineStartX(TEditorInfo& info, qsizetype start, int count, int& lastTab);

// The width of the tab segment from the TAB at start: the characters after
// it up to a line end or the next TAB, at most maxCount + 1 examined.
float TabSegmentWidth(const TEditorInfo& info, qsizetype start, int maxCount);
// The width of count characters from start, run by run of one format.
float MeasureRun(const TEditorInfo& info, qsizetype start, int count);

// The x of the line's character at offset count (the left edge of the
// line's text for 0).
float CharPosX(TEditorInfo& info, int count, const TParagraphItem* para);
// The offset of the character whose right edge first reaches x; the
// line's length when x lies beyond its text.
int CharIndexAtX(TEditorInfo& info, int x, const TParagraphItem* para);

}  // namespace kv
