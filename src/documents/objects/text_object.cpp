/*
 * Keeps a text box's attributes, text and font together, and draws, reads and writes them.
 * CreateFrom reads the attributes, then a byte count, then the text; WriteTo puts them out in the
 * same order. The constructors build the font from FProps, and SetAttributes must go through that
 * font too, or drawing would keep the old one. TextBytes is the one place that works out the
 * stored text length, so the record size and the count agree.
 */
#include "documents/objects/text_object.h"

#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/font_item.h"
#include "documents/layout/border_drawing.h"
#include "documents/model/editor_info.h"
#include "documents/model/record_io.h"
#include "graphics/draw/dib_context.h"
#include "graphics/text/narrow_buffer.h"

#include <QPainter>

namespace kv {

namespace {

// The text's count, the attributes and the count field itself.
constexpr uint32_t HeadBytes = 100;
// Room kept between the frame and the text, document pixels.
constexpr int TextInsetX = 16;
constexpr int TextInsetY = 8;
// Longest text whose byte count fits the 32-bit count field.
constexpr qsizetype MaxTextLength = (0xFFFFFFFFu - 4) / 2;

}  // namespace

// The order of these calls is the stored layout, so moving a line changes how existing records are
// read.
void TTextInfo::Fields(TFieldIo& io)
{
    tiFormat.Fields(io);
    io.U32(tiBackground);
    io.Flag(tiFill);
    io.I16(tiFrame);
    io.U32(tiFrameColor);
    io.U8(tiAlignment);
}

TTextObject::TTextObject(TEditorInfo& info, const TObjectInfo& record, const TTextInfo& props, QString text)
    : TObjectItem(info, record), FProps(props), FContent(std::move(text))
{
    Info.oiStyle = okTextBox;
    FCanResize = true;
    // Must come before the size is worked out: the longest text allowed gives 4294967294 bytes,
    // which still fits 32 bits.
    FContent.truncate(MaxTextLength);
    Info.oiSize = HeadBytes + TextBytes();
    MakeFont();
}

// This constructor forces the box to float. CreateFrom uses the private one instead, which leaves
// the record's id, floating flag and layout alone.
TTextObject::TTextObject(TEditorInfo& info, uint8_t id, const TObjectInfo& record, const TTextInfo& props,
                         QString text)
    : TTextObject(info, record, props, std::move(text))
{
    Info.oiID = id;
    Info.oiFloated = true;
    Info.oiLayout = 0;
}

// The font is held by a unique_ptr and cannot be shared, so the copy makes its own from the copied
// attributes.
TTextObject::TTextObject(TEditorInfo& info, const TTextObject& source, uint8_t id)
    : TObjectItem(info, source, id), FProps(source.FProps), FContent(source.FContent)
{
    FCanResize = true;
    MakeFont();
}

TTextObject::~TTextObject() = default;

std::unique_ptr<TObjectItem> TTextObject::CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                     TByteReader& data)
{
    TTextInfo props;
    if (!ReadRecord(data, props))
        return nullptr;
    const uint32_t size = data.U32();
    // Checks the count against the data left before the bytes are taken, so a count that is too
    // large yields no object.
    if (!data.Require(size, u"text box text"))
        return nullptr;
    return std::unique_ptr<TObjectItem>(new TTextObject(info, record, props, WideBytesToStr(data.Bytes(size))));
}

std::unique_ptr<TObjectItem> TTextObject::InitFrom(TEditorInfo& info, uint8_t id) const
{
    return std::unique_ptr<TObjectItem>(new TTextObject(info, *this, id));
}

void TTextObject::MakeFont()
{
    FFont = std::make_unique<TFontItem>(FProps.tiFormat);
    FFont->SetEditorInfo(EditorInfo(), EditorInfo().eiFonts->OnCreateFont);
}

void TTextObject::SetAttributes(const TTextInfo& value)
{
    FProps = value;
    FFont->ResetFont(FProps.tiFormat);
}

void TTextObject::ResetSize(int width, int height)
{
    SetSize(uint16_t(width), uint16_t(height));
}

// Two bytes for each UTF-16 unit and four closing zero bytes: "abc" takes 10.
uint32_t TTextObject::TextBytes() const
{
    return FContent.isEmpty() ? 0 : uint32_t(2 * FContent.size() + 4);
}

void TTextObject::DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint)
{
    TObjectItem::DrawObject(canvas, x, y, isPrint);
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    const float s = EditorInfo().eiScale;
    const TRect r = GetObjectRect();
    // Right and Bottom belong to the box, hence the + 1: from Left 10 to Right 19 is 10 pixels
    // wide, then scaled.
    const QRectF area(r.Left * s, r.Top * s, (r.Right - r.Left + 1) * s, (r.Bottom - r.Top + 1) * s);
    painter->save();
    painter->setClipRect(area, Qt::IntersectClip);
    if (FProps.tiFill)
        canvas.FillRect(area, FProps.tiBackground, 100);
    if (FProps.tiFrame > 0)
        DrawBoxFrame(canvas, r, FProps.tiFrame, FProps.tiFrameColor, s);
    // Unlike area, this rectangle is not multiplied by the scale. It is drawn last, over the fill
    // and the frame.
    const QRectF textArea(r.Left + TextInsetX, r.Top + TextInsetY, r.Right - r.Left - 2 * TextInsetX,
                          r.Bottom - r.Top - 2 * TextInsetY);
    FFont->DrawText(canvas, textArea, FContent, FProps.tiAlignment);
    painter->restore();
}

uint32_t TTextObject::GetDataSize() const
{
    return 200 + HeadBytes + TextBytes();
}

void TTextObject::WriteTo(TByteWriter& out)
{
    const uint32_t size = TextBytes();
    // The size is worked out afresh because SetText changes the text without updating Info.oiSize.
    WriteRecord(out, HeadBytes + size);
    kv::WriteRecord(out, FProps);
    out.U32(size);
    if (size == 0)
        return;
    for (QChar c : FContent)
        out.U16(c.unicode());
    out.U16(0);
    out.U16(0);
}

}  // namespace kv
