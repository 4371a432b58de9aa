/*
 * Checks the tracker model from the text of one region up to the drawn picture. The builders at
 * the top assemble data buffers by hand, so the reader is held to a layout spelled out here, while
 * the round-trip tests feed the model's own buffer to a second model. Several later tests use the
 * keyboard sample and rely on its list order a, b, c, space, space and its 120 by 80 picture. Each
 * test builds its own models, so no state passes between tests.
 */
#include "exercises/models/tracker/tracker_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/sentences/sentence_list.h"
#include "graphics/image/dex_samples.h"
#include "graphics/image/large_image.h"
#include "platform/byte_writer.h"

#include "model_test_support.h"
#include "recording_host.h"
#include "tracker_samples.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Dex;

// One record of fixed size: four 32-bit edges and a 21-byte text field, 37 bytes in all. A shorter
// text is padded with zero bytes and a longer one cut, so the records behind it keep their places.
QByteArray FixedRecord(QRect r, const QByteArray& text)
{
    QByteArray out;
    TByteWriter w(out);
    for (int32_t v : {r.left(), r.top(), r.right(), r.bottom()})
        w.I32(v);
    QByteArray field(21, '\0');
    field.replace(0, std::min<qsizetype>(text.size(), 21), text.left(21));
    w.Bytes(field);
    return out;
}

// One record of variable size: four 32-bit edges, a 16-bit byte count, then the text. A count of 0
// or more is written in place of the real one, which lets a test announce more text than follows.
QByteArray VariableRecord(QRect r, const QString& text, int64_t count = -1)
{
    QByteArray out;
    TByteWriter w(out);
    for (int32_t v : {r.left(), r.top(), r.right(), r.bottom()})
        w.I32(v);
    // The count is in bytes and takes in the two-byte terminator: "a" needs 2 * 1 + 2 = 4, which
    // makes its record 16 + 2 + 4 = 22 bytes. An empty text has no terminator, just a count of 0.
    const QByteArray utf16 = text.isEmpty()
        ? QByteArray()
        : QByteArray(reinterpret_cast<const char*>(text.utf16()), 2 * text.size() + 2);
    w.U16(uint16_t(count < 0 ? utf16.size() : count));
    w.Bytes(utf16);
    return out;
}

// The fields of a current-form header around a DEX picture; the defaults
// describe a valid buffer of the records handed in.
struct THead {
    uint32_t magic = TTrackerModel::Magic;
    int64_t total = -1;  // -1: the bytes' own size
    uint8_t orientation = 0;
    int64_t count = -1;  // -1: the records'
    // 1 announces variable records, 0 fixed ones; the records given to Bytes have to match, as
    // nothing here compares them.
    uint16_t form = 1;
    uint16_t pictureTiles = 0;  // 0: the picture is one DEX image
    uint16_t scale = 1;

    QByteArray Bytes(const QByteArray& picture, const QList<QByteArray>& records) const
    {
        QByteArray body;
        for (const QByteArray& r : records)
            body += r;
        QByteArray out;
        TByteWriter w(out);
        w.U32(magic);
        // The header takes 27 bytes: four 32-bit fields, one byte and five 16-bit fields, 16 + 1 +
        // 10. The picture starts at byte 27 with the records right behind it, and the expected
        // error texts rely on these offsets.
        w.U32(uint32_t(total < 0 ? 27 + picture.size() + body.size() : total));
        w.U32(uint32_t(picture.size()));
        w.U32(0);
        w.U8(orientation);
        w.U16(uint16_t(count < 0 ? records.size() : count));
        w.U16(form);
        w.U16(0);
        w.U16(pictureTiles);
        w.U16(scale);
        return out + picture + body;
    }
};

// The header is 14 bytes: magic, eight zero bytes and the region count. Nothing in it tells the
// picture's size, so the reader has to get the start of the records from the picture itself.
QByteArray OldForm(const QByteArray& picture, const QList<QByteArray>& records)
{
    QByteArray out;
    TByteWriter w(out);
    w.U32(TTrackerModel::OldMagic);
    w.Zeros(8);
    w.U16(uint16_t(records.size()));
    out += picture;
    for (const QByteArray& r : records)
        out += r;
    return out;
}

// Answers follow "=", an alignment follows "|", and "#" sets off the text beside the box. "a|2=b"
// shows that the alignment may come first, "dog|x" that one which is no number counts as 0, and
// "dog||" that a second bar makes the region read-only.
TEST(TrackerRegionText, ExtentTextsCarryAnAnswerBox)
{
    struct TCase {
        const char* text;
        const char* name;
        // Comes back with one blank more than was written: "The #cat#" gives "The" and two blanks.
        // With a single "#", as in "3#cm", the part before it is the name and this stays empty.
        const char* leading;
        const char* extent;
        const char* answers;
        int alignment;
        bool editable;
    };
    const TCase cases[] = {
        {"cat =cat\\kitten |2", "cat", "", "", "cat\\kitten\\", 2, true},
        {"cat=cat\\kitten|2", "cat", "", "", "cat\\kitten\\", 2, true},
        {"dog||", "dog", "", "", "", 0, false},
        {"dog|x", "dog", "", "", "", 0, true},
        {"dog|", "dog", "", "", "", 0, true},
        {"The #cat# sat =cat", "cat", "The  ", "sat", "cat\\", 0, true},
        {"3#cm  =3", "3", "", "cm", "3\\", 0, true},
        {"a|2=b", "a", "", "", "b\\", 2, true},
        {"  plain  ", "plain", "", "", "", 0, true},
        {"=only", "", "", "", "only\\", 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TTrackerItem item;
        item.UseExtentText = true;
        item.SetText(QString::fromUtf8(c.text));
        EXPECT_EQ(item.Text(), QString::fromUtf8(c.name));
        EXPECT_EQ(item.LeadingText(), QString::fromUtf8(c.leading));
        EXPECT_EQ(item.ExtentText(), QString::fromUtf8(c.extent));
        EXPECT_EQ(item.Answers(), QString::fromUtf8(c.answers));
        EXPECT_EQ(item.Alignment(), c.alignment);
        EXPECT_EQ(item.Editable(), c.editable);
    }
    TTrackerItem whole;
    whole.SetText(u"cat =cat|2"_qs);
    EXPECT_EQ(whole.Text(), u"cat =cat|2"_qs) << "without extent texts the text is the name";
}

// The alternatives are kept in one string with backslashes between them, where a plain search
// would find "itten" inside "kitten". The rejected replies make sure that a whole alternative has
// to match.
TEST(TrackerRegionText, AnAnswerIsTheNameOrOneAlternativeWhole)
{
    struct TCase {
        const char* reply;
        bool accepted;
    };
    // Two blanks count as one but three do not, as when each pair is replaced once: three would
    // leave two, and that is no alternative.
    const TCase cases[] = {
        {"cat", true},      {"CAT", true},        {"kitten", true},  {"Kitten", true},
        {"at", false},      {"itten", false},     {"", false},       {"cat\\kitten", false},
        {"big  cat", true}, {"big   cat", false}, {"big cat", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.reply);
        // A new item for each reply, since one that has accepted an answer returns true for later
        // replies and would hide a wrong result.
        TTrackerItem item;
        item.UseExtentText = true;
        item.SetText(u"cat =kitten\\big cat"_qs);
        EXPECT_EQ(item.Check(QString::fromUtf8(c.reply)), c.accepted);
        EXPECT_EQ(item.ShowText(), c.accepted);
    }
    TTrackerItem nameless;
    nameless.UseExtentText = true;
    nameless.SetText(u"=x"_qs);
    EXPECT_FALSE(nameless.Check(QString())) << "an empty reply never matches, not even an empty name";
    TTrackerItem once;
    once.SetText(u"dog"_qs);
    ASSERT_TRUE(once.Check(u"dog"_qs));
    EXPECT_TRUE(once.Check(u"cat"_qs)) << "an accepted answer stays accepted";
}

TEST(TrackerBuffer, TheModelsOwnBufferReadsBackTheSame)
{
    TTrackerModel model(QRectF(0, 0, 100, 50));
    test::TKeyboardSample().Fill(model);
    // The letter lies outside Latin-1, so both bytes of its UTF-16 unit matter. The count is 2 *
    // 200 + 2 = 402; its low byte alone would read as 146.
    const QString longText(200, u'ễ');
    model.AddItem(QRect(QPoint(5, 6), QPoint(7, 8)), longText);
    model.AddItem(QRect(QPoint(-3, -4), QPoint(0, 0)), QString());
    model.SetScrollOrient(TTrackerOrientation::dtoHorizontal);
    const QByteArray buffer = model.GetDataBuffer(100);
    ASSERT_FALSE(buffer.isEmpty());
    EXPECT_EQ(model.DataSize(), buffer.size());

    TTrackerModel again(QRectF(0, 0, 100, 50));
    ASSERT_TRUE(again.SetDataBuffer(buffer)) << again.LastError().toStdString();
    EXPECT_EQ(test::RegionNames(again), test::RegionNames(model));
    EXPECT_EQ(again.GetItem(5)->Text().size(), 200) << "402 bytes of text fill both bytes of the count";
    EXPECT_EQ(again.GetItem(6)->Region, QRect(QPoint(-3, -4), QPoint(0, 0)));
    EXPECT_EQ(again.GetItem(1)->Region, model.GetItem(1)->Region);
    EXPECT_TRUE(again.Horizontal());
    EXPECT_EQ(again.DataWidth(), 120);
    EXPECT_EQ(again.DataHeight(), 80);
    EXPECT_EQ(again.GetDataBuffer(100), buffer) << "written again byte for byte";

    TTrackerModel empty(QRectF(0, 0, 10, 10));
    EXPECT_TRUE(empty.GetDataBuffer(100).isEmpty()) << "no picture, no buffer";
}

// 40000 characters would need 80002 bytes, but a 16-bit count ends at 65535. 32766 characters and
// the terminator take 65534, the largest even count that fits. The total has to be worked out from
// the cut text, or reading the buffer back would fail.
TEST(TrackerBuffer, ARegionTextLongerThanItsCountIsCutAndTheTotalAgrees)
{
    TTrackerModel model(QRectF(0, 0, 100, 50));
    test::TKeyboardSample().Fill(model);
    model.AddItem(QRect(QPoint(5, 6), QPoint(7, 8)), QString(40000, u'a'));
    const QByteArray buffer = model.GetDataBuffer(100);
    ASSERT_FALSE(buffer.isEmpty());
    EXPECT_EQ(model.DataSize(), buffer.size());

    TTrackerModel again(QRectF(0, 0, 100, 50));
    ASSERT_TRUE(again.SetDataBuffer(buffer)) << again.LastError().toStdString();
    ASSERT_NE(again.GetItem(5), nullptr);
    EXPECT_EQ(again.GetItem(5)->Text().size(), 32766) << "as many characters as the 16-bit count holds";
}

TEST(TrackerBuffer, FixedRecordsAndTheOlderFormRead)
{
    const QByteArray picture = Dex(test::Gradient(30, 20));
    // A lone byte 0xE9 is not valid UTF-8, yet it must read as é: fixed records hold one byte a
    // character.
    const QByteArray fixed = FixedRecord(QRect(QPoint(1, 2), QPoint(11, 12)), "k\xE9y");
    // All 21 bytes are letters but 20 come back: the field's last byte is not text even when it is
    // not zero.
    const QByteArray longName = FixedRecord(QRect(), QByteArray(21, 'z'));
    THead head;
    head.form = 0;
    struct TCase {
        const char* name;
        QByteArray bytes;
        QStringList names;
    };
    const TCase cases[] = {
        {"current form, fixed records", head.Bytes(picture, {fixed, longName}), {u"kéy"_qs, QString(20, u'z')}},
        {"older form", OldForm(picture, {fixed}), {u"kéy"_qs}},
        {"variable records",
         THead().Bytes(picture, {VariableRecord(QRect(), u"ô"_qs), VariableRecord(QRect(), {})}),
         {u"ô"_qs, QString()}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTrackerModel model(QRectF(0, 0, 10, 10));
        ASSERT_TRUE(model.SetDataBuffer(c.bytes)) << model.LastError().toStdString();
        EXPECT_EQ(test::RegionNames(model), c.names);
        EXPECT_EQ(model.DataWidth(), 30);
        EXPECT_FALSE(model.Horizontal());
    }
    TTrackerModel model(QRectF(0, 0, 10, 10));
    ASSERT_TRUE(model.SetDataBuffer(head.Bytes(picture, {fixed})));
    EXPECT_EQ(model.GetItem(0)->Region, QRect(QPoint(1, 2), QPoint(11, 12)));
}

TEST(TrackerBuffer, ABufferThatDoesNotReadWholeLeavesTheModelEmptyAndSaysWhere)
{
    const QByteArray picture = Dex(test::Gradient(30, 20));
    const QByteArray record = VariableRecord(QRect(), u"a"_qs);
    const qsizetype regionsAt = 27 + picture.size();
    // The first total is one byte too large, the second one byte short of the 27-byte header.
    // Three regions need at least 3 * 18 = 54 bytes, 16 for the edges and 2 for the count of each,
    // while the one record has 22.
    THead longer, tooShort, moreRegions;
    longer.total = 27 + picture.size() + record.size() + 1;
    tooShort.total = 26;
    moreRegions.count = 3;
    // The text takes 8 bytes but its count says 40. The error points 18 bytes into the record,
    // behind edges and count, and numbers the regions from 1.
    QByteArray cutText = THead().Bytes(picture, {VariableRecord(QRect(), u"abc"_qs, 40)});
    QByteArray badPicture = THead().Bytes(picture, {record});
    THead tiled;
    tiled.pictureTiles = 1;
    QByteArray noTiles;
    TLargeImage(TTrackerModel::TileLimit).SaveToBuffer(noTiles, 100);
    QByteArray badTile;
    {
        TLargeImage tiles(TTrackerModel::TileLimit);
        tiles.SplitFromBitmap(test::Gradient(30, 20));
        tiles.SaveToBuffer(badTile, 100);
        // The replacement has the same length, so sizes and offsets in the buffer still hold and
        // it is the tile's own decoding that fails.
        badTile.replace("PNG", "PNX");
    }
    // The first byte of the picture. Its magic is read low byte first, so 'X', 0x58, ends up last
    // in the 0x0000de58 of the message.
    badPicture[27] = 'X';
    struct TCase {
        const char* name;
        QByteArray bytes;
        std::string error;
    };
    const TCase cases[] = {
        {"another magic", QByteArray("\x01\x02\x03\x04", 4) + QByteArray(40, '\0'),
         "byte 0: no hot-region picture (magic 0x04030201)"},
        {"three bytes", QByteArray("\xEC\xCF\xED", 3), "byte 0: 4 bytes wanted, 3 left"},
        {"total larger than the buffer", longer.Bytes(picture, {record}),
         "byte 4: total size " + std::to_string(longer.total) + ", but the buffer holds " +
             std::to_string(longer.total - 1) + " bytes"},
        {"total less than a header", tooShort.Bytes(picture, {record}),
         "byte 4: total size 26 is less than the header"},
        {"more regions than records", moreRegions.Bytes(picture, {record}),
         "byte " + std::to_string(regionsAt) + ": regions: 54 bytes wanted, 22 left"},
        {"a text count past the end", cutText,
         "byte " + std::to_string(regionsAt + 18) + ": region 1 text: 40 bytes wanted, 8 left"},
        {"no DEX picture", badPicture, "byte 27: magic 0x0000de58 is no DEX image's"},
        {"a tiled picture without tiles", tiled.Bytes(noTiles, {record}),
         "byte 27: picture: a tile buffer without tiles"},
        {"a tiled picture whose one tile does not decode", tiled.Bytes(badTile, {record}),
         "byte 27: picture: no tile decodes (tile 0:"},
        {"header cut short", THead().Bytes(picture, {}).left(20), "byte 4: total size"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TExerciseLog log;
        TTrackerModel model(QRectF(0, 0, 10, 10));
        // Filled beforehand, so the checks below show that a failed read also drops what the model
        // held before.
        test::TKeyboardSample().Fill(model);
        EXPECT_FALSE(model.SetDataBuffer(c.bytes));
        EXPECT_EQ(model.LastError().toStdString().substr(0, c.error.size()), c.error)
            << model.LastError().toStdString();
        EXPECT_EQ(model.ItemCount(), 0);
        EXPECT_EQ(model.Dib(), nullptr);
        EXPECT_EQ(log.Lines, QStringList(u"hot-region picture: "_qs + model.LastError()));
    }
    TTrackerModel model(QRectF(0, 0, 10, 10));
    test::TKeyboardSample().Fill(model);
    EXPECT_TRUE(model.SetDataBuffer(nullptr, 0)) << "no buffer clears";
    EXPECT_EQ(model.ItemCount(), 0);
}

TEST(TrackerBuffer, ThePictureScaleFieldSetsTheCanvasScale)
{
    const QByteArray picture = Dex(test::Gradient(40, 30));
    struct TCase {
        uint16_t field;
        float scale;
        int width;
    };
    // A field of 0 counts as 1. With 2 the picture of 40 pixels is 40 / 2 = 20 wide, so DataWidth
    // is in canvas units, not pixels.
    const TCase cases[] = {{0, 1, 40}, {1, 1, 40}, {2, 2, 20}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.field);
        THead head;
        head.scale = c.field;
        TTrackerModel model(QRectF(0, 0, 10, 10));
        ASSERT_TRUE(model.SetDataBuffer(head.Bytes(picture, {})));
        EXPECT_EQ(model.BitmapScale(), c.scale);
        EXPECT_EQ(model.DataWidth(), c.width);
        EXPECT_EQ(model.DibCanvas().ScaleFactor(), c.scale);
    }
}

TEST(TrackerModel, SelTextPicksTheLastRegionOfTheNameAndScrollsToAll)
{
    TTrackerModel model(QRectF(0, 0, 120, 30));
    test::TKeyboardSample().Fill(model);
    model.SetSelText(u"SPACE"_qs);
    ASSERT_NE(model.SelItem(), nullptr);
    EXPECT_EQ(model.SelItem(), model.GetItem(4));
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 50)) << "the union's bottom 80 brought into the 30-unit view";
    model.SetSelText(u"Space"_qs);
    EXPECT_EQ(model.SelItem(), model.GetItem(4)) << "its own text in another case changes nothing";
    model.SetSelText(u"nothing"_qs);
    EXPECT_EQ(model.SelItem(), nullptr);
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 50)) << "no scrolling for a name no region has";
    model.SetSelText(u"a"_qs);
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 0));
    // Regions a and b share the edge at x = 40. With left edges inside and right edges outside, a
    // point on it belongs to just one of them.
    EXPECT_EQ(model.FindItemAt(40, 0), model.GetItem(1)) << "left and top edges inside";
    EXPECT_EQ(model.FindItemAt(39.9f, 39.9f), model.GetItem(0));
    EXPECT_EQ(model.FindItemAt(120, 10), nullptr) << "right edge outside";
}

TEST(TrackerModel, PicturesFreedAreReadAgainFromTheBufferWithTheRegionsAndOffsetKept)
{
    const QByteArray buffer = test::TKeyboardSample().Buffer();
    TTrackerModel model(QRectF(0, 0, 120, 30));
    ASSERT_TRUE(model.SetDataBuffer(buffer));
    model.SetSelText(u"b"_qs);
    // Kept as a pointer, so the comparison after the reload asks for the same region object, not
    // for an equal one rebuilt from the buffer.
    TTrackerItem* current = model.SelItem();
    model.ChangeOrigin(20);
    const QPoint origin = model.LocalOrigin();
    ASSERT_NE(origin, QPoint(0, 0));
    model.ReleaseImages();
    EXPECT_EQ(model.Dib(), nullptr);
    EXPECT_EQ(model.ItemCount(), 5);
    ASSERT_TRUE(model.ReloadImagesFrom(buffer));
    ASSERT_NE(model.Dib(), nullptr);
    EXPECT_EQ(model.DataWidth(), 120);
    EXPECT_EQ(model.DataHeight(), 80);
    EXPECT_EQ(model.ItemCount(), 5);
    EXPECT_EQ(model.SelItem(), current);
    EXPECT_EQ(model.LocalOrigin(), origin);
    // A buffer that no longer reads leaves no pictures and says why.
    EXPECT_FALSE(model.ReloadImagesFrom(buffer.left(40)));
    EXPECT_EQ(model.Dib(), nullptr);
    EXPECT_FALSE(model.LastError().isEmpty());
    // A failed reload keeps the regions, unlike a failed SetDataBuffer, which drops them.
    EXPECT_EQ(model.ItemCount(), 5);
}

TEST(TrackerModel, ContentSmallerThanTheViewDoesNotScroll)
{
    TTrackerModel model(QRectF(0, 0, 300, 300));
    test::TRecordingHost host(model);
    test::TKeyboardSample().Fill(model);
    host.Take();
    model.SetOrigin(QPointF(0, 10));
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 0));
    EXPECT_TRUE(host.Take().isEmpty());
    model.Resize(QRectF(0, 0, 120, 50));
    host.Take();
    // The picture is 80 high and the view 50, so the origin ranges from 0 to 80 - 50 = 30, and 100
    // is brought down to that.
    model.ChangeOrigin(100);
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 30)) << "kept within the range";
    EXPECT_EQ(host.Take(), QStringList({u"origin"_qs, u"refresh"_qs}));
    model.ChangeOrigin(5);
    EXPECT_EQ(host.Take(), QStringList(u"stop"_qs)) << "at the end a swipe is told to stop";
}

TEST(TrackerModel, RegionsTiedToSoundBecomeSpans)
{
    test::TExerciseLog log;
    TTrackerModel model(QRectF(0, 0, 100, 100));
    model.LogName = u"Reader"_qs;
    // The number before the colon does not tell spans apart: "12:3500-4800" and "3:3500-4800"
    // become one span, and both regions take on its text.
    model.AddItem(QRect(), u"12:3500-4800"_qs);
    model.AddItem(QRect(), u"7:100-200"_qs);
    model.AddItem(QRect(), u"12:ab-4800"_qs);
    model.AddItem(QRect(), u"3:3500-4800"_qs);
    model.AddItem(QRect(), u"key"_qs);
    const std::unique_ptr<TSentenceList> spans = model.GetSentences();
    ASSERT_NE(spans, nullptr);
    ASSERT_EQ(spans->Count(), 2) << "the same span twice is one";
    // This span comes first though its region was added second, so the list does not follow region
    // order. Times are padded to seven digits and the number in front becomes 0.
    EXPECT_EQ(spans->GetItems(0)->Content, u"0:0000100-0000200"_qs);
    EXPECT_EQ(spans->GetItems(1)->WaveStart, 3500u);
    EXPECT_EQ(spans->GetItems(1)->WaveEnd, 4800u);
    EXPECT_EQ(test::RegionNames(model),
              QStringList({u"0:0003500-0004800"_qs, u"0:0000100-0000200"_qs, u"12:ab-4800"_qs,
                           u"0:0003500-0004800"_qs, u"key"_qs}));
    // The log numbers regions from 1, so index 2 is region 3. "key" is left as it is without a log
    // line.
    EXPECT_EQ(log.Lines,
              QStringList(u"Reader: region 3 \"12:ab-4800\": no whole-number times, so no read-along span"_qs));
    model.SetSelText(spans->GetItems(1)->Content);
    EXPECT_EQ(model.SelItem(), model.GetItem(3));
}

TEST(TrackerModel, TheHotShapeIsOneOutlineOfTheRegionsOfOneName)
{
    TTrackerModel model(QRectF(0, 0, 120, 80));
    test::TKeyboardSample().Fill(model);
    model.ShowHotRegion = true;
    // Selecting region 3 has to highlight region 4 too, as both have the same name. Together they
    // reach from (0, 40) to (80, 80); the points below lie on that outline, on the seam at x = 40
    // and on neighbouring keys.
    model.SetSelItem(model.GetItem(3));
    const QImage picture = test::DrawModel(model);
    ASSERT_FALSE(picture.isNull());
    test::SavePicture(model, u"tracker_hot_shape"_qs);
    const float s = model.DibCanvas().ScaleFactor();
    // Takes canvas units and scales them to pixels. The key grey of 230 passes the red limit but
    // fails the green one, and the border grey of 60 fails the red one, so neither is taken for
    // the outline.
    const auto red = [&](double x, double y) {
        const QRgb p = picture.pixel(int(x * s), int(y * s));
        return qRed(p) > 200 && qGreen(p) < 80;
    };
    EXPECT_TRUE(red(0, 60)) << "the left edge of the merged shape";
    EXPECT_TRUE(red(80, 60)) << "its right edge";
    EXPECT_FALSE(red(40.5, 60)) << "no edge where the two space regions touch";
    EXPECT_FALSE(red(40.5, 20)) << "the keys beside them are not highlighted";
    EXPECT_FALSE(red(100, 39.5));

    model.HotType = TTrackerRegionType::hrFill;
    const QImage filled = test::DrawModel(model);
    test::SavePicture(model, u"tracker_hot_fill"_qs);
    // For whole numbers, more than the old red minus 1 means no less than the old red. The fill
    // must not lower it, and the next check makes sure the pixel changed at all.
    EXPECT_GT(qRed(filled.pixel(int(60 * s), int(60 * s))), qRed(picture.pixel(int(60 * s), int(60 * s))) - 1);
    EXPECT_NE(filled.pixel(int(60 * s), int(60 * s)), picture.pixel(int(60 * s), int(60 * s)))
        << "filled over the picture";
}

TEST(TrackerModel, EditModeDrawsOnlyTheAnswerBoxes)
{
    TTrackerModel model(QRectF(0, 0, 120, 80));
    model.UseExtentText = true;
    const QByteArray buffer = test::TKeyboardSample().Buffer();
    ASSERT_TRUE(model.SetDataBuffer(buffer));
    int created = 0, destroyed = 0;
    model.OnCreateEdit = [&](TTrackerModel&) { ++created; };
    model.OnDestroyEdit = [&](TTrackerModel&) { ++destroyed; };
    model.SetEditMode(true);
    EXPECT_EQ(created, 1);
    const TTrackerItem& a = *model.GetItem(0);
    EXPECT_EQ(a.DrawRegion().topLeft(), QPointF(0, 0));
    EXPECT_EQ(model.FindItemAt(float(a.DrawRegion().right()) - 1, 1), &a) << "hit by its answer box";
    const QImage boxes = test::DrawModel(model);
    test::SavePicture(model, u"tracker_edit_mode"_qs);
    const float s = model.DibCanvas().ScaleFactor();
    // The point lies in the first space region, where the picture is opaque grey, so an alpha of 0
    // shows that the picture was left out.
    EXPECT_EQ(qAlpha(boxes.pixel(int(20 * s), int(75 * s))), 0) << "the picture is not drawn";
    model.SetEditMode(false);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace kv
