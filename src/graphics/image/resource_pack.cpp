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

// ReadHeader fills this whole array and lookups are bounded by MaxResources, so the two sizes must
// stay equal.
static_assert(std::tuple_size_v<decltype(TResourceFileHeader::Resources)> == TYolResourceFile::MaxResources);

// Reads the header from the start of the device; the reason when the pack
// signature is wrong, the device is no longer than the header, or the stored
// file size is not the real one, else empty.
QString ReadHeader(QIODevice& device, TResourceFileHeader& header)
{
    if (!device.seek(0))
        return QStringLiteral("the pack cannot be read from its start");
    TByteReader in(device);
    if (in.Size() <= TYolResourceFile::HeaderSize)
        return QStringLiteral("%1 bytes are no longer than the %2-byte pack header")
            .arg(in.Size())
            .arg(TYolResourceFile::HeaderSize);
    header.ID = in.U32();
    if (header.ID != TYolResourceFile::OldPackId && header.ID != TYolResourceFile::NewPackId)
        return TByteReader::ErrorAt(0, QStringLiteral("signature 0x%1 is no pack's").arg(header.ID, 0, 16));
    header.StructSize = in.U16();
    header.FileSize = in.U32();
    header.ResourceCount = in.U16();
    for (TResourceInfo& info : header.Resources) {
        info.Position = in.U32();
        info.Size = in.U32();
        info.Style = in.U8();
    }
    if (!in.Ok())
        return in.Error();
    if (qint64(header.FileSize) != in.Size())
        return TByteReader::ErrorAt(
            6, QStringLiteral("file size %1, but the pack holds %2 bytes").arg(header.FileSize).arg(in.Size()));
    return {};
}

}  // namespace

TYolResourceFile::TYolResourceFile(const QString& fileName) : TYolResourceFile(std::make_unique<QFile>(fileName))
{
}

TYolResourceFile::TYolResourceFile(std::unique_ptr<QIODevice> device)
{
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        FLastError = QStringLiteral("cannot open the pack: %1").arg(device->errorString());
        return;
    }
    TResourceFileHeader header;
    FLastError = ReadHeader(*device, header);
    if (!FLastError.isEmpty())
        return;
    FOldVersion = header.ID == OldPackId;
    FHeader = header;
    // Set last, because a non-null FFile is what IsValid() goes by; the earlier returns leave it
    // null, and the device is destroyed with the parameter.
    FFile = std::move(device);
}

TYolResourceFile::~TYolResourceFile() = default;

TResourceInfo TYolResourceFile::GetResources(int index) const
{
    // The count is a 16-bit number taken from the pack and may exceed the 1000 entries of the
    // table, so the smaller of the two bounds the index. Unlike Entry, this records no error and
    // does not check the resource's range.
    if (!IsValid() || index < 1 || index > std::min<int>(Count(), MaxResources))
        return {};
    return FHeader.Resources[size_t(index - 1)];
}

const TResourceInfo* TYolResourceFile::Entry(int id) const
{
    if (!IsValid())
        return nullptr;  // the reason the pack is not valid stays
    if (id < 1 || id > std::min<int>(Count(), MaxResources)) {
        Refuse(id, QStringLiteral("no such resource in a pack of %1").arg(Count()));
        return nullptr;
    }
    const TResourceInfo& info = FHeader.Resources[size_t(id - 1)];
    if (uint64_t(info.Position) + info.Size > uint64_t(FHeader.FileSize)) {
        Refuse(id,
               QStringLiteral("%1 bytes at %2 run past the end of the pack").arg(info.Size).arg(info.Position));
        return nullptr;
    }
    return &info;
}

void TYolResourceFile::Refuse(int id, const QString& reason) const
{
    FLastError = QStringLiteral("resource %1: %2").arg(id).arg(reason);
}

bool TYolResourceFile::SeekTo(int id, qint64 position) const
{
    if (FFile->seek(position))
        return true;
    Refuse(id, QStringLiteral("cannot seek to byte %1").arg(position));
    return false;
}

QByteArray TYolResourceFile::GetResourceData(int id, QString& name) const
{
    const TResourceInfo* info = Entry(id);
    if (!info)
        return {};
    // At least one byte must follow the name: a size of 41 is refused, 42 gives one byte of data.
    if (info->Size <= NameBlockSize) {
        Refuse(id, QStringLiteral("%1 bytes hold a name and no data").arg(info->Size));
        return {};
    }
    if (!SeekTo(id, info->Position))
        return {};
    TByteReader in(*FFile, info->Size);
    const QByteArray nameBlock = in.Bytes(NameBlockSize);
    QByteArray data = in.Bytes(info->Size - NameBlockSize);
    if (!in.Ok()) {
        Refuse(id, in.Error());
        return {};
    }
    // Assigned only after both reads succeeded, so a refused request leaves the caller's string as
    // it was.
    name = ArrayToStr(QByteArrayView(nameBlock).first(NameLength));
    return data;
}

QIODevice* TYolResourceFile::GetResourceDataStream(int id) const
{
    const TResourceInfo* info = Entry(id);
    if (!info)
        return nullptr;
    // A size of exactly 41 passes here, unlike in GetResourceData. The returned device does not
    // stop at the resource's end, so a caller has to take the length from the table entry, less
    // NameBlockSize.
    if (info->Size < NameBlockSize) {
        Refuse(id, QStringLiteral("%1 bytes are shorter than a name").arg(info->Size));
        return nullptr;
    }
    return SeekTo(id, qint64(info->Position) + NameBlockSize) ? FFile.get() : nullptr;
}

std::unique_ptr<TDibObject> TYolResourceFile::GetDibObject(int id) const
{
    const TResourceInfo* info = Entry(id);
    if (!info)
        return nullptr;
    if (info->Style > 1) {
        Refuse(id, QStringLiteral("a data block, no image"));
        return nullptr;
    }
    if (!SeekTo(id, info->Position))
        return nullptr;
    auto dib = std::make_unique<TDibObject>(false);
    TByteReader in(*FFile, info->Size);
    if (!dib->LoadFromReader(in)) {
        Refuse(id, dib->LastError());
        return nullptr;
    }
    if (!FOldVersion) {
        // The insets follow the image; whether the table's size counts them
        // differs between packs, so they are bounded by the file alone.
        TByteReader tail(*FFile);
        // This reader goes on from where the image reader left the device, so nothing may seek
        // between the two.
        tail.Skip(CapInsetsSkip);
        const int32_t left = tail.I32(), top = tail.I32(), right = tail.I32(), bottom = tail.I32();
        if (!tail.Ok()) {
            Refuse(id, QStringLiteral("cap insets after the image: %1").arg(tail.Error()));
            return nullptr;
        }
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
    // Asks for more than the constructor does: the stored head size must also equal HeaderSize.
    return ReadHeader(file, header).isEmpty() && header.StructSize == HeaderSize;
}

}  // namespace kv
