/*
 * Runs the file calls that scripts make on a handle table against real files in a temporary data
 * folder. What a call wrote is checked by reading the file a second time from disk while the
 * handle is still open, so bytes have to be in the file when a write returns, not in a buffer
 * waiting for the close. Calls that fail answer 0, false or an empty string, and a name that leads
 * out of the data folder also adds a line to the fixture's log. Reading and writing share one
 * position for each handle, which is why tests go back to 0 before they read.
 */
#include "scene/handles/object_manager.h"

#include "scene/handles/handles_fixture.h"
#include "write_faults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace kv {
namespace {

using ScriptFiles = test::HandlesTest;

TEST_F(ScriptFiles, LinesWrittenReadBackOneByOne)
{
    // The null string writes a bare CR LF and reads back as an empty line, which Qt compares equal
    // to a null one.
    const QString lines[] = {u"Bai 1: 2 + 3 = 5"_qs, QString(), u"caf\u00E9 \u00B1 \u00FF"_qs, u"x"_qs};
    const int32_t file = handles.CreateFile(u"lines.txt");
    ASSERT_NE(file, 0);
    for (const QString& line : lines)
        ASSERT_TRUE(handles.FileWriteLn(file, line));
    // 16 characters and the CR LF make 18 bytes; the empty line takes the next 2, so the third
    // line starts at byte 20.
    EXPECT_EQ(Contents("lines.txt").left(18), "Bai 1: 2 + 3 = 5\r\n");
    EXPECT_EQ(Contents("lines.txt").mid(20, 9), "caf\xE9 \xB1 \xFF\r") << "one byte per character";

    // Without this the reads would start where the last write ended, at the end of the file.
    handles.FileSetPosition(file, 0);
    double position = 0;
    for (const QString& line : lines) {
        EXPECT_FALSE(handles.IsEndOfFile(file));
        EXPECT_EQ(handles.FileReadLn(file), line);
        // One byte per character makes the line's length its size in bytes; the 2 is the CR LF.
        // The positions run 18, 20, 30, 33, so nothing read ahead may show in them.
        position += line.size() + 2;
        EXPECT_EQ(handles.FilePosition(file), position) << "after the line and its CR LF";
    }
    EXPECT_TRUE(handles.IsEndOfFile(file));
    // The same answer as for an empty line, so a reading loop has to ask IsEndOfFile to tell the
    // two apart.
    EXPECT_EQ(handles.FileReadLn(file), QString());
    EXPECT_TRUE(handles.IsEndOfFile(file));
    EXPECT_TRUE(handles.CloseFile(file));
    // The first close gave the handle up, so the second finds nothing under it.
    EXPECT_FALSE(handles.CloseFile(file));
}

TEST_F(ScriptFiles, CharactersOutsideTheCodePageAreWrittenAsQuestionMarks)
{
    const int32_t file = handles.CreateFile(u"vi.txt");
    ASSERT_TRUE(handles.FileWriteLn(file, u"\u0110i\u1EC3m \u20AC"_qs));
    EXPECT_EQ(Contents("vi.txt"), "?i?m \x80\r\n") << "the euro sign has its 8-bit code";
}

TEST_F(ScriptFiles, EveryKindOfLineEndEndsALine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // With 4095 letters the CR is byte 4096 and the LF the first byte after it. A reader that
    // fetches 4096 bytes at a time must remember the CR, or the LF would count as an extra empty
    // line.
    const QByteArray longLine(4095, 'a');
    const Case cases[] = {
        {"LF, CR, CR LF and none", "a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"empty lines", "\r\n\n\r", {"", "", ""}},
        {"a CR LF split by the read-ahead", longLine + "\r\nnext", {QString::fromLatin1(longLine), "next"}},
        {"a byte-order mark makes the file UTF-8",
         "\xEF\xBB\xBF\xC4\x90i\xE1\xBB\x83m\r\nhai\r\n",
         {u"\u0110i\u1EC3m"_qs, "hai"}},
        {"without one every byte is its own code", "\xC4\x90\r\n", {u"\u00C4\u0090"_qs}},
    };
    for (const Case& c : cases) {
        Put("in.txt", c.bytes);
        const int32_t file = handles.OpenFile(u"in.txt", false);
        ASSERT_NE(file, 0) << c.name;
        QStringList read;
        // The end must be reported straight after the last line end, or a file ending in CR LF
        // would give one empty line too many; a last line without an end, such as "d", still has
        // to be returned.
        while (!handles.IsEndOfFile(file))
            read.append(handles.FileReadLn(file));
        EXPECT_EQ(read, c.lines) << c.name;
        handles.CloseFile(file);
    }
}

// Counts 1, 2 and 4 are widths in bytes; count 3 also writes two bytes but reads them back signed,
// so FF FF is -1 under count 3 and 65535 under count 2.
TEST_F(ScriptFiles, ValuesAreWrittenAndReadInTheirWidths)
{
    struct Case {
        double value;
        int32_t count;
        QByteArray bytes;
        double readBack;
    };
    // Values are rounded to an integer, halves to the even one (2.5 to 2, 3.5 to 4), and cut to
    // the low bytes: 300 is 0x12C, so one byte keeps 0x2C, which is 44. Byte strings containing
    // zeros are given with their length, since they would otherwise end at the first one.
    const Case cases[] = {
        {300, 1, "\x2C", 44},
        {65535, 2, "\xFF\xFF", 65535},
        {-1, 3, "\xFF\xFF", -1},
        {-1, 2, "\xFF\xFF", 65535},
        {-2, 4, "\xFE\xFF\xFF\xFF", -2},
        {2.5, 4, QByteArray("\x02\x00\x00\x00", 4), 2},
        {3.5, 1, "\x04", 4},
        {4294967297.0, 4, QByteArray("\x01\x00\x00\x00", 4), 1},
    };
    for (const Case& c : cases) {
        const int32_t file = handles.CreateFile(u"v.bin");
        ASSERT_TRUE(handles.FileWriteValue(file, c.value, c.count)) << c.value;
        EXPECT_EQ(Contents("v.bin"), c.bytes) << c.value << " in count " << c.count;
        handles.FileSetPosition(file, 0);
        EXPECT_EQ(handles.FileReadValue(file, c.count), c.readBack) << c.value << " in count " << c.count;
        EXPECT_EQ(handles.FilePosition(file), c.bytes.size());
        handles.CloseFile(file);
    }
}

TEST_F(ScriptFiles, OtherCountsAndNumbersWithoutAnIntegerFormMoveNothing)
{
    Put("v.bin", "\x01");
    const int32_t file = handles.OpenFile(u"v.bin", true);
    for (int32_t count : {0, 5, -1}) {
        EXPECT_FALSE(handles.FileWriteValue(file, 1, count)) << count;
        EXPECT_EQ(handles.FileReadValue(file, count), 0) << count;
    }
    // 1e19 and -1e300 are finite but beyond a signed 64-bit integer, and converting such a double
    // in C++ is undefined, so they must be turned away before any conversion.
    const double noInteger[] = {std::nan(""), INFINITY, -INFINITY, 1e19, -1e300};
    for (double value : noInteger) {
        EXPECT_FALSE(handles.FileWriteValue(file, value, 4)) << value;
        // The answer is the position after the call, so 0 here means that the position stayed
        // where it was.
        EXPECT_EQ(handles.FileSetPosition(file, value), 0) << value;
    }
    EXPECT_EQ(handles.FileSetPosition(file, -1), 0) << "a negative position does not move";
    EXPECT_EQ(Contents("v.bin"), "\x01");
    // The file holds the single byte 01; with three zeros above it the value is 1, as the lowest
    // byte comes first.
    EXPECT_EQ(handles.FileReadValue(file, 4), 1) << "bytes past the end count as 0";
    // Only the byte that was there is stepped over, not the four asked for.
    EXPECT_EQ(handles.FilePosition(file), 1);
    // A position past the end is accepted, and the size below shows that moving there does not
    // lengthen the file.
    EXPECT_EQ(handles.FileSetPosition(file, 2.5), 2) << "halves go to even";
    EXPECT_EQ(handles.FileSize(file), 1);
}

TEST_F(ScriptFiles, TextIsWrittenInExactlyItsCount)
{
    struct Case {
        const char* text;
        int32_t count;
        QByteArray bytes;
    };
    // Short text is filled up with zeros and long text is cut. A count of 0 or less writes nothing
    // and still succeeds. The 70000 case makes the filling itself long, with no text before it.
    const Case cases[] = {
        {"abc", 5, QByteArray("abc\0\0", 5)}, {"abc", 2, "ab"}, {"abc", 0, ""}, {"abc", -7, ""},
        {"", 70000, QByteArray(70000, '\0')},
    };
    for (const Case& c : cases) {
        const int32_t file = handles.CreateFile(u"t.bin");
        EXPECT_TRUE(handles.FileWriteText(file, QString::fromLatin1(c.text), c.count)) << c.count;
        EXPECT_EQ(Contents("t.bin"), c.bytes) << c.text << " in " << c.count;
        handles.CloseFile(file);
    }
}

TEST_F(ScriptFiles, TextIsReadUpToItsCountAndEndsAtTheFirstZero)
{
    Put("t.bin", QByteArray("ab\0cd\xE9", 6));
    const int32_t file = handles.OpenFile(u"t.bin", false);
    EXPECT_EQ(handles.FileReadText(file, 0), QString());
    EXPECT_EQ(handles.FilePosition(file), 0);
    // The four bytes are a, b, zero and c. The text stops at the zero, but c is used up too, so
    // the next read starts at d.
    EXPECT_EQ(handles.FileReadText(file, 4), u"ab"_qs);
    EXPECT_EQ(handles.FilePosition(file), 4) << "the whole count is read";
    // The count is an upper limit that a script may set far beyond the file; only the two bytes
    // left are returned.
    EXPECT_EQ(handles.FileReadText(file, INT32_MAX), u"d\u00E9"_qs) << "what is left; bytes are their own codes";

    // Two bytes per character, low byte first: 10 01 is U+0110 and C3 1E is U+1EC3. A zero
    // character and an A follow.
    Put("u.bin", QByteArray("\x10\x01\x69\x00\xC3\x1E\x00\x00\x41\x00", 10));
    const int32_t unicode = handles.OpenFile(u"u.bin", false);
    EXPECT_EQ(handles.FileReadUnicodeText(unicode, 2), u"\u0110i"_qs);
    // Counts are in characters here. The six bytes left are all read, so the A behind the NUL is
    // dropped and the file is at its end.
    EXPECT_EQ(handles.FileReadUnicodeText(unicode, 10), u"\u1EC3"_qs) << "ends at the NUL";
    EXPECT_TRUE(handles.IsEndOfFile(unicode));
    EXPECT_EQ(handles.FileReadUnicodeText(unicode, -1), QString());
}

TEST_F(ScriptFiles, NamesLeadingOutOfTheDataFolderAreRefused)
{
    // Both kinds of slash count as separators, and a drive letter is refused even where the system
    // would take it as part of an ordinary name. The empty name and "." would mean the data folder
    // itself.
    const char16_t* names[] = {u"../outside.txt",
                               u"..\\outside.txt",
                               u"sub/../../outside.txt",
                               u"/tmp/kavoti_absolute.txt",
                               u"C:\\outside.txt",
                               u"c:/outside.txt",
                               u"",
                               u"."};
    // The target exists beforehand, so a name that got through would really open, empty or delete
    // it; with no such file the calls could fail merely because it is missing.
    QFile(root.filePath("outside.txt")).open(QIODevice::WriteOnly);
    for (const char16_t* name : names) {
        const QString text = QString::fromUtf16(name);
        log.clear();
        EXPECT_EQ(handles.CreateFile(text), 0) << text.toStdString();
        EXPECT_EQ(handles.OpenFile(text, true), 0) << text.toStdString();
        EXPECT_EQ(handles.OpenFile(text, false), 0) << text.toStdString();
        EXPECT_FALSE(handles.FileExists(text)) << text.toStdString();
        EXPECT_FALSE(handles.DeleteFile(text)) << text.toStdString();
        // Five calls were made with this name, and FileExists and DeleteFile have to log theirs as
        // well.
        ASSERT_EQ(log.size(), 5) << text.toStdString() << ": one log line per refusal";
        EXPECT_TRUE(log[0].contains(QLatin1Char('"') + text + QLatin1Char('"'))) << log[0].toStdString();
    }
    EXPECT_EQ(handles.Count(), 0);
    EXPECT_TRUE(QFileInfo::exists(root.filePath("outside.txt"))) << "not deleted";
    EXPECT_EQ(QFileInfo(root.filePath("outside.txt")).size(), 0) << "not emptied or written";
    EXPECT_FALSE(QFileInfo::exists("/tmp/kavoti_absolute.txt"));
}

TEST_F(ScriptFiles, NamesInsideAreMatchedWithoutRegardToCase)
{
    Put("Sub/Data.TXT", "found\r\n");
    const int32_t file = handles.OpenFile(u"sub\\data.txt", false);
    ASSERT_NE(file, 0);
    EXPECT_EQ(handles.FileReadLn(file), u"found"_qs);
    EXPECT_TRUE(handles.FileExists(u"SUB/DATA.txt"));
    // There is no folder x, so the dots have to be resolved in the name itself before anything is
    // looked up on disk.
    EXPECT_TRUE(handles.FileExists(u"sub/./x/../data.txt"));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ScriptFiles, CreatingEmptiesOpeningNeedsAnExistingFile)
{
    Put("old.txt", "old contents");
    // This handle stays open on purpose: it is the one that Count finds at the end, after all the
    // failed calls.
    const int32_t created = handles.CreateFile(u"old.txt");
    ASSERT_NE(created, 0);
    EXPECT_EQ(handles.FileSize(created), 0);
    EXPECT_EQ(handles.OpenFile(u"missing.txt", true), 0);
    EXPECT_EQ(handles.OpenFile(u"missing.txt", false), 0);
    EXPECT_FALSE(QFileInfo::exists(InData("missing.txt"))) << "opening does not create";
    QDir(data).mkdir("folder");
    EXPECT_EQ(handles.OpenFile(u"folder", false), 0);
    EXPECT_EQ(handles.CreateFile(u"folder"), 0);
    // Creating a file does not create the folders on the way to it.
    EXPECT_EQ(handles.CreateFile(u"no/such/folder.txt"), 0);
    EXPECT_EQ(handles.Count(), 1) << "failures leave no handle";
    EXPECT_TRUE(log.isEmpty()) << "names inside the folder are no refusal";
}

TEST_F(ScriptFiles, DeletingTakesOnlyFiles)
{
    Put("gone.txt", "x");
    QDir(data).mkdir("folder");
    EXPECT_TRUE(handles.DeleteFile(u"GONE.txt"));
    EXPECT_FALSE(QFileInfo::exists(InData("gone.txt")));
    EXPECT_FALSE(handles.DeleteFile(u"gone.txt"));
    EXPECT_FALSE(handles.DeleteFile(u"folder"));
    EXPECT_TRUE(QFileInfo(InData("folder")).isDir());
}

TEST_F(ScriptFiles, WritesThatDoNotReachTheFileAnswerFalse)
{
    Put("read-only.txt", "kept");
    // Opened without write access, so each of the three writes has to report the refusal and leave
    // the contents alone.
    const int32_t readOnly = handles.OpenFile(u"read-only.txt", false);
    ASSERT_NE(readOnly, 0);
    EXPECT_FALSE(handles.FileWriteLn(readOnly, u"x"));
    EXPECT_FALSE(handles.FileWriteValue(readOnly, 1, 1));
    EXPECT_FALSE(handles.FileWriteText(readOnly, u"x", 3));
    EXPECT_EQ(Contents("read-only.txt"), "kept");

    // A full disk: the data folder's "full" is the device that refuses
    // every write for want of space.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // The link gives the device a name inside the data folder, as the table refuses names outside
    // it.
    ASSERT_TRUE(QFile::link("/dev/full", InData("full")));
    const int32_t full = handles.OpenFile(u"full", true);
    ASSERT_NE(full, 0);
    // The device reports the lack of space only when bytes are really sent to it, so a write that
    // stayed in a buffer would wrongly answer true.
    EXPECT_FALSE(handles.FileWriteLn(full, u"line"));
    EXPECT_FALSE(handles.FileWriteValue(full, 258, 2));
    EXPECT_FALSE(handles.FileWriteText(full, u"text", 4));
    // With no text at all, only the zeros can fail, so their result has to be looked at too.
    EXPECT_FALSE(handles.FileWriteText(full, u"", 100000)) << "the zeros fail as well";
}

// The disk fills up under a script's file: each write answers false, and
// the bytes before the place it failed at are as they were.
TEST_F(ScriptFiles, AWriteTheDiskRefusesAnswersFalseAndKeepsWhatWasThere)
{
    struct Case {
        const char* name;
        std::function<bool(int32_t)> write;
        qint64 fullFrom;  // the first byte the disk refuses
    };
    // The first three cases are refused from byte 0 on. In the last one the text and the first
    // zeros fit and the refusal comes at byte 100000, in the middle of the filling.
    const Case cases[] = {
        {"a line", [this](int32_t f) { return handles.FileWriteLn(f, u"line"); }, 0},
        {"a value", [this](int32_t f) { return handles.FileWriteValue(f, 258, 4); }, 0},
        {"a text", [this](int32_t f) { return handles.FileWriteText(f, u"text", 4); }, 0},
        {"the zeros after a text, past their first piece",
         [this](int32_t f) { return handles.FileWriteText(f, u"text", 200000); }, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("kept.txt", "0123456789");
        // The fault is matched by comparing whole paths, so links in the temporary folder's path
        // have to be resolved first or the comparison might never hold.
        const QString path = QFileInfo(InData("kept.txt")).canonicalFilePath();
        const int32_t file = handles.OpenFile(u"kept.txt", true);
        ASSERT_NE(file, 0);
        // Writing starts in the middle, so that there are bytes before it to be kept and bytes
        // after it that a partial write would change.
        handles.FileSetPosition(file, 4);
        {
            // Kept to an inner block so that the checks, the close and the next case's Put come
            // after it has gone.
            test::TWriteFaults full(
                [&](const QString& written, qint64 at) { return written == path && at >= c.fullFrom; });
            EXPECT_FALSE(c.write(file));
        }
        const QByteArray now = Contents("kept.txt");
        EXPECT_EQ(now.left(4), "0123");
        if (c.fullFrom == 0) {
            EXPECT_EQ(now, "0123456789") << "nothing reached the file";
        } else {
            // How many bytes arrive depends on the size of the pieces, so the test only asks for
            // less than the full 4 + 200000.
            EXPECT_LT(now.size(), 4 + 200000) << "the write stopped where the disk filled";
        }
        ASSERT_TRUE(handles.CloseFile(file));
    }
}

}  // namespace
}  // namespace kv
