/*
 * Holds a picture's state: an optional frame list beside an image, an alpha buffer and a large
 * image. Size queries ask the frame list first and fall back to the stored width and height, and
 * Clear drops all of these together. Loading calls return false and saving calls 0 or false, so
 * callers must check results before counting on a picture.
 */
#include "graphics/dib_object.h"

#include "graphics/dex_frame_list.h"
#include "graphics/large_image.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

TDibObject::TDibObject(bool useAlphaBuffer) : FAlphaBufferNeeded(useAlphaBuffer) {}
TDibObject::~TDibObject() = default;

// The result is never null and says nothing about the file, whose name is not used; only the alpha
// setting is carried over.
std::unique_ptr<TDibObject> TDibObject::CreateFromFile(const QString&, bool useAlphaBuffer)
{
    return std::make_unique<TDibObject>(useAlphaBuffer);
}

// A picture without a frame list counts 0 frames, not 1, though its width and height may still be
// set.
int TDibObject::FrameCount() const { return FFrames ? FFrames->Count() : 0; }
int32_t TDibObject::FrameWidth() const { return FFrames ? FFrames->Width() : FWidth; }
int32_t TDibObject::FrameHeight() const { return FFrames ? FFrames->Height() : FHeight; }

// FAlphaBufferNeeded is left alone, so the choice made at construction outlasts a clear.
void TDibObject::Clear()
{
    FFrames.reset();
    FImage = QImage();
    FAlphaBuffer.clear();
    FLargeImage.reset();
    FUsingLargeImage = false;
    FWidth = FHeight = 0;
}

void TDibObject::SetSize(int32_t, int32_t) {}
void TDibObject::AssignBitmap(const QImage&) {}
bool TDibObject::AssignDib(const char*, qint64) { return false; }
void TDibObject::CopyFrom(const TDibObject*) {}
void TDibObject::CreateAlphaBuffer() {}
void TDibObject::AssignFrameInfo(const TDexFrameList*) {}
bool TDibObject::LoadFromReader(TByteReader&) { return false; }
bool TDibObject::LoadFromStream(QIODevice&) { return false; }
bool TDibObject::LoadFromBuffer(const char*&, qint64&) { return false; }
bool TDibObject::LoadFromDEXFile(const QString&) { return false; }
bool TDibObject::LoadFromFile(const QString&) { return false; }
qint64 TDibObject::SaveDibEx(TByteWriter&, int) const { return 0; }
qint64 TDibObject::SaveDibExToStream(QIODevice&, int) const { return 0; }
bool TDibObject::SaveToDexFile(const QString&, int) const { return false; }
qint64 TDibObject::SaveDexToBuffer(QByteArray&, int) const { return 0; }
qint64 TDibObject::GetDEXSize(int) const { return 0; }
void TDibObject::ScaleTo(int32_t, int32_t) {}
void TDibObject::Rescale(float) {}
std::unique_ptr<TDibObject> TDibObject::CreateScale(int32_t, int32_t) const { return nullptr; }
void TDibObject::ResizeTo(int32_t, int32_t) {}
// Null without a frame list; otherwise the list itself decides what an index out of range gives.
const TDexFrameItem* TDibObject::GetFrameInfo(int index) const { return FFrames ? FFrames->GetFrameItem(index) : nullptr; }
bool TDibObject::PosInFrame(QPoint, int, int, bool, int, int, QPoint&) const { return false; }
uint8_t TDibObject::AlphaAt(int, int) const { return 0; }
void TDibObject::RequireForLargeImage(int32_t) {}
void TDibObject::AddBitmapForLargeImage(const QImage&, const QRect&) {}
void TDibObject::ClearSubLargeImage() {}

}  // namespace kv
