/*
 * Draws a single character as an object of the document. Render turns the properties into a bitmap
 * cut to the inked rows and sets the object's size from it; the constructors and SetAttributes
 * call it, so bitmap and size follow the properties. The bitmap is in scaled pixels and the
 * object's size in unscaled ones, so DrawObject multiplies by the scale again.
 */
#include "documents/objects/caption_object.h"

#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"
#include "graphics/draw/colors.h"
#include "graphics/draw/dib_context.h"
#include "graphics/font/face_fallback.h"
#include "platform/rounding.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A stored height is a 16-bit number of points: one that asks for a glyph
// larger than any page is drawn at this size, not allocated gigabytes for.
constexpr int MaxGlyphPixels = 2048;

// The red byte is the lowest: 0x0000FF is pure red.
QColor OpaqueColor(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The first and last rows that hold any pixel that is not fully transparent;
// the first row alone when none does.
std::pair<int, int> InkRows(const QImage& glyph)
{
    int first = -1, last = -1;
    for (int y = 0; y < glyph.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(glyph.constScanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
            // Faint antialiased edge pixels count as ink too, so they are not cut off.
            if (qAlpha(row[x]) != 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? std::pair(0, 0) : std::pair(first, last);
}

}  // namespace

void TCaptionInfo::Fields(TFieldIo& io)
{
    // The field list serves both reading and writing, so the character goes through a 16-bit copy
    // that is filled before the call and stored back after it.
    uint16_t text = ciText;
    io.U16(text);
    ciText = text;
    ciFormat.Fields(io);
    io.U32(ciBackground);
    io.Flag(ciTransparent);
}

TCaptionObject::TCaptionObject(TEditorInfo& info, const TObjectInfo& record, const TCaptionInfo& props)
    : TObjectItem(info, record), FProps(props)
{
    Info.oiStyle = okCaption;
    Render();
}

TCaptionObject::TCaptionObject(TEditorInfo& info, const TCaptionObject& source, uint8_t id)
    : TObjectItem(info, source, id), FProps(source.FProps)
{
    // Draws the glyph anew at the scale of the context it is copied into, instead of taking the
    // source's bitmap.
    Render();
}

// A new caption under the given id: the record's own id, floating, layout and wrap settings are
// overridden.
TCaptionObject::TCaptionObject(TEditorInfo& info, uint8_t id, const TObjectInfo& record, const TCaptionInfo& props)
    : TObjectItem(info, record), FProps(props)
{
    Info.oiStyle = okCaption;
    Info.oiID = id;
    Info.oiFloated = true;
    Info.oiLayout = 0;
    Info.oiWrapText = true;
    Render();
}

std::unique_ptr<TObjectItem> TCaptionObject::CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                        TByteReader& data)
{
    return ReadRecordThen<TCaptionInfo>(data, [&](const TCaptionInfo& props) {
        return std::unique_ptr<TObjectItem>(new TCaptionObject(info, record, props));
    });
}

std::unique_ptr<TObjectItem> TCaptionObject::InitFrom(TEditorInfo& info, uint8_t id) const
{
    return std::unique_ptr<TObjectItem>(new TCaptionObject(info, *this, id));
}

void TCaptionObject::SetAttributes(const TCaptionInfo& value)
{
    FProps = value;
    Render();
}

void TCaptionObject::Render()
{
    const float s = EditorInfo().eiScale;
    QFont font;
    SetLessonFamily(font, FProps.ciFormat.ftFaceName.Text());
    // Points become pixels at 96 per inch, times the scale: 14 points give 18.67, so 19 pixels at
    // scale 1 and 37 at scale 2. A height of 0 is raised to 1 pixel.
    font.setPixelSize(std::clamp(RoundHalfEven(FProps.ciFormat.ftHeight * 96.0 / 72 * s), 1, MaxGlyphPixels));
    font.setBold(FProps.ciFormat.ftAttr & caBold);
    font.setItalic(FProps.ciFormat.ftAttr & caItalic);
    const QFontMetricsF metrics(font);
    const QString text(QChar(FProps.ciText));
    // At least one pixel each way, so that a character without an advance still gets an image that
    // can be painted and cut.
    const int width = std::max(1, int(std::ceil(metrics.horizontalAdvance(text))));
    const int height = std::max(1, int(std::ceil(metrics.height())));
    QImage glyph(width, height, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter pen(&glyph);
        pen.setFont(font);
        pen.setPen(OpaqueColor(FProps.ciFormat.ftColor));
        pen.drawText(QPointF(0, metrics.ascent()), text);
    }
    // Only blank rows above and below are cut; the width stays the full advance. A space has no
    // ink and keeps one row.
    const auto [first, last] = InkRows(glyph);
    FBitmap = glyph.copy(0, first, width, last - first + 1);
    // Back to unscaled units: a bitmap 38 pixels wide at scale 2 makes the object 19 wide.
    SetSize(RoundHalfEven<uint16_t>(FBitmap.width() / s), RoundHalfEven<uint16_t>(FBitmap.height() / s));
}

void TCaptionObject::DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint)
{
    TObjectItem::DrawObject(canvas, x, y, isPrint);
    const float s = EditorInfo().eiScale;
    const TRect r = GetObjectRect();
    // Filled before the glyph is drawn, or it would cover it.
    if (!FProps.ciTransparent)
        canvas.FillRect(QRectF(r.Left * s, r.Top * s, (r.Right - r.Left) * s, (r.Bottom - r.Top) * s),
                        FProps.ciBackground, 100);
    // Stretches the bitmap to the current scale; after a change of eiScale it is only redrawn at
    // the new size by another Render.
    if (QPainter* painter = canvas.Canvas())
        painter->drawImage(QRectF(x * s, y * s, Info.oiWidth * s, Info.oiHeight * s), FBitmap);
}

uint32_t TCaptionObject::GetDataSize() const
{
    return 200 + uint32_t(RecordBytes<TCaptionInfo>());
}

void TCaptionObject::WriteTo(TByteWriter& out)
{
    // This call is the class's own WriteRecord, which takes the byte count of the properties that
    // follow. It hides the template of the same name, hence the kv:: on the next call.
    WriteRecord(out, uint32_t(RecordBytes<TCaptionInfo>()));
    kv::WriteRecord(out, FProps);
}

}  // namespace kv
