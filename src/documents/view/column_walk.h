#pragma once

namespace kv {

class TEditorInfo;

// Walks the laid-out lines from a first line down, filling columns of the
// bounds' height, as the page view, its page list and the fixed-column
// view cut the document: a line opens a new column when it would pass the
// bounds' bottom, or when an object wrapped beside it would. A column
// holds one line at least, so a line taller than the bounds stands alone.
class TColumnWalk {
public:
    TColumnWalk(const TEditorInfo& info, int firstLine);

    // Whether the line begins a new column.
    bool Full(int line) const;
    // The next column begins at the current document y.
    void NewColumn();
    // The line goes into the current column.
    void Take(int line);
    // The document y where the current column began.
    int ColumnTop() const { return FColTop; }

private:
    const TEditorInfo& Info;
    int FSum = 0;
    int FAbsY = 0;
    int FColTop = 0;
    bool FEmpty = true;
};

}  // namespace kv
