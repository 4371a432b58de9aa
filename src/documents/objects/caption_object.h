#pragma once

#include "documents/fonts/char_format.h"
#include "documents/objects/object_item.h"

#include <QImage>

namespace kv {

// The kind data of a caption: its character, the font it is shown in (face,
// height in points, bold and italic bits, colour) and the background.
struct TCaptionInfo {
    char16_t ciText = 0;
    TCharFormat ciFormat;
    TColor ciBackground = 0;
    bool ciTransparent = false;

    void Fields(TFieldIo& io);
};

// One large character set into the text as a picture, floated at the left
// with the text wrapping around it. The character is rendered when the
// caption is made or its attributes change, at the drawing scale of the
// moment, cut to the rows its glyph covers.
class TCaptionObject : public TObjectItem {
public:
    TCaptionObject(TEditorInfo& info, uint8_t id, const TObjectInfo& record, const TCaptionInfo& props);
    static std::unique_ptr<TObjectItem> CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                   TByteReader& data);

    std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const override;
    void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint) override;
    uint32_t GetDataSize() const override;
    void WriteTo(TByteWriter& out) override;

    const TCaptionInfo& Attributes() const { return FProps; }
    void SetAttributes(const TCaptionInfo& value);
    const QImage& Bitmap() const { return FBitmap; }

private:
    TCaptionObject(TEditorInfo& info, const TObjectInfo& record, const TCaptionInfo& props);
    TCaptionObject(TEditorInfo& info, const TCaptionObject& source, uint8_t id);
    void Render();

    TCaptionInfo FProps;
    QImage FBitmap;
};

}  // namespace kv
