/*
 * Owns at most one picture, which loading, assigning or building from files replaces. Loaders
 * usually drop the old picture, fill a fresh one from Renew and pass the result to Loaded, which
 * discards a failed picture and calls Changed. Changed takes the frame count from the picture and
 * then tells the listener. Clear and Renew tell nobody, so their callers have to finish with one
 * of those two.
 */
#include "scene/images/dex_bitmap.h"

#include "database/table/odf_file.h"
#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/resource_pack.h"
#include "platform/rounding.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace kv {

TDEXBitmap::TDEXBitmap() = default;
TDEXBitmap::~TDEXBitmap() = default;

void TDEXBitmap::SetDEX(std::unique_ptr<TDibObject> dib)
{
    FDib = std::move(dib);
    Changed();
}

bool TDEXBitmap::HasFrameList() const
{
    return FDib && FDib->Frames();
}

int32_t TDEXBitmap::FrameCount() const
{
    return FDib ? FDib->FrameCount() : 0;
}

// Ignored when the picture has its own frame list. A count set here is overwritten by the next
// Changed.
void TDEXBitmap::SetFrameCount(int32_t count)
{
    if (!HasFrameList())
        FFrameCount = count;
}

int32_t TDEXBitmap::Width() const
{
    // Picture pixels divided by the scale, halves to even: 101 pixels at scale 2 give 50.
    // GetAlphaValue goes the other way and multiplies; the frame sizes are not scaled.
    return FDib ? RoundHalfEven(FDib->Width() / double(FScale)) : 0;
}

int32_t TDEXBitmap::Height() const
{
    return FDib ? RoundHalfEven(FDib->Height() / double(FScale)) : 0;
}

int32_t TDEXBitmap::FrameWidth() const
{
    return FDib ? FDib->FrameWidth() : 0;
}

int32_t TDEXBitmap::FrameHeight() const
{
    return FDib ? FDib->FrameHeight() : 0;
}

const TDexFrameItem* TDEXBitmap::GetFrameItem(int index) const
{
    return FDib ? FDib->GetFrameInfo(index) : nullptr;
}

uint8_t TDEXBitmap::GetAlphaValue(float x, float y) const
{
    return FDib ? FDib->AlphaAt(RoundHalfEven(x * double(FScale)), RoundHalfEven(y * double(FScale))) : 0;
}

void TDEXBitmap::Changed()
{
    // Set before the call, so the listener already finds the new count.
    FFrameCount = FrameCount();
    if (OnChanged)
        OnChanged();
}

void TDEXBitmap::Clear()
{
    FDib.reset();
}

// The old picture is destroyed here, so pointers to it must not be used afterwards.
TDibObject& TDEXBitmap::Renew()
{
    FDib = std::make_unique<TDibObject>(false);
    return *FDib;
}

bool TDEXBitmap::Loaded(bool ok)
{
    if (!ok)
        FDib.reset();
    Changed();
    return ok;
}

bool TDEXBitmap::LoadFromStream(QIODevice& device)
{
    return Loaded(Renew().LoadFromStream(device));
}

bool TDEXBitmap::SaveToStream(QIODevice& device) const
{
    return FDib && FDib->SaveDibExToStream(device, 100) > 0;
}

bool TDEXBitmap::LoadFromFile(const QString& fileName)
{
    Clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Loaded(false);
    return LoadFromStream(file);
}

bool TDEXBitmap::SaveToFile(const QString& fileName) const
{
    const QFileInfo file(fileName);
    return FDib && FDib->SaveToDexFile(file.path(), file.fileName(), 100);
}

bool TDEXBitmap::LoadFromAnyFile(const QString& fileName)
{
    const QFileInfo file(fileName);
    return Loaded(Renew().LoadFromFile(file.path(), file.fileName()));
}

bool TDEXBitmap::LoadFromLib(const QString& packFileName, int id)
{
    Clear();
    // The pack lives only for this call; the picture taken from it belongs to FDib.
    const TYolResourceFile pack(packFileName);
    return LoadFromResource(&pack, id);
}

bool TDEXBitmap::LoadFromResource(const TYolResourceFile* pack, int id)
{
    FDib = pack ? pack->GetDibObject(id) : nullptr;
    return Loaded(FDib != nullptr);
}

bool TDEXBitmap::LoadFromMemo(TODFFile* table, uint32_t recNo, QStringView fieldName)
{
    Clear();
    if (!table)
        return false;
    // The memo is read from the current record, so the move comes first; the table is not moved
    // back afterwards.
    table->Go(recNo);
    const QByteArray bytes = table->ReadFromMemo(fieldName);
    if (bytes.isEmpty())
        return Loaded(false);
    const char* data = bytes.constData();
    qint64 size = bytes.size();
    return Loaded(Renew().LoadFromBuffer(data, size));
}

void TDEXBitmap::MakeFromFiles(const QStringList& files)
{
    TDibObject& strip = Renew();
    strip.MakeFramesFromFiles(files);
    Loaded(!strip.IsEmpty());
}

void TDEXBitmap::AssignDib(const TDibObject* dib)
{
    Clear();
    if (dib && !dib->IsEmpty())
        Renew().CopyFrom(dib);
    Changed();
}

void TDEXBitmap::Assign(const TDEXBitmap& source)
{
    // AssignDib drops the current picture before copying, so assigning an object to itself would
    // read a destroyed picture.
    if (&source != this)
        AssignDib(source.DEX());
}

void TDEXBitmap::Add(const TDibObject* dib)
{
    if (!dib || dib->IsEmpty())
        return;
    if (!FDib || FDib->IsEmpty()) {
        AssignDib(dib);
        return;
    }
    // The old width is kept before resizing, as it is where the new picture starts: 32 pixels
    // added to 64 are drawn at 64 in a width of 96. The height stays, so a taller picture is cut
    // off below.
    const int32_t left = FDib->Width();
    FDib->ResizeTo(left + dib->Width(), FDib->Height());
    FDib->Paint([&](QPainter& painter) { painter.drawImage(left, 0, dib->Image()); });
    FDib->CreateAlphaBuffer();
    Changed();
}

void TDEXBitmap::Reduce(int32_t width)
{
    // A width equal to the picture's passes this test and leaves a width of 0.
    if (!FDib || FDib->Width() < width)
        return;
    FDib->ResizeTo(FDib->Width() - width, FDib->Height());
    Changed();
}

}  // namespace kv
