/*
 * Draws a loudspeaker, switches it between open and closed on clicks, and reads and writes the
 * object with its bytes. The bytes of a linked object come from the document through ObjectGetData
 * and are left out on writing; otherwise they travel behind the record. OnClick sets IsOpen, which
 * DrawObject hands to the speaker picture and which lets Action count ticks towards the next
 * redraw.
 */
#include "documents/objects/sound_object.h"

#include "documents/model/editor_info.h"
#include "documents/objects/fe_public_resources.h"
#include "graphics/draw/dib_context.h"
#include "graphics/draw/display_settings.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

namespace {

uint16_t SpeakerSize()
{
    return IsTouchDevice() ? 36 : 28;
}

constexpr int TicksPerRedraw = 3;

}  // namespace

TSoundObject::TSoundObject(TEditorInfo& info, const TObjectInfo& record, QByteArray data)
    : TObjectItem(info, record), FData(std::move(data))
{
    Info.oiStyle = okSound;
    Info.oiSize = uint32_t(FData.size());
    SetSize(SpeakerSize(), SpeakerSize());
}

// CreateFrom passes no bytes for a linked record, so they are fetched here; the delegated
// constructor then takes oiSize from whichever bytes arrived.
TSoundObject::TSoundObject(TEditorInfo& info, uint8_t id, const TObjectInfo& record, QByteArray data)
    : TSoundObject(info, record, record.oiLink ? info.ObjectGetData(record) : std::move(data))
{
    Info.oiID = id;
}

TSoundObject::TSoundObject(TEditorInfo& info, const TSoundObject& source, uint8_t id)
    : TObjectItem(info, source, id), FData(source.FData)
{
}

std::unique_ptr<TObjectItem> TSoundObject::CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                      TByteReader& data)
{
    return std::make_unique<TSoundObject>(info, record.oiID, record,
                                          record.oiLink ? QByteArray() : data.Bytes(data.Remaining()));
}

std::unique_ptr<TObjectItem> TSoundObject::InitFrom(TEditorInfo& info, uint8_t id) const
{
    return std::unique_ptr<TObjectItem>(new TSoundObject(info, *this, id));
}

void TSoundObject::DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint)
{
    TObjectItem::DrawObject(canvas, x, y, isPrint);
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    const float s = EditorInfo().eiScale;
    // Unless the object floats, the picture starts above y: with y 100 and a data height of 28,
    // top is 76.
    const int top = Info.oiFloated ? y : y - GetDataHeight() + 4;
    FEPublicResources().dexSpeaker.DrawInRect(
        *painter, QRectF(x * s, top * s, Info.oiWidth * s, Info.oiHeight * s), 100, IsOpen ? 1 : 0, 1, 1);
}

uint32_t TSoundObject::GetDataSize() const
{
    return 200 + (Info.oiLink ? 0 : uint32_t(FData.size()));
}

void TSoundObject::WriteTo(TByteWriter& out)
{
    // The record gets the byte count even when the object is linked and the bytes themselves stay
    // out.
    WriteRecord(out, uint32_t(FData.size()));
    if (!Info.oiLink)
        out.Bytes(FData);
}

void TSoundObject::Action(TDGDibContext& canvas)
{
    if (!IsOpen)
        return;
    if (++CurrentTime < TicksPerRedraw)
        return;
    CurrentTime = 0;
    DrawObject(canvas, TheX, TheY, false);
}

void TSoundObject::OnClick(int x, int y)
{
    if (!EnableActive)
        return;
    IsOpen = !IsOpen;
    CurrentTime = 0;
    // Overrides the toggle when there are bytes, so a second click does not close the speaker.
    // Without bytes, clicks alternate between open and closed, and both kinds reach the base class
    // below.
    if (!FData.isEmpty())
        IsOpen = true;
    Info.oiAction = IsOpen ? 1 : 0;
    if (FData.isEmpty())
        TObjectItem::OnClick(x, y);
}

void TSoundObject::Reset()
{
    IsOpen = false;
    Info.oiAction = 0;
}

}  // namespace kv
