#pragma once

#include "documents/model/link_item.h"
#include "documents/model/range_list.h"

#include <QStringView>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;

// The links and comments of one document. The text buffer reports every
// insertion and removal to UpdateAt, so the ranges follow the text.
class THyperLinks : public TRangeList<TLinkItem> {
public:
    // The first link whose range holds the character, or nullptr.
    TLinkItem* HyperLinkAt(int64_t index) const { return ItemAt(index); }
    // Removes the links that reach into start .. end, then adds a comment
    // when comment is not empty, else a hyperlink. Nothing is added once the
    // list is full.
    void SetHyperLinkAt(int32_t start, int32_t end, QStringView text, int32_t data, QStringView comment);
    // Appends a link from its text form (the "<h" records of the markup).
    void NewLinkFromText(QStringView text);

    // Bytes of the link block: 0 without links.
    uint32_t DataSize() const;
    // Reads a link block and appends its links: all of them or, when the
    // block is cut short or its count runs past the data, none.
    bool Read(TByteReader& in);
    // The link block; written only when there are links.
    void Write(TByteWriter& out) const;
};

}  // namespace kv
