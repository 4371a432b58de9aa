#pragma once

#include "documents/fonts/char_format.h"
#include "documents/objects/object_item.h"

#include <QString>
#include <memory>

namespace kv {

class TFontItem;

// The kind data of a text box ahead of its text: the font, the background
// and whether it is painted, the box frame (0 none, 1 to 10 the box-frame
// styles) and its colour, and the text's alignment.
struct TTextInfo {
    TCharFormat tiFormat;
    TColor tiBackground = 0;
    bool tiFill = false;
    int16_t tiFrame = 0;
    TColor tiFrameColor = 0;
    uint8_t tiAlignment = 0;

    void Fields(TFieldIo& io);
};

// A framed, resizable box of text floated in the document. Its text is
// stored after the attributes as a 32-bit byte count and UTF-16 text with a
// NUL and two more zero bytes; an empty text stores the count 0 alone.
class TTextObject : public TObjectItem {
public:
    TTextObject(TEditorInfo& info, uint8_t id, const TObjectInfo& record, const TTextInfo& props, QString text);
    // The text ends at its first NUL or at the end of the bytes its count
    // gives; a count past the record's data fails the reader.
    static std::unique_ptr<TObjectItem> CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                   TByteReader& data);
    ~TTextObject() override;

    std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const override;
    void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint) override;
    uint32_t GetDataSize() const override;
    void WriteTo(TByteWriter& out) override;
    void ResetSize(int width, int height) override;

    const TTextInfo& Attributes() const { return FProps; }
    void SetAttributes(const TTextInfo& value);
    const QString& Text() const { return FContent; }
    void SetText(const QString& value) { FContent = value; }

private:
    TTextObject(TEditorInfo& info, const TObjectInfo& record, const TTextInfo& props, QString text);
    TTextObject(TEditorInfo& info, const TTextObject& source, uint8_t id);
    uint32_t TextBytes() const;
    void MakeFont();

    TTextInfo FProps;
    QString FContent;
    std::unique_ptr<TFontItem> FFont;
};

}  // namespace kv
