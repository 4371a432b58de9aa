/*
 * Stores memos of known bytes and kind in a temporary ODF table and checks what the picture and
 * text readers give back for the current record. A test fills the table through Make or MakeCases,
 * moves to a record with Go, then reads by field name. A reader that finds nothing of its sort
 * answers with a null picture or an empty string, so most rows ask both readers about the same
 * memo. The last test reads through the scene's ReadMemoPicture instead, after
 * registerInteractiveObjects has run.
 */
#include "objects/interactive/database/memo_readers.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/register_interactive_objects.h"
#include "scene/handles/memo_picture_reader.h"
#include "scene/scene/object_registry.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

QImage Picture()
{
    // The sides differ, so a decoder that swapped width and height would fail the size checks.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgb(10, 200, 30));
    image.setPixel(2, 1, qRgb(250, 0, 0));
    return image;
}

QByteArray Encoded(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Picture().save(&buffer, format);
    return bytes;
}

QByteArray Dex()
{
    TDibObject dib;
    dib.AssignBitmap(Picture());
    QByteArray bytes;
    dib.SaveDexToBuffer(bytes, 100);
    return bytes;
}

// A table of a memo M and a number N, one record per memo, and the memo of
// record `record` read back.
struct MemoReaders : ::testing::Test {
    // One record for each case of a table, with its bytes and kind.
    template <typename Cases> void MakeCases(const Cases& cases)
    {
        std::vector<std::pair<QByteArray, uint16_t>> memos;
        for (const auto& c : cases)
            memos.emplace_back(c.bytes, c.kind);
        Make(memos);
    }
    void Make(const std::vector<std::pair<QByteArray, uint16_t>>& memos)
    {
        auto s = std::make_unique<TODFStructure>();
        s->Add(ftLongInt, u"N");
        s->Add(ftMemo, u"M");
        s->UpdatePosition();
        table = TODFFile::CreateNew(dir.filePath(QStringLiteral("m.odf")), std::move(s));
        ASSERT_EQ(table->State(), odfOk);
        // Records are appended in the order of the list, so the memo at index i ends up in record
        // i + 1.
        for (const auto& [bytes, kind] : memos) {
            ASSERT_TRUE(table->AppendBlank());
            // A null array leaves the new record's memo unwritten, which is how the "no memo" row
            // is made; an empty array that is not null would still be saved.
            if (!bytes.isNull()) {
                ASSERT_EQ(table->SaveToMemo(u"M", bytes, kind), 0);
            }
        }
    }
    // Declared before the table so that it is destroyed after it: the table object is gone before
    // the folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<TODFFile> table;
};

TEST_F(MemoReaders, PicturesOfEveryPictureKindDecodeAndOtherKindsGiveNone)
{
    QByteArray bmp = Encoded("BMP");
    // A BMP file opens with a 14-byte file header. The mkBitmap memo holds only what follows it,
    // the info header and the pixels.
    const QByteArray packed = bmp.mid(14);
    // The kind decides whether a picture is tried at all, and the bytes decide the format: a PNG
    // marked mkJpeg decodes, the same PNG marked mkData does not. Cut to 30 bytes, the packed
    // bitmap ends inside its 40-byte info header.
    const struct {
        const char* name;
        QByteArray bytes;
        uint16_t kind;
        bool picture;
    } cases[] = {
        {"packed bitmap", packed, mkBitmap, true},
        {"JPEG", Encoded("JPG"), mkJpeg, true},
        {"PNG", Encoded("PNG"), mkPng, true},
        {"PNG stored as JPEG", Encoded("PNG"), mkJpeg, true},
        {"DEX", Dex(), mkDex, true},
        {"formatted text", "{\\rtf1}", mkFmtText, false},
        {"text", "abc", mkText, false},
        {"PNG as data", Encoded("PNG"), mkData, false},
        {"bitmap cut short", packed.left(30), mkBitmap, false},
        {"DEX cut short", Dex().left(40), mkDex, false},
        {"PNG of garbage", QByteArray(64, 'x'), mkPng, false},
        {"no memo", QByteArray(), mkPng, false},
    };
    MakeCases(cases);
    uint32_t record = 1;
    for (const auto& c : cases) {
        ASSERT_TRUE(table->Go(record++));
        // The field was added as "M"; asking for "m" checks that the lookup ignores case.
        const std::unique_ptr<TDibObject> picture = ReadODFMemoPicture(*table, u"m");
        ASSERT_EQ(picture != nullptr, c.picture) << c.name;
        if (picture) {
            EXPECT_EQ(picture->Width(), 3) << c.name;
            EXPECT_EQ(picture->Height(), 2) << c.name;
        }
        EXPECT_EQ(ReadODFMemoText(*table, u"M"), c.kind == mkText ? QStringLiteral("abc") : QString()) << c.name;
    }
}

TEST_F(MemoReaders, TextsEndAtTheirFirstNulOrTheirStoredSize)
{
    // Six UTF-16 units precede the literal's own terminator: four letters, the NUL and the x. So
    // 12 bytes take in the inner NUL and the x after it, while 7 bytes hold three whole units and
    // half of the fourth, giving "Chà".
    const char16_t wide[] = u"Chào\0x";
    const struct {
        const char* name;
        QByteArray bytes;
        uint16_t kind;
        const char16_t* text;
    } cases[] = {
        {"8-bit without a NUL", "caf\xe9", mkText, u"caf\u00e9"},
        {"8-bit with a NUL", QByteArray("ab\0cd", 5), mkText, u"ab"},
        {"UTF-16 with a NUL", QByteArray(reinterpret_cast<const char*>(wide), 12), mkUnicode, u"Chào"},
        {"UTF-16 with an odd byte", QByteArray(reinterpret_cast<const char*>(wide), 7), mkUnicode, u"Chà"},
        {"formatted text", "plain", mkFmtText, u""},
        {"picture", Encoded("PNG"), mkPng, u""},
    };
    MakeCases(cases);
    uint32_t record = 1;
    for (const auto& c : cases) {
        ASSERT_TRUE(table->Go(record++));
        EXPECT_EQ(ReadODFMemoText(*table, u"M"), QString::fromUtf16(c.text)) << c.name;
        // The PNG row does hold a picture, so only the two plain text kinds are expected to give
        // none.
        if (c.kind == mkText || c.kind == mkUnicode) {
            EXPECT_EQ(ReadODFMemoPicture(*table, u"M"), nullptr) << c.name;
        }
    }
}

TEST_F(MemoReaders, AFieldThatIsNoMemoIsNeverReadAsOne)
{
    Make({{"abc", mkText}});
    ASSERT_TRUE(table->Go(1));
    // The number's bytes would read as a memo reference of kind 1.
    table->SetFl(u"N", 0x0101);
    EXPECT_EQ(ReadODFMemoText(*table, u"N"), QString());
    EXPECT_EQ(ReadODFMemoPicture(*table, u"N"), nullptr);
    EXPECT_EQ(ReadODFMemoText(*table, u"Missing"), QString());
    // Read last, to show that the refused reads left the record's real memo readable.
    EXPECT_EQ(ReadODFMemoText(*table, u"M"), QStringLiteral("abc"));
}

TEST_F(MemoReaders, TheLayersRegistrationGivesTheScenesPictureHandlesThePictureReader)
{
    Make({{Encoded("PNG"), mkPng}});
    ASSERT_TRUE(table->Go(1));
    TObjectRegistry registry;
    // Nothing is looked up in the registry afterwards; the test needs the call for its effect on
    // ReadMemoPicture.
    registerInteractiveObjects(registry);
    const std::unique_ptr<TDibObject> picture = ReadMemoPicture(*table, u"M");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 3);
}

}  // namespace
}  // namespace kv::test
