/*
 * Gathers finished resource blobs in memory, then lays them out as one pack: the header fields, a
 * table of offsets, sizes and styles, and the blobs in the order they were added. The add calls
 * encode their resource at once, so its length is known before the header is written.
 */
#include "resource_pack/resource_pack_writer.h"

#include "graphics/image/dib_object.h"
#include "graphics/image/resource_pack.h"
#include "platform/byte_writer.h"
#include "platform/code_page.h"
#include "platform/commit_file.h"

#include <QSaveFile>

namespace kv {

namespace {

constexpr uint8_t ImageStyle = 0;
constexpr uint8_t DataStyle = 2;
constexpr qint64 NameLength = 40;
constexpr qint64 EntrySize = 9;

}  // namespace

int TResourcePackWriter::AddImage(const TDibObject& dib, int quality, const QMargins& insets)
{
    QByteArray bytes;
    dib.SaveDexToBuffer(bytes, quality);
    TByteWriter out(bytes);
    out.U8(0);  // the unused byte ahead of the insets
    for (int32_t v : {insets.left(), insets.top(), insets.right(), insets.bottom()})
        out.I32(v);
    FResources.push_back({ImageStyle, bytes});
    return Count();
}

int TResourcePackWriter::AddData(const QString& name, const QByteArray& data)
{
    QByteArray bytes = StringToNarrow(QStringView(name).left(NameLength));
    // The name is padded with zeros up to the fixed block size, so the data behind a short name
    // starts at the same place as behind a long one.
    bytes.append(QByteArray(TYolResourceFile::NameBlockSize - bytes.size(), '\0'));
    FResources.push_back({DataStyle, bytes + data});
    return Count();
}

QByteArray TResourcePackWriter::Bytes() const
{
    Q_ASSERT(Count() <= TYolResourceFile::MaxResources);
    qint64 size = TYolResourceFile::HeaderSize;
    for (const TResource& r : FResources)
        size += r.Bytes.size();
    QByteArray pack;
    TByteWriter out(pack);
    out.U32(TYolResourceFile::NewPackId);
    out.U16(uint16_t(TYolResourceFile::HeaderSize));
    out.U32(uint32_t(size));
    out.U16(uint16_t(Count()));
    // Offsets count from the start of the pack: blobs of 100 and 50 bytes stand at HeaderSize and
    // HeaderSize + 100.
    qint64 at = TYolResourceFile::HeaderSize;
    for (const TResource& r : FResources) {
        out.U32(uint32_t(at));
        out.U32(uint32_t(r.Bytes.size()));
        out.U8(r.Style);
        at += r.Bytes.size();
    }
    // An entry takes 4 + 4 + 1 = 9 bytes. Zeros stand in for the unused ones, so that the first
    // blob lands on its stated offset: 5 resources leave 995 * 9 = 8955 bytes.
    out.Zeros(EntrySize * (TYolResourceFile::MaxResources - Count()));
    for (const TResource& r : FResources)
        out.Bytes(r.Bytes);
    return pack;
}

bool TResourcePackWriter::SaveToFile(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(Bytes());
    return CommitFile(file);
}

}  // namespace kv
