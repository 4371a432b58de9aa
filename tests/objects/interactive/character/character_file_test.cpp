// The character file reader: the header, the directory and each gesture
// record, against files assembled byte by byte and by the test writer, and
// files broken in every field the reader checks.

#include "character_writer.h"
#include "objects/interactive/character/character_file.h"
#include "objects/interactive/character/dib_character.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// GoogleTest builds a new fixture for each test, so each has its own folder and reader. Within a
// test, a further Open overwrites the same file and reuses the same reader, which lets the table
// tests check that nothing is left from the case before.
struct CharacterFileTest : ::testing::Test {
    // The file written to the test's folder, opened.
    bool Open(const QByteArray& bytes)
    {
        // EXPECT is needed here: the ASSERT macros return without a value and do not compile in a
        // function that returns bool.
        EXPECT_TRUE(WriteFile(path, bytes));
        return file.Open(path);
    }

    // The folder must be declared before path, whose initialiser calls dir.filePath; members are
    // initialised in order of declaration.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("hero.chr"));
    TCharFile file;
};

// A version 2.0 file put together from the format's tables, field by field,
// without the test writer.
TEST_F(CharacterFileTest, ReadsAFileAssembledByteByByte)
{
    QByteArray bytes;
    const auto u8 = [&bytes](uint8_t v) { bytes.append(char(v)); };
    // Numbers are stored low byte first. The comma operator fixes the order of the two appends, so
    // 0x0102 is written as 02 01 on any host.
    const auto u16 = [&u8](uint16_t v) { u8(uint8_t(v)), u8(uint8_t(v >> 8)); };
    const auto u32 = [&u16](uint32_t v) { u16(uint16_t(v)), u16(uint16_t(v >> 16)); };
    const auto field = [&bytes](const char* text) {
        QByteArray f(text);
        // Pads a short text with NULs to the field's 16 bytes, and would cut a longer one.
        f.resize(16, '\0');
        bytes.append(f);
    };
    const auto dex = [](QRgb colour) {
        TDibObject dib(true);
        dib.AssignBitmap(SolidPicture(4, 3, colour));
        QByteArray out;
        dib.SaveDexToBuffer(out, 100);
        return out;
    };
    const QByteArray rest = dex(0xFF0000FF), lift = dex(0xFF00FF00), drop = dex(0xFFFF0000);
    // Record 1 at 96: style, two names, one frame, no trailing block.
    const uint32_t first = 54 + 2 * 21;
    // Style 1, two names of 16, frame count 2, then 12 bytes of duration and offsets before the
    // picture, and 4 for the length of an empty trailing block. The sizes are needed before
    // anything is written, because the header and the directory come first and hold the file
    // length and record addresses.
    const uint32_t restSize = 1 + 16 + 16 + 2 + (12 + uint32_t(rest.size())) + 4;
    // The same sum with two frames, plus 3 for the trailing "abc".
    const uint32_t waveSize =
        1 + 16 + 16 + 2 + (12 + uint32_t(lift.size())) + (12 + uint32_t(drop.size())) + 4 + 3;

    field("DibCharacter");                        // 0: identifier
    u32(0x00020000);                              // 16: version 2.0
    field("Hero");                                // 20: name
    u32(first + restSize + waveSize);             // 36: length of the file
    u32(4);                                       // 40: width
    u32(3);                                       // 44: height
    u32(0);                                       // 48: offset, unused
    u16(2);                                       // 52: gestures
    field("RestPose"), u32(first), u8(0);         // 54: directory entry 1
    field("Wave"), u32(first + restSize), u8(7);  // 75: entry 2, any non-zero byte returns
    // Guards the hand-made sums: if a field above had the wrong width, the addresses already
    // written would point beside the records, and the reader would be blamed for it.
    ASSERT_EQ(bytes.size(), first);
    u8(0), field(""), field("");  // 96: once, no lead-in, no follow-up
    u16(1);
    u32(3), u32(0), u32(0), bytes.append(rest);
    u32(0);
    ASSERT_EQ(bytes.size(), first + restSize);
    u8(2), field("RestPose"), field("Bow");  // loop, lead-in, follow-up
    u16(2);
    // The offsets are signed. The cast stores -4 as FC FF FF FF, which must come back as -4 and
    // not as a huge positive number.
    u32(2), u32(uint32_t(-4)), u32(7), bytes.append(lift);
    u32(0), u32(5), u32(uint32_t(-1)), bytes.append(drop);
    u32(3), bytes.append("abc", 3);

    ASSERT_TRUE(Open(bytes)) << file.LastError().toStdString();
    const TCharFileHeader& h = file.Header();
    EXPECT_EQ(h.cfhIdentifier, u"DibCharacter");
    EXPECT_EQ(h.cfhVersion, CharVersion2);
    EXPECT_EQ(h.cfhName, u"Hero");
    EXPECT_EQ(h.Width, 4);
    EXPECT_EQ(h.Height, 3);
    EXPECT_TRUE(file.OldVersion());
    ASSERT_EQ(file.Gestures().size(), 2u);
    const TGestureItem& wave = file.Gestures()[1];
    EXPECT_EQ(wave.giName, u"Wave");
    EXPECT_EQ(wave.giAddress, first + restSize);
    EXPECT_TRUE(wave.giEnableReturn);
    EXPECT_FALSE(file.Gestures()[0].giEnableReturn);
    // The directory entry holds just name, address and return flag. The lead-in and follow-up
    // names stand in the record itself, yet they are known here, before any ReadGesture.
    EXPECT_EQ(wave.PrevGes, u"RestPose");
    EXPECT_EQ(wave.NextGes, u"Bow");

    TGestureRecord record;
    ASSERT_TRUE(file.ReadGesture(1, record)) << file.LastError().toStdString();
    EXPECT_EQ(record.Style, 2);
    EXPECT_FALSE(record.Strip);
    ASSERT_EQ(record.Frames.size(), 2u);
    EXPECT_EQ(record.Frames[0].FDuring, 2u);
    EXPECT_EQ(record.Frames[0].FDx, -4);
    EXPECT_EQ(record.Frames[0].FDy, 7);
    EXPECT_EQ(record.Frames[1].FDuring, 0u);
    EXPECT_EQ(record.Frames[1].FDx, 5);
    EXPECT_EQ(record.Frames[1].FDy, -1);
    // FIndex counts from 1, so the second frame has index 2.
    EXPECT_EQ(record.Frames[1].FIndex, 2);
    ASSERT_TRUE(record.Frames[1].OwnDib());
    EXPECT_EQ(record.Frames[1].OwnDib()->Image().pixel(1, 1), 0xFFFF0000);
    EXPECT_EQ(record.Frames[1].OwnDib()->AlphaAt(1, 1), 255);
}

TEST_F(CharacterFileTest, VersionThreeReadsOneStripAndNoPicturePerFrame)
{
    for (uint32_t version : {CharVersion1, CharVersion2, CharVersion3}) {
        SCOPED_TRACE(version);
        TTestCharacter c;
        c.Version = version;
        TTestGesture g = Frames("Walk", 3);
        // Changes the last frame alone, so its values come out right only if the reader steps over
        // the earlier frames by the correct size, with pictures in versions 1 and 2 and without
        // them in version 3.
        g.Frames[2].During = 4;
        g.Frames[2].Dx = 9;
        c.Gestures = {g};
        ASSERT_TRUE(Open(CharacterFile(c))) << file.LastError().toStdString();
        TGestureRecord record;
        ASSERT_TRUE(file.ReadGesture(0, record)) << file.LastError().toStdString();
        ASSERT_EQ(record.Frames.size(), 3u);
        EXPECT_EQ(record.Frames[2].FDuring, 4u);
        EXPECT_EQ(record.Frames[2].FDx, 9);
        EXPECT_EQ(bool(record.Strip), version == CharVersion3);
        for (const TFrameObj& f : record.Frames) {
            EXPECT_EQ(f.OwnDib() != nullptr, version != CharVersion3);
            // Each frame shows its own colour: from its picture, or from its place in the strip.
            const TDibObject* picture = f.OwnDib() ? f.OwnDib() : record.Strip.get();
            // Samples the third column of the frame. In the strip, frame 3 of this 8-pixel-wide
            // character begins at 16, so x is 2 * 8 + 2 = 18; a wrong index would hit another
            // frame's red.
            const int x = f.OwnDib() ? 2 : (f.FIndex - 1) * c.Width + 2;
            EXPECT_EQ(picture->Image().pixel(x, 2), g.Frames[size_t(f.FIndex - 1)].Colour);
        }
        // Tests the strip in version 3 alone; for the older versions the fallback compares 3 with
        // itself.
        EXPECT_EQ(record.Strip ? record.Strip->FrameCount() : 3, 3);
    }
}

TEST_F(CharacterFileTest, NameFieldsEndAtTheirFirstNulOrAfterSixteenBytes)
{
    TTestCharacter c;
    TTestGesture full = Frames("ABCDEFGHIJKLMNOP", 1);
    // The explicit length keeps the bytes after the NUL, which a plain C string would drop; the
    // reader must ignore them.
    full.Prev = QByteArray("Lead\0junk", 9);
    full.Next = "\xC0t\xE9";  // bytes are read as the characters of the same code
    c.Gestures = {full};
    ASSERT_TRUE(Open(CharacterFile(c)));
    EXPECT_EQ(file.Gestures()[0].giName, u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(file.Gestures()[0].PrevGes, u"Lead");
    EXPECT_EQ(file.Gestures()[0].NextGes, QString::fromLatin1("\xC0t\xE9"));
}

TEST_F(CharacterFileTest, EmptyGesturesAndTrailingBlocksLeaveTheNextRecordAlone)
{
    TTestCharacter c;
    TTestGesture empty;
    empty.Name = "Empty";
    TTestGesture tail = Frames("Tail", 1);
    // The block is far larger than a record's fixed part, so the third gesture reads correctly
    // only if its own address is followed or the block is skipped in full.
    tail.Trailing = QByteArray(5000, '\xEE');
    c.Gestures = {empty, tail, Frames("After", 2)};
    ASSERT_TRUE(Open(CharacterFile(c)));
    TGestureRecord record;
    // One record serves all three reads. The counts 0, 1 and 2 show that a read replaces the
    // earlier frames and does not add to them.
    ASSERT_TRUE(file.ReadGesture(0, record));
    EXPECT_TRUE(record.Frames.empty());
    ASSERT_TRUE(file.ReadGesture(1, record));
    EXPECT_EQ(record.Frames.size(), 1u);
    ASSERT_TRUE(file.ReadGesture(2, record));
    EXPECT_EQ(record.Frames.size(), 2u);
}

TEST_F(CharacterFileTest, AnEmptyDirectoryGivesNoGestures)
{
    TTestCharacter c;
    ASSERT_TRUE(Open(CharacterFile(c)));
    EXPECT_TRUE(file.Gestures().empty());
    TGestureRecord record;
    // With no gestures even index 0 is out of range, and it must fail without touching an element.
    EXPECT_FALSE(file.ReadGesture(0, record));
}

// Files the reader refuses when it opens them, each with the byte it names.
TEST_F(CharacterFileTest, RefusesBrokenFilesAtOpenWithTheReason)
{
    // Builds a valid file of two gestures after change has altered its description. Each case
    // therefore breaks one thing, and the expected reason cannot come from some other fault.
    const auto character = [](auto change) {
        TTestCharacter c;
        c.Gestures = {Frames("RestPose", 1), Frames("Wave", 2)};
        change(c);
        return CharacterFile(c);
    };
    QByteArray pastEnd = character([](TTestCharacter&) {});
    // Entry 2 starts at 54 + 21 = 75 and its address follows the 16-byte name, at byte 91. Three
    // bytes of 0x70 make it at least 0x707070, over seven million and far past the end of this
    // small file.
    pastEnd[54 + 21 + 16] = char(0x70);  // the second entry's address, low byte
    pastEnd[54 + 21 + 17] = char(0x70);
    pastEnd[54 + 21 + 18] = char(0x70);
    QByteArray moreGestures = character([](TTestCharacter&) {});
    // Only the low byte of the count changes. The length field still matches the file, so that
    // check passes and the directory check is reached: 200 entries of 21 bytes need 4200 bytes
    // from byte 54.
    moreGestures[52] = char(200);

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"shorter than the header", character([](TTestCharacter&) {}).left(53),
         "byte 0: character header: 54 bytes wanted, 53 left"},
        {"an empty file", QByteArray(), "byte 0: character header"},
        {"identifier in another case", character([](TTestCharacter& c) { c.Identifier = "dibcharacter"; }),
         "byte 0: identifier \"dibcharacter\""},
        {"version 4.0", character([](TTestCharacter& c) { c.Version = 0x00040000; }),
         "byte 16: version 0x00040000"},
        {"version 2.1", character([](TTestCharacter& c) { c.Version = 0x00020001; }), "byte 16:"},
        {"length one byte more", character([](TTestCharacter& c) { c.LengthError = 1; }), "byte 36:"},
        {"length one byte less", character([](TTestCharacter& c) { c.LengthError = -1; }), "byte 36:"},
        {"directory longer than the file", moreGestures, "byte 54: directory of 200 gestures"},
        {"address past the end", pastEnd, "byte 91: gesture \"Wave\" at"},
    };
    // The reader is shared by all cases, so each refusal must set a reason of its own and leave
    // the gesture list empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Open(c.bytes));
        EXPECT_TRUE(file.LastError().startsWith(u"hero.chr: ")) << file.LastError().toStdString();
        EXPECT_TRUE(file.LastError().contains(QLatin1String(c.reason))) << file.LastError().toStdString();
        EXPECT_TRUE(file.Gestures().empty());
    }
}

// Records that are found damaged only when they are read; the file stays
// open and its other gestures read.
TEST_F(CharacterFileTest, ADamagedRecordFailsWhenReadWithTheReason)
{
    // Starts a record with the 33 bytes that are sound in these cases, a style and two empty
    // names, and lets write add the damaged rest.
    const auto raw = [](auto write) {
        QByteArray record;
        TByteWriter out(record);
        out.U8(0);
        NameField(out, "");
        NameField(out, "");
        write(out);
        return record;
    };
    TDibObject picture(true);
    picture.AssignBitmap(SolidPicture(8, 6, 0xFF123456));
    QByteArray badPicture = DexBytes(picture);
    // Exchanges 8 bytes for 8, so the sizes stored in the picture still hold and only decoding can
    // fail.
    badPicture.replace(24, 8, QByteArray(8, 'x'));  // the PNG's signature

    const int stripSize = int(DexBytes(picture).size());
    // Offsets count from the damaged record's start: 33 is its frame count
    // (35 after a version 3.0 strip of stripSize bytes), and a version 1.0
    // or 2.0 frame's picture starts 12 bytes after it, its blocks 24 later.
    struct Case {
        const char* name;
        uint32_t version;
        QByteArray record;
        // Added to the record's address to give the byte the message must name.
        int offset;
        const char* reason;
    };
    // For a picture's blocks the offset is 33 + 2 for the count + 12 for duration and offsets + 24
    // = 71. The trailing block's length stands at 35 when there are no frames.
    const Case cases[] = {
        {"more frames than bytes", CharVersion2, raw([](TByteWriter& out) { out.U16(900); }), 33,
         "gesture \"Bad\": byte %1: 900 frames need at least"},
        {"trailing block past the end", CharVersion2,
         raw([](TByteWriter& out) { out.U16(0), out.U32(70000), out.Zeros(10); }), 35,
         "byte %1: trailing block of 70000 bytes, 10 are left"},
        {"record cut in its names", CharVersion2, QByteArray(33, '\0'), 33, "byte %1: 2 bytes wanted, 0 left"},
        {"frame picture past the end", CharVersion1, raw([&](TByteWriter& out) {
             // Keeps 40 bytes of the picture, 16 of them from its blocks, and writes nothing after
             // them, so the blocks run past the end of the file.
             out.U16(1), out.U32(1), out.I32(0), out.I32(0), out.Bytes(DexBytes(picture).left(40));
         }),
         71, "frame 1: byte %1: image blocks"},
        {"frame picture that does not decode", CharVersion2, raw([&](TByteWriter& out) {
             out.U16(1), out.U32(1), out.I32(0), out.I32(0), out.Bytes(badPicture), out.U32(0);
         }),
         71, "frame 1: byte %1: the picture"},
        {"strip that is no picture", CharVersion3, raw([](TByteWriter& out) { out.Zeros(40); }), 33,
         "frame strip: byte %1: magic"},
        {"fewer strip frames than frames", CharVersion3,
         raw([&](TByteWriter& out) { out.Bytes(DexBytes(picture)), out.U16(2), out.Zeros(24), out.U32(0); }),
         33 + stripSize, "byte %1: 2 frames, but the strip holds 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestCharacter character;
        character.Version = c.version;
        TTestGesture bad;
        bad.Name = "Bad";
        bad.RawRecord = c.record;
        // "Bad" must come last: its record then ends with the file, and the bytes reported as
        // left, such as the 10 after the trailing length, are its own.
        character.Gestures = {Frames("Good", 1), bad};
        // Both records lie after the directory; "Good" comes first.
        ASSERT_TRUE(Open(CharacterFile(character))) << file.LastError().toStdString();
        TGestureRecord record;
        EXPECT_TRUE(file.ReadGesture(0, record));
        // The address depends on the size of the encoded picture in "Good", so the absolute byte
        // is worked out here and put in place of %1.
        const QString reason = QString::fromLatin1(c.reason).arg(file.Gestures()[1].giAddress + c.offset);
        EXPECT_FALSE(file.ReadGesture(1, record));
        // The read of "Good" had filled this record, so the failed read must have emptied it and
        // not left old or half-read frames.
        EXPECT_TRUE(record.Frames.empty());
        EXPECT_TRUE(file.LastError().contains(reason)) << file.LastError().toStdString();
        EXPECT_TRUE(file.ReadGesture(0, record)) << "the good gesture still reads";
    }
}

TEST_F(CharacterFileTest, AGestureOfAFileThatChangedOrShrankFailsCleanly)
{
    TTestCharacter c;
    c.Gestures = {Frames("RestPose", 1), Frames("Wave", 3)};
    const QByteArray bytes = CharacterFile(c);
    // One copy is 30 bytes shorter, one has the same size but a width of 9 in place of 8 at byte
    // 40, and one is 10 bytes longer. The second shows that comparing sizes alone would not be
    // enough.
    for (const QByteArray& changed :
         {bytes.left(bytes.size() - 30), QByteArray(bytes).replace(40, 1, "\x09"), bytes + QByteArray(10, '\0')}) {
        // Each pass writes and opens the original again, then replaces the file while the reader
        // still holds its directory.
        ASSERT_TRUE(Open(bytes));
        ASSERT_TRUE(WriteFile(path, changed));
        TGestureRecord record;
        EXPECT_FALSE(file.ReadGesture(1, record));
        EXPECT_TRUE(file.LastError().contains(u"the file has changed")) << file.LastError().toStdString();
    }
}

// The stored sample files (which also seed the fuzz harness) read whole, and
// cut anywhere, with the header's length mended to the cut, they open or are
// refused and each gesture reads or fails, always with a reason.
TEST_F(CharacterFileTest, StoredFilesReadWholeAndCutAnywhereFailCleanly)
{
    for (const char* name : {"character/frames.chr", "character/strip.chr"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = DataFile(QString::fromLatin1(name));
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(Open(bytes)) << file.LastError().toStdString();
        ASSERT_EQ(file.Gestures().size(), 3u);
        EXPECT_EQ(file.Gestures()[2].PrevGes, u"Stand");
        TDibCharacter engine;
        ASSERT_TRUE(engine.LoadFromFile(path));
        engine.SetBoundary(1000);
        engine.Play(QStringLiteral("walk"), false);
        // The request was for "walk", but the engine reports "Stand", the name the third gesture
        // gives as its lead-in.
        EXPECT_EQ(engine.CurrentCommand(), u"Stand");
        // Every shorter length is tried, from an empty file to one byte less than the whole.
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
            QByteArray part = bytes.left(cut);
            // The length field takes bytes 36 to 39, so a shorter part has no complete one to
            // mend. Without mending, every longer cut would be refused for its length, and the
            // checks behind that one would never run.
            if (part.size() >= 40) {
                for (int i = 0; i < 4; ++i)
                    part[36 + i] = char(uint32_t(cut) >> (8 * i));
            }
            // A cut may still open, for example when it loses only the end of the last record's
            // data; the damage must then show when that gesture is read.
            if (!Open(part)) {
                EXPECT_FALSE(file.LastError().isEmpty());
                continue;
            }
            for (int g = 0; g < int(file.Gestures().size()); ++g) {
                TGestureRecord record;
                const bool read = file.ReadGesture(g, record);
                // Gestures before the cut may read well, so success is accepted too; what may not
                // happen is a failure without a reason. The cut length is printed to repeat the
                // case.
                EXPECT_TRUE(read || !file.LastError().isEmpty()) << cut;
            }
        }
    }
}

}  // namespace
}  // namespace kv::test
