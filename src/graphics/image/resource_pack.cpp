#include "graphics/image/resource_pack.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"

#include <QFile>

#include <algorithm>

namespace kv {

namespace {

constexpr qint64 NameLength = 40;    // characters of the name block that count
constexpr qint64 CapInsetsSkip = 1;  // an unused byte between an image and its insets

static_assert(std::tuple_size_v<decltype(TResourceFileHeader::Resources)> == TYolResourceFile::MaxResources);

// Reads the header from the start of the device: false when the pack
// signature is wrong, the device is no longer than the header, or the stored
// file size is not the real one.
bool ReadHeader(QIODevice& device, TResourceFileHeader& header)
{
    if (!device.seek(0))
        return false;
    TByteReader in(device);
    if (in.Size() <= TYolResourceFile::HeaderSize)
        return false;
    header.ID = in.U32();
    if (header.ID != TYolResourceFile::OldPackId && header.ID != TYolResourceFile::NewPackId)
        return false;
    header.StructSize = in.U16();
    header.FileSize = in.U32();
    header.ResourceCount = in.U16();
    for (TResourceInfo& info : header.Resources) {
        info.Position = in.U32();
        info.Size = in.U32();
        info.Style = in.U8();
    }
    return in.Ok() && qint64(header.FileSize) == in.Size();
}

}  // namespace

TYolResourceFile::TYolResourceFile(const QString& fileName) : TYolResourceFile(std::make_unique<QFile>(fileName))
{
}

TYolResourceFile::TYolResourceFile(std::unique_ptr<QIODevice> device)
{
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return;
    TResourceFileHeader header;
    if (!ReadHeader(*device, header))
        return;
    FOldVersion = header.ID == OldPackId;
    FHeader = header;
    FFile = std::move(device);
}

TYolResourceFile::~TYolResourceFile() = default;

TResourceInfo TYolResourceFile::GetResources(int index) const
{
    if (!IsValid() || index < 1 || index > std::min<int>(Count(), MaxResources))
        return {};
    return FHeader.Resources[size_t(index - 1)];
}

const TResourceInfo* TYolResourceFile::Entry(int id) const
{
    if (!IsValid() || id < 1 || id > std::min<int>(Count(), MaxResources))
        return nullptr;
    const TResourceInfo& info = FHeader.Resources[size_t(id - 1)];
    if (uint64_t(info.Position) + info.Size > uint64_t(FHeader.FileSize))
        return nullptr;
    return &info;
}

QByteArray TYolResourceFile::GetResourceData(int id, QString& name) const
{
    const TResourceInfo* info = Entry(id);
    if (!info || info->Size <= NameBlockSize || !FFile->seek(info->Position))
        return {};
    TByteReader in(*FFile, info->Size);
    const QByteArray nameBlock = in.Bytes(NameBlockSize);
    QByteArray data = in.Bytes(info->Size - NameBlockSize);
    if (!in.Ok())
        return {};
    name = ArrayToStr(QByteArrayView(nameBlock).first(NameLength));
    return data;
}

QIODevice* TYolResourceFile::GetResourceDataStream(int id) const
{
    const TResourceInfo* info = Entry(id);
    if (!info || info->Size < NameBlockSize || !FFile->seek(qint64(info->Position) + NameBlockSize))
        return nullptr;
    return FFile.get();
}

std::unique_ptr<TDibObject> TYolResourceFile::GetDibObject(int id) const
{
    const TResourceInfo* info = Entry(id);
    if (!info || info->Style > 1 || !FFile->seek(info->Position))
        return nullptr;
    auto dib = std::make_unique<TDibObject>(false);
    TByteReader in(*FFile, info->Size);
    if (!dib->LoadFromReader(in))
        return nullptr;
    if (!FOldVersion) {
        // The insets follow the image; whether the table's size counts them
        // differs between packs, so they are bounded by the file alone.
        TByteReader tail(*FFile);
        tail.Skip(CapInsetsSkip);
        const int32_t left = tail.I32(), top = tail.I32(), right = tail.I32(), bottom = tail.I32();
        if (!tail.Ok())
            return nullptr;
        dib->SetCapInsets(QMargins(left, top, right, bottom));
    }
    return dib;
}

QImage TYolResourceFile::GetBitmap(int id) const
{
    const std::unique_ptr<TDibObject> dib = GetDibObject(id);
    return dib ? dib->Image() : QImage();
}

bool TYolResourceFile::IsValidResourceFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TResourceFileHeader header;
    return ReadHeader(file, header) && header.StructSize == HeaderSize;
}

}  // namespace kv
