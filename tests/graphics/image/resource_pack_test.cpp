/*
 * Builds resource packs in memory and reads them back through TYolResourceFile. A pack is a
 * 9012-byte header, made of 12 bytes of fields and a table of 1000 nine-byte entries, followed by
 * the resources, which are numbered from 1. TPack lays this out and can falsify single fields;
 * Sample() supplies an image with cap insets, two data blocks and a block that is no image. The
 * tests check what a request answers and also the text in LastError().
 */
#include "graphics/image/resource_pack.h"

#include "graphics/image/dex_samples.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Dex;
using test::Gradient;

QByteArray DataResource(const QByteArray& name, const QByteArray& data)
{
    // The name takes a block of fixed length, filled up with zeros or cut off, so the data starts
    // at the same offset whatever the name's length.
    QByteArray block(TYolResourceFile::NameBlockSize, '\0');
    block.replace(0, std::min<qsizetype>(name.size(), block.size()), name.left(block.size()));
    return block + data;
}

QByteArray Insets(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // The writer appends behind this byte, which makes 17 bytes in all. In a new pack they follow
    // the DEX image directly.
    QByteArray out(1, '\0');  // the unused byte ahead of them
    TByteWriter w(out);
    for (int32_t v : {left, top, right, bottom})
        w.I32(v);
    return out;
}

// A pack laid out as the packs are: the header, then the resources in order.
struct TPack {
    struct Resource {
        uint8_t style;
        QByteArray bytes;
        // Changes just the size written in the table. Positions still advance by the real byte
        // count, so the entries after a falsified one stay readable.
        qint64 size = -1;  // -1: the size of the bytes
    };
    uint32_t id = TYolResourceFile::NewPackId;
    uint16_t structSize = 9012;
    qint64 fileSizeDelta = 0;
    qint64 count = -1;  // -1: the number of resources
    std::vector<Resource> resources;

    QByteArray Bytes() const
    {
        qint64 body = 0;
        for (const Resource& r : resources)
            body += r.bytes.size();
        QByteArray out;
        TByteWriter w(out);
        w.U32(id);
        w.U16(structSize);
        // The stored size covers header and body. The delta makes it disagree with the real
        // length, which opening the pack must notice.
        w.U32(uint32_t(9012 + body + fileSizeDelta));
        w.U16(uint16_t(count < 0 ? resources.size() : size_t(count)));
        qint64 at = 9012;
        for (const Resource& r : resources) {
            w.U32(uint32_t(at));
            w.U32(uint32_t(r.size < 0 ? r.bytes.size() : r.size));
            w.U8(r.style);
            at += r.bytes.size();
        }
        // Pads the table to 1000 entries, so that the first resource starts at 9012 as the
        // positions above assume. More than 1000 resources cannot be laid out this way.
        w.Zeros(9 * qint64(1000 - resources.size()));
        for (const Resource& r : resources)
            w.Bytes(r.bytes);
        return out;
    }
};

std::unique_ptr<TYolResourceFile> Open(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    // The data has to be set before the buffer is opened: QBuffer ignores setData on an open
    // device. The pack then takes over the buffer.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return std::make_unique<TYolResourceFile>(std::move(buffer));
}

TPack Sample()
{
    TPack pack;
    // Styles 0 and 1 are read as images and style 2 as a named data block. The 30 x's are asked
    // for as an image and fail at their magic number.
    pack.resources = {
        {0, Dex(Gradient(3, 2)) + Insets(1, 2, 3, 4)},
        {2, DataResource("layout.kb", "rows=4")},
        {2, DataResource("empty", {})},
        {1, QByteArray(30, 'x')},
    };
    return pack;
}

TEST(ResourcePack, PackValidityFollowsItsHeader)
{
    TPack oldPack = Sample(), wrongId = Sample(), shorter = Sample(), longer = Sample(), otherStruct = Sample();
    oldPack.id = TYolResourceFile::OldPackId;
    wrongId.id = 0xADB7;
    shorter.fileSizeDelta = -1;
    longer.fileSizeDelta = 1;
    otherStruct.structSize = 9000;
    // With no resources the pack is exactly 9012 bytes long. That is still refused, since a valid
    // pack must be longer than its header.
    TPack headerOnly;
    const qint64 size = Sample().Bytes().size();
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string error;  // empty: a valid pack
    };
    const Case cases[] = {
        {"new pack", Sample().Bytes(), ""},
        {"old pack", oldPack.Bytes(), ""},
        {"struct size not checked on opening", otherStruct.Bytes(), ""},
        {"wrong signature", wrongId.Bytes(), "byte 0: signature 0xadb7 is no pack's"},
        {"stored size smaller than the file", shorter.Bytes(),
         "byte 6: file size " + std::to_string(size - 1) + ", but the pack holds " + std::to_string(size) +
             " bytes"},
        {"stored size larger than the file", longer.Bytes(),
         "byte 6: file size " + std::to_string(size + 1) + ", but the pack holds " + std::to_string(size) +
             " bytes"},
        {"no longer than the header", headerOnly.Bytes(),
         "9012 bytes are no longer than the 9012-byte pack header"},
        {"header cut short", Sample().Bytes().left(5000),
         "5000 bytes are no longer than the 9012-byte pack header"},
        {"empty", {}, "0 bytes are no longer than the 9012-byte pack header"},
    };
    for (const Case& c : cases) {
        const auto pack = Open(c.bytes);
        const bool valid = c.error.empty();
        EXPECT_EQ(pack->IsValid(), valid) << c.name;
        EXPECT_EQ(pack->LastError().toStdString(), c.error) << c.name;
        EXPECT_EQ(pack->Count(), valid ? 4 : 0) << c.name;
        // A pack that failed to open answers requests with null or an empty entry. Those requests
        // must not overwrite LastError(), or the reason for the failure would be lost.
        if (!valid) {
            EXPECT_EQ(pack->GetDibObject(1), nullptr) << c.name;
            EXPECT_EQ(pack->GetResources(1).Size, 0u) << c.name;
            EXPECT_EQ(pack->LastError().toStdString(), c.error) << c.name << ": the pack's own reason stays";
        }
    }
    const TYolResourceFile missing(QStringLiteral("/nonexistent/GUI.rsf"));
    EXPECT_FALSE(missing.IsValid());
    EXPECT_TRUE(missing.LastError().startsWith(u"cannot open the pack")) << missing.LastError().toStdString();
}

TEST(ResourcePack, IsValidResourceFileAlsoChecksTheStructSize)
{
    QTemporaryDir dir;
    TPack otherStruct = Sample();
    otherStruct.structSize = 9000;
    // The last case is one byte longer than the header, so it passes the length check and is
    // refused for its contents.
    const std::pair<QByteArray, bool> cases[] = {
        {Sample().Bytes(), true}, {otherStruct.Bytes(), false}, {QByteArray(9013, 'z'), false}};
    for (const auto& [bytes, valid] : cases) {
        QFile file(dir.filePath("pack.rsf"));
        // The same file is written again in each pass, hence Truncate. It is closed before the
        // checks so that the bytes have reached the disk when the pack opens it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(TYolResourceFile::IsValidResourceFile(file.fileName()), valid);
        EXPECT_EQ(TYolResourceFile(file.fileName()).IsValid(), bytes.startsWith("\xB6\xAD"));
    }
    EXPECT_FALSE(TYolResourceFile::IsValidResourceFile(dir.filePath("missing.rsf")));
}

TEST(ResourcePack, ImagesCarryCapInsetsInNewPacksOnly)
{
    const auto pack = Open(Sample().Bytes());
    const auto dib = pack->GetDibObject(1);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(dib->Image(), Gradient(3, 2));
    EXPECT_EQ(dib->CapInsets(), QMargins(1, 2, 3, 4));
    EXPECT_FALSE(dib->AlphaBufferNeeded());

    TPack old = Sample();
    old.id = TYolResourceFile::OldPackId;
    // An old pack stores the DEX image alone; its insets read as zero and nothing is expected
    // after the picture.
    old.resources[0].bytes = Dex(Gradient(3, 2));
    // The pack is a temporary that is gone after this statement, so the picture must not depend on
    // it when it is read below.
    const auto oldDib = Open(old.Bytes())->GetDibObject(1);
    ASSERT_NE(oldDib, nullptr);
    EXPECT_EQ(oldDib->CapInsets(), QMargins());

    const QImage bitmap = pack->GetBitmap(1);
    EXPECT_EQ(bitmap, Gradient(3, 2));
}

TEST(ResourcePack, RequestsThatMatchNoImageAnswerNothing)
{
    TPack pack = Sample();
    // Resource 5 decodes as an image but then lacks the 17 inset bytes. A new pack treats that as
    // a failure of the whole resource, not as insets of zero.
    pack.resources.push_back({0, Dex(Gradient(2, 2))});  // no insets after it though the pack is new
    const auto file = Open(pack.Bytes());
    struct Case {
        int id;
        std::string error;
    };
    const Case cases[] = {
        {0, "resource 0: no such resource in a pack of 5"},
        {6, "resource 6: no such resource in a pack of 5"},
        {2, "resource 2: a data block, no image"},
        {4, "resource 4: byte 0: magic 0x78787878 is no DEX image's"},
        {5, "resource 5: cap insets after the image: byte 0: 1 bytes wanted, 0 left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(file->GetDibObject(c.id), nullptr) << c.id;
        EXPECT_EQ(file->LastError().toStdString(), c.error);
    }
    EXPECT_TRUE(file->GetBitmap(4).isNull());
    EXPECT_EQ(file->GetResources(0).Size, 0u);
    EXPECT_EQ(file->GetResources(2).Style, 2);
    EXPECT_EQ(file->GetResources(6).Position, 0u);
}

TEST(ResourcePack, EntriesOutsideTheFileAnswerNothing)
{
    TPack pack = Sample();
    pack.resources[1].size = 5000;  // runs past the end
    // One more than the table can hold. The pack still opens, so the number has to be checked at
    // each request: 1001 lies within the stored count but has no entry.
    pack.count = 1001;
    const auto file = Open(pack.Bytes());
    ASSERT_TRUE(file->IsValid());
    QString name = "kept";
    EXPECT_TRUE(file->GetResourceData(2, name).isEmpty());
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(file->LastError().startsWith(u"resource 2: 5000 bytes at ")) << file->LastError().toStdString();
    EXPECT_TRUE(file->LastError().endsWith(u" run past the end of the pack"));
    // The stream refuses the same entry, so a caller has to test it for null before reading.
    EXPECT_EQ(file->GetResourceDataStream(2), nullptr);
    EXPECT_TRUE(file->GetResourceData(1001, name).isEmpty()) << "numbers above 1000";
    EXPECT_EQ(file->GetResources(1001).Size, 0u);
    EXPECT_NE(file->GetDibObject(1), nullptr) << "the other entries still read";
}

TEST(ResourcePack, DataResourcesAreNamedBlocks)
{
    TPack pack = Sample();
    // Forty-five letters fill the whole 41-byte block and leave no zero at its end. The reader
    // must stop at 40 by itself and not run on into the data.
    pack.resources.push_back({2, DataResource(QByteArray(45, 'n'), "d")});
    const auto file = Open(pack.Bytes());
    QString name;
    EXPECT_EQ(file->GetResourceData(2, name), "rows=4");
    EXPECT_EQ(name, "layout.kb");
    EXPECT_EQ(file->GetResourceData(5, name), "d");
    EXPECT_EQ(name, QString(40, 'n')) << "at most 40 characters of the name";

    // A failed request leaves the caller's name untouched, so an empty result, not the name, is
    // the sign of failure.
    name = "kept";
    EXPECT_TRUE(file->GetResourceData(3, name).isEmpty()) << "a name without data";
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(file->LastError().toStdString(), "resource 3: 41 bytes hold a name and no data");

    QIODevice* stream = file->GetResourceDataStream(2);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->read(6), "rows=4");
    // Asking again moves the shared device back to the start of the data. Anyone still reading
    // from the earlier pointer loses their place, so two resources cannot be streamed side by
    // side.
    EXPECT_EQ(file->GetResourceDataStream(2), stream) << "the same device, positioned anew";
    EXPECT_EQ(stream->read(4), "rows");
}

TEST(ResourcePack, SeedFileOpens)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("tiny.rsf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::DataFile("tiny.rsf"));
    // The pack opens the file by name through a handle of its own, so the written bytes must be
    // flushed by closing first.
    file.close();
    TYolResourceFile pack(file.fileName());
    ASSERT_TRUE(pack.IsValid());
    EXPECT_NE(pack.GetDibObject(1), nullptr);
    QString name;
    EXPECT_FALSE(pack.GetResourceData(2, name).isEmpty());
}

}  // namespace
}  // namespace kv
