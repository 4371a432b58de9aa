#pragma once

#include "documents/paragraphs/para_format.h"

#include <memory>

namespace kv {

class TByteWriter;

// One entry of a document's paragraph table; its index is the paragraph id
// that the paragraph ends of the text carry.
class TParagraphItem {
public:
    explicit TParagraphItem(const TParaFormat& format) : FAttributes(format) {}

    // A new document's format: no indents, justified, no border (each edge
    // 2 points from the text once it gets a style), no shading, a tab stop
    // every half inch and an absent hanging bullet "Symbol" 183 in a 0.3 inch
    // indent.
    static TParaFormat DefaultFormat();

    const TParaFormat& Format() const { return FAttributes; }
    void SetFormat(const TParaFormat& value) { FAttributes = value; }
    bool HasBorder() const { return FAttributes.HasBorder(); }
    void SetShading(TColor value) { FAttributes.ptShading = value; }

    // The equality of the cleaning up of the table (every field).
    bool CompareWith(const TParagraphItem& other) const;
    // The equality of looking up a format to reuse.
    bool SameAs(const TParaFormat& format) const;

    // Multiplies the first-line and left indents and the tab stops that were
    // set (not the default ones) by value; the right indent stays.
    void Scale(float value);
    // Only the tab stops that were set.
    void ScaleTabs(float value);

    void Write(TByteWriter& out) const;

private:
    TParaFormat FAttributes;
};

}  // namespace kv
