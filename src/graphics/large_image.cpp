/*
 * Holds an image as a list of owned items, hands them out by index and empties the list together
 * with the recorded source size.
 */
#include "graphics/large_image.h"

#include "graphics/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

std::unique_ptr<TLargeImageItem> TLargeImageItem::CreateFromDib(const TDibObject&, QRect) { return nullptr; }
std::unique_ptr<TLargeImageItem> TLargeImageItem::CreateFromBitmap(const QImage&, QRect) { return nullptr; }
qint64 TLargeImageItem::DataSize(int) const { return 0; }
qint64 TLargeImageItem::SaveToStream(TByteWriter&, int) const { return 0; }
bool TLargeImageItem::LoadFromStream(TByteReader&) { return false; }

TLargeImage::TLargeImage(int32_t maxDimension) : FMaxDimension(maxDimension) {}
TLargeImage::~TLargeImage() = default;
const TLargeImageItem* TLargeImage::Item(int index) const
{
    // Any index outside the list, negative ones included, gives null, so callers must test the
    // result. The pointer is borrowed: the list keeps ownership, and Clear or the destructor ends
    // its life.
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}
void TLargeImage::SplitFromDib(const TDibObject&) {}
void TLargeImage::SplitFromBitmap(const QImage&) {}
void TLargeImage::AddBitmap(const QImage&, const QRect&) {}
bool TLargeImage::AddBitmapFromFile(const QString&, bool) { return false; }
void TLargeImage::LoadBitmapFromSequence(const QStringList&, bool) {}
void TLargeImage::UpdateItemPositions(bool) {}
// A default QSize is -1 by -1, which Qt calls invalid, so a cleared image differs from one whose
// source measured 0 by 0.
void TLargeImage::Clear() { List.clear(); FSourceDimension = QSize(); }
qint64 TLargeImage::GetImageSize(int) const { return 0; }
qint64 TLargeImage::SaveToBuffer(QByteArray&, int) const { return 0; }
qint64 TLargeImage::SaveToStream(TByteWriter&, int) const { return 0; }
bool TLargeImage::LoadFromStream(TByteReader&) { return false; }
void TLargeImage::Layout(bool, bool) {}

}  // namespace kv
