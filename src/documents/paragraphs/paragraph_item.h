#pragma once

#include "documents/model/int_rect.h"
#include "documents/paragraphs/para_format.h"

#include <memory>

namespace kv {

class TByteWriter;
class TDGDibContext;
class TSymbolObject;
struct TLineInfo;

// One entry of a document's paragraph table; its index is the paragraph id
// that the paragraph ends of the text carry.
class TParagraphItem {
public:
    explicit TParagraphItem(const TParaFormat& format);
    ~TParagraphItem();
    TParagraphItem(const TParagraphItem&) = delete;
    TParagraphItem& operator=(const TParagraphItem&) = delete;

    // A new document's format: no indents, justified, no border (each edge
    // 2 points from the text once it gets a style), no shading, a tab stop
    // every half inch and an absent hanging bullet "Symbol" 183 in a 0.3 inch
    // indent.
    static TParaFormat DefaultFormat();

    const TParaFormat& Format() const { return FAttributes; }
    // A new format; the bullet's glyph is made again when next drawn.
    void SetFormat(const TParaFormat& value);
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

    // --- drawing (paragraph_drawing.cpp, para_preview.cpp), through the
    // context's canvas at the document's scale ---
    // The bullet of a paragraph's first line (y its top): the glyph of the
    // symbol table centred in the bullet indent left of the text, standing
    // on the base line. The glyph is made at the first draw, at the scale of
    // that draw, and kept until the format changes.
    void DrawBullet(TDGDibContext& context, float y, const TLineInfo& line, float scale);
    // The preview's bullet: x where the text starts, y the line's top, the
    // glyph centred in a line lineHeight device pixels high.
    void DrawBullet(TDGDibContext& context, float x, float y, int lineHeight, float scale);
    // The border around one line of the paragraph. An edge shared with the
    // paragraph above or below in one box is left out, and so are the edges
    // between the lines of the paragraph; the space before and after the
    // paragraph lies inside its box.
    void DrawParaBorder(TDGDibContext& context, const TLineInfo& line, float scale) const;
    // A miniature of the format for a format dialog in rt, standing for a
    // page width document pixels wide: a ruler with the set tab stops, the
    // shaded and bordered paragraph with three grey lines of text and its
    // bullet. Document pixels, drawn times scale.
    void PreviewPara(TDGDibContext& context, const TRect& rt, int width, float scale);

private:
    // The bullet's glyph, made at the first draw.
    const TSymbolObject& BulletGlyph(float scale);
    // Where a bullet is drawn left of x, the text's start: centred in the
    // bullet indent.
    float BulletLeft(float x, float scale);

    TParaFormat FAttributes;
    std::unique_ptr<TSymbolObject> FBullet;
};

}  // namespace kv
