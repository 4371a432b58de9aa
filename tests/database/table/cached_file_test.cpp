/*
 * Checks that reads through a cached file return what is on disk, wherever they start, and that a
 * write or resize through one object shows in another open on the same path. The tests fill a file
 * from Numbers and compare slices of that pattern with what read or ReadAt delivers. Refusals are
 * covered too: ranges outside the file and files that are not open.
 */
#include "database/table/cached_file.h"

#include "database/table/table_fixture.h"

namespace kv {
namespace {

using CachedFile = test::TableDir;

// Byte i is i * 13 cut to eight bits, so index 20 holds 260 - 256 = 4. The pattern repeats only
// after 256 bytes, so a read shifted by fewer does not match.
QByteArray Numbers(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(i * 13));
    return b;
}

TEST_F(CachedFile, ReadsWhatTheFileHolds)
{
    test::WriteAll(Path("f"), Numbers(200000));
    TCachedFile f(Path("f"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.size(), 200000);
    // Reading 20 bytes at 65530 crosses byte 65536, and at 199990 just 10 are left; mid() shortens
    // the expected slice the same way.
    for (qint64 at : {0, 100, 65530, 150000, 199990}) {
        ASSERT_TRUE(f.seek(at));
        EXPECT_EQ(f.read(20), Numbers(200000).mid(at, 20)) << at;
    }
    ASSERT_TRUE(f.seek(0));
    EXPECT_EQ(f.readAll(), Numbers(200000));
    EXPECT_TRUE(f.atEnd());
}

TEST_F(CachedFile, AWriteIsSeenByItsOwnWindowAndByOtherObjectsOfThePath)
{
    test::WriteAll(Path("f"), Numbers(1000));
    TCachedFile a(Path("f")), b(Path("f"));
    ASSERT_TRUE(a.open(QIODevice::ReadWrite));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    a.seek(10);
    b.seek(10);
    EXPECT_EQ(a.read(4), Numbers(1000).mid(10, 4));
    EXPECT_EQ(b.read(4), Numbers(1000).mid(10, 4));
    // Bytes 12 to 14 lie inside what both objects have just read, so a stale window would still
    // show the old values.
    a.seek(12);
    a.write("xyz");
    a.seek(10);
    b.seek(10);
    const QByteArray expected = Numbers(1000).mid(10, 2) + "xyz";
    EXPECT_EQ(a.read(5), expected);
    EXPECT_EQ(b.read(5), expected);
    a.seek(1000);
    a.write("tail");
    EXPECT_EQ(b.size(), 1004);
    ASSERT_TRUE(a.Resize(500));
    EXPECT_EQ(b.size(), 500);
    EXPECT_EQ(test::ReadAll(Path("f")).size(), 500);
}

TEST_F(CachedFile, ReadAtTakesExactlyWhatIsThereAndLeavesThePosition)
{
    const QByteArray bytes = Numbers(200000);
    test::WriteAll(Path("f"), bytes);
    TCachedFile f(Path("f")), writer(Path("f"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(7));
    std::vector<char> buffer(70000);
    char* got = buffer.data();
    for (qint64 at : {0, 65530, 65536 - 20, 150000, 200000 - 70000}) {
        ASSERT_TRUE(f.ReadAt(at, got, 20)) << at;
        EXPECT_EQ(QByteArray(got, 20), bytes.mid(at, 20)) << at;
    }
    ASSERT_TRUE(f.ReadAt(200000 - 70000, got, 70000));  // more than a window
    EXPECT_EQ(QByteArray(got, 70000), bytes.right(70000));
    EXPECT_TRUE(f.ReadAt(200000, got, 0));
    // One byte too many, 199990 + 11 = 200001, fails the call instead of giving a short read.
    EXPECT_FALSE(f.ReadAt(199990, got, 11));
    EXPECT_FALSE(f.ReadAt(-1, got, 1));
    EXPECT_EQ(f.pos(), 7);
    EXPECT_EQ(f.read(3), bytes.mid(7, 3));
    // Bytes another object of the path wrote since are read, not the window's.
    writer.seek(65531);
    writer.write("new");
    ASSERT_TRUE(f.ReadAt(65530, got, 5));
    EXPECT_EQ(QByteArray(got, 5), bytes.mid(65530, 1) + "new" + bytes.mid(65534, 1));
    TCachedFile closed(Path("f"));
    EXPECT_FALSE(closed.ReadAt(0, got, 1));
}

TEST_F(CachedFile, AMissingFileDoesNotOpen)
{
    TCachedFile f(Path("none"));
    EXPECT_FALSE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.isOpen());
}

}  // namespace
}  // namespace kv
