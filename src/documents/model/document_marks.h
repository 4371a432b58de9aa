#pragma once

#include "documents/model/range_list.h"

#include <cstdint>
#include <functional>

namespace kv {

class TByteReader;
class TByteWriter;
class TFieldIo;

// A marked range: first and last character, inclusive.
struct TDocumentMarkInfo {
    uint32_t miStart = 0;
    uint32_t miEnd = 0;

    void Fields(TFieldIo& io);
};

class TDocumentMarkItem {
public:
    // The two ends in order.
    TDocumentMarkItem(uint32_t start, uint32_t end);

    const TDocumentMarkInfo& Info() const { return FInfo; }
    bool InItem(int64_t index) const { return FInfo.miStart <= index && index <= FInfo.miEnd; }
    // Either end lies within start .. end (both inclusive).
    bool IntersectAt(int64_t start, int64_t end) const;
    // Follows an edit of the text (see ShiftRange); false when the edit took
    // out the whole range.
    bool UpdateAt(int64_t index, int64_t delta);

private:
    TDocumentMarkInfo FInfo;
};

// The view's marked ranges, in the order they were made, with their binary
// form: a 16-bit count, then each mark's two 32-bit ends.
class TDocumentMarks : public TRangeList<TDocumentMarkItem> {
public:
    // The first mark that holds the character, or nullptr.
    TDocumentMarkItem* MarkAt(int64_t index) const { return ItemAt(index); }
    // Removes the marks that reach into the range, then marks it (its ends
    // in either order). Nothing is added once the list is full.
    void SetMarkAt(uint32_t start, uint32_t end);
    void Delete(const TDocumentMarkItem* item);

    // Bytes of the binary form: 0 without marks.
    uint32_t DataSize() const;
    void Write(TByteWriter& out) const;
    // Appends the marks of a binary form to the list: all of them or, when
    // the data is cut short, none.
    bool Read(TByteReader& in);

    std::function<void()> OnChanged;

private:
    void Changed();
};

}  // namespace kv
