/*
 * Keeps a line, rectangle or ellipse as a document object and paints it straight onto the canvas
 * at the current scale. A shape comes from a drawn rectangle, a stored record or a copy, and ends
 * up in FProps beside the base record Info. The base width and height give the extent, while the
 * signs of diDirection say from which corner it runs. Saving writes the record first and the shape
 * after it.
 */
#include "documents/objects/drawing_obj.h"

#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"
#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"

#include <QPainter>
#include <cstdlib>

namespace kv {

namespace {

// The lowest byte is red, then green, then blue; the top byte is ignored.
QColor OpaqueColor(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

uint32_t ShapeBytes()
{
    return uint32_t(RecordBytes<TDrawingInfo>());
}

}  // namespace

void TDrawingInfo::Fields(TFieldIo& io)
{
    io.U8(diStyle);
    // Fields serves writing as well as reading, so the locals start from the present values and go
    // back into diDirection afterwards.
    int32_t x = diDirection.x(), y = diDirection.y();
    io.I32(x);
    io.I32(y);
    diDirection = QPoint(x, y);
    io.U16(diWidth);
    io.U32(diLineColor);
    io.U32(diFillColor);
    io.Flag(diOutline);
    io.Flag(diFill);
}

TDrawingObj::TDrawingObj(TEditorInfo& info, const TObjectInfo& record, const TDrawingInfo& props)
    : TObjectItem(info, record), FProps(props)
{
    Info.oiStyle = okDrawing;
    Info.oiSize = ShapeBytes();
    FCanResize = true;
}

TDrawingObj::TDrawingObj(TEditorInfo& info, const TDrawingObj& source, uint8_t id)
    : TObjectItem(info, source, id), FProps(source.FProps)
{
    FCanResize = true;
}

TDrawingObj::TDrawingObj(TEditorInfo& info, uint8_t id, const TRect& rect, const TDrawingInfo& props,
                         const TObjectInfo& record)
    : TDrawingObj(info, record, props)
{
    Info.oiID = id;
    Info.oiAction = 0;
    Info.oiFloated = true;
    Info.oiWrapText = false;
    // Drawn from (100, 50) to (40, 90), the object is 60 by 40 pixels, its left margin is 40 * 72
    // / 96 = 30 points and diDirection is (-60, 40).
    Info.oiMargins.omLeft = std::min(rect.Left, rect.Right) * 72.0 / 96;
    SetSize(uint16_t(std::abs(rect.Right - rect.Left)), uint16_t(std::abs(rect.Bottom - rect.Top)));
    FProps.diDirection = QPoint(rect.Right - rect.Left, rect.Bottom - rect.Top);
}

std::unique_ptr<TObjectItem> TDrawingObj::CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                     TByteReader& data)
{
    return ReadRecordThen<TDrawingInfo>(data, [&](const TDrawingInfo& props) {
        return std::unique_ptr<TObjectItem>(new TDrawingObj(info, record, props));
    });
}

std::unique_ptr<TObjectItem> TDrawingObj::InitFrom(TEditorInfo& info, uint8_t id) const
{
    return std::unique_ptr<TObjectItem>(new TDrawingObj(info, *this, id));
}

void TDrawingObj::ResetSize(int width, int height)
{
    SetSize(uint16_t(width), uint16_t(height));
}

void TDrawingObj::DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint)
{
    TObjectItem::DrawObject(canvas, x, y, isPrint);
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    const float s = EditorInfo().eiScale;
    const int w = GetDataWidth(), h = GetDataHeight();
    // Just the signs of diDirection count here, so ResetSize can change the size without touching
    // it.
    const int left = FProps.diDirection.x() > 0 ? x : x + w;
    const int right = FProps.diDirection.x() > 0 ? x + w : x;
    const int top = FProps.diDirection.y() > 0 ? y : y + h;
    const int bottom = FProps.diDirection.y() > 0 ? y + h : y;
    const QRectF box(QPointF(left * s, top * s), QPointF(right * s, bottom * s));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPen line(OpaqueColor(FProps.diLineColor), FProps.diWidth * s);
    switch (FProps.diStyle) {
    case 0:
        painter->setPen(line);
        // A line ignores diOutline and diFill; the box stays unnormalized so that it runs from
        // start corner to end corner.
        painter->drawLine(box.topLeft(), box.bottomRight());
        break;
    case 1:
        if (FProps.diFill)
            canvas.FillRect(box.normalized(), FProps.diFillColor, 100);
        // The outline goes on after the fill so that the fill cannot cover it.
        if (FProps.diOutline)
            canvas.Rectangle(box.normalized(), RoundHalfEven(FProps.diWidth * s), FProps.diLineColor, 100);
        break;
    case 2:
        painter->setPen(FProps.diOutline ? line : QPen(Qt::NoPen));
        painter->setBrush(FProps.diFill ? QBrush(OpaqueColor(FProps.diFillColor)) : QBrush(Qt::NoBrush));
        painter->drawEllipse(box.normalized());
        break;
    default: break;
    }
    painter->restore();
}

uint32_t TDrawingObj::GetDataSize() const
{
    return 200 + ShapeBytes();
}

void TDrawingObj::WriteTo(TByteWriter& out)
{
    WriteRecord(out, ShapeBytes());
    // The qualifier is needed because the member WriteRecord hides the free function of that name.
    kv::WriteRecord(out, FProps);
}

}  // namespace kv
