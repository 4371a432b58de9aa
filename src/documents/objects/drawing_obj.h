#pragma once

#include "documents/objects/object_item.h"
#include "graphics/draw/colors.h"

#include <QPoint>

namespace kv {

// The kind data of a drawing: the shape (0 line, 1 rectangle, 2 ellipse),
// its signed extent from its start corner (the signs give a line's
// direction), the line width in pixels and the colours.
struct TDrawingInfo {
    uint8_t diStyle = 0;
    QPoint diDirection;
    uint16_t diWidth = 0;
    TColor diLineColor = 0;
    TColor diFillColor = 0;
    bool diOutline = false;
    bool diFill = false;

    void Fields(TFieldIo& io);
};

// A line, rectangle or ellipse floated in the document, resizable.
class TDrawingObj : public TObjectItem {
public:
    // From the rectangle the user drew, corners in either order (pixels).
    TDrawingObj(TEditorInfo& info, uint8_t id, const TRect& rect, const TDrawingInfo& props,
                const TObjectInfo& record);
    // The record's kind data begins with the shape; a size field shorter
    // than the shape fails the reader.
    static std::unique_ptr<TObjectItem> CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                   TByteReader& data);

    std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const override;
    void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint) override;
    uint32_t GetDataSize() const override;
    void WriteTo(TByteWriter& out) override;
    void ResetSize(int width, int height) override;

    const TDrawingInfo& Attributes() const { return FProps; }

private:
    TDrawingObj(TEditorInfo& info, const TObjectInfo& record, const TDrawingInfo& props);
    TDrawingObj(TEditorInfo& info, const TDrawingObj& source, uint8_t id);

    TDrawingInfo FProps;
};

}  // namespace kv
