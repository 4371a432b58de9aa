/*
 * Checks that Compact drops the deleted records and their memos from a table, keeps the rest in
 * order, and leaves the object open and writable in its old mode. The tests mark records deleted,
 * call Compact, then look through the same object as well as at the files on disk or through a
 * second object. Negative codes report refusals and a copy that could not be written. Version 2
 * tables, built by hand, come out as version 3.
 */
#include "database/table/record_maps.h"
#include "database/table/table_fixture.h"
#include "write_faults.h"

#include <QDir>

namespace kv {
namespace {

class Compact : public test::TableDir {
protected:
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    // Both counters come from the head of the memo file on disk, not from the open table: bytes in
    // use at 46, number of memos at 54.
    uint32_t MemoUsed() const { return test::U32At(test::ReadAll(Path("t.odm")), 46); }
    uint32_t MemoCount() const { return test::U32At(test::ReadAll(Path("t.odm")), 54); }
};

TEST_F(Compact, TenRecordsWithThreeDeletedLeaveSeven)
{
    MakeNumbered("t.odf", 10, true);
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    for (uint32_t k : {2u, 5u, 9u}) {
        t.Go(k);
        t.SetDeleted(true);
    }
    const uint32_t usedBefore = MemoUsed();
    std::vector<std::pair<int32_t, int32_t>> progress;
    EXPECT_EQ(t.Compact([&](int32_t at, int32_t of) { progress.push_back({at, of}); }), 0);
    // One call for each of the ten old records, the deleted ones included.
    EXPECT_EQ(progress.size(), 10u);
    EXPECT_EQ(progress.back(), (std::pair<int32_t, int32_t>{10, 10}));
    EXPECT_EQ(t.State(), odfOk);
    EXPECT_EQ(t.FullReccount(), 7u);
    EXPECT_EQ(t.Header().hdfDeleteds, 0u);
    EXPECT_EQ(t.RecNo(), 1u);
    // The deleted records' chains are free, the live ones still read.
    EXPECT_EQ(MemoCount(), 7u);
    // Each dropped memo, such as "memo 2", is 6 bytes behind a 12-byte block head, so three give
    // back 3 * 18 = 54 bytes.
    EXPECT_EQ(MemoUsed(), usedBefore - 3 * (12 + 6));
    std::vector<int32_t> left;
    for (uint32_t k = 1; k <= 7; ++k) {
        t.Go(k);
        left.push_back(t.GetFl(u"N"));
        EXPECT_EQ(t.ReadFromMemo(u"M"), "memo " + QByteArray::number(t.GetFl(u"N")));
        EXPECT_FALSE(t.Deleted());
    }
    EXPECT_EQ(left, (std::vector<int32_t>{1, 3, 4, 6, 7, 8, 10}));
    // The table can be written on after compaction.
    ASSERT_TRUE(t.AppendBlank());
    t.SetFl(u"N", 11);
    t.Flush();
    TODFFile again(Path("t.odf"), odfOpenRead);
    EXPECT_EQ(again.FullReccount(), 8u);
    // Seven kept records plus the new one account for the file's whole length; no bytes of the
    // old, longer table remain behind them.
    EXPECT_EQ(QFileInfo(Path("t.odf")).size(), again.Header().hdfOffset + 8 * again.Header().hdfRecSize);
}

TEST_F(Compact, NoWorkFilesAreLeftAndNoFixedNamesAreUsed)
{
    MakeNumbered("t.odf", 4, true);
    // Files with the names an older compaction used must not be touched.
    test::WriteAll(Path("~odf0000.odf"), "not mine");
    test::WriteAll(Path("~odf0000.odm"), "not mine either");
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    t.Go(3);
    t.SetDeleted(true);
    ASSERT_EQ(t.Compact(), 0);
    EXPECT_EQ(Files(), (QStringList{"t.odf", "t.odm", "~odf0000.odf", "~odf0000.odm"}));
    EXPECT_EQ(test::ReadAll(Path("~odf0000.odf")), "not mine");
    EXPECT_EQ(test::ReadAll(Path("~odf0000.odm")), "not mine either");
}

TEST_F(Compact, NothingDeletedChangesNothing)
{
    MakeNumbered("t.odf", 4, true);
    const QByteArray before = test::ReadAll(Path("t.odf"));
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    EXPECT_EQ(t.Compact(), -5);
    EXPECT_EQ(test::ReadAll(Path("t.odf")), before);
}

TEST_F(Compact, RefusedOnReadOnlyAndUnusableTables)
{
    MakeNumbered("t.odf", 4, true);
    {
        TODFFile t(Path("t.odf"), odfOpenReadWrite);
        // Without a deleted record the refusal could be the -5 for nothing to compact, which would
        // hide the -3 wanted here.
        t.SetDeleted(true);
    }
    TODFFile readOnly(Path("t.odf"), odfOpenRead);
    EXPECT_EQ(readOnly.Compact(), -3);
    TODFFile missing(Path("none.odf"), odfOpenReadWrite);
    EXPECT_EQ(missing.Compact(), -1);
}

TEST_F(Compact, ACopyThatCannotBeWrittenLeavesTheTableAsItWas)
{
    MakeNumbered("t.odf", 4, true);
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    t.Go(2);
    t.SetDeleted(true);
    // The deletion mark has to be on disk before the snapshot, or writing it later would look like
    // a change made by the failed compaction.
    ASSERT_TRUE(t.Flush());
    const QByteArray before = test::ReadAll(Path("t.odf"));
    const QString folder = QDir(dir.path()).canonicalPath() + u'/';
    {
        // Every new file in the table's folder, the compacted copy among them.
        test::TWriteFaults full([&](const QString& path, qint64) {
            // The table's own .odf and .odm stay writable, so the failure hits just the new files.
            return path.startsWith(folder) && !path.endsWith(u".odf") && !path.endsWith(u".odm");
        });
        EXPECT_EQ(t.Compact(), -4);
    }
    EXPECT_EQ(t.LastError().toStdString(),
              "t.odf: byte 255: the compacted copy could not be written (No space left on device)");
    EXPECT_EQ(test::ReadAll(Path("t.odf")), before);
    EXPECT_EQ(t.FullReccount(), 4u);
    EXPECT_EQ(t.RecNo(), 2u);
    EXPECT_EQ(t.GetFl(u"N"), 2);
    // The fault ended with its scope, so the same object now compacts: 4 - 1 = 3 records.
    EXPECT_EQ(t.Compact(), 0);
    EXPECT_EQ(t.FullReccount(), 3u);
}

// A version 2 table written by hand: head, field N (long), 3 records of
// which the second is deleted.
QByteArray VersionTwoTable(uint16_t reserved)
{
    // Length 13 takes in the literal's closing zero byte; 15 more make the 28-byte head.
    QByteArray b("Velmoran DBF", 13);
    b.append(QByteArray(15, 0));
    test::PutU32At(b, 13, 1);  // deleted
    b[17] = char(reserved);
    test::PutU32At(b, 19, 3);  // records
    // Records start after the head and one 18-byte descriptor, at 46, and take 5 bytes each: the
    // deleted flag and a four-byte number.
    b[23] = char(28 + 18);
    b[25] = 5;
    QByteArray field(18, 0);
    field[0] = 'N';
    field[11] = char(ftLongInt);
    field[12] = 1;
    field[16] = 4;
    b.append(field);
    for (int k = 1; k <= 3; ++k) {
        b.append(char(k == 2 ? 1 : 0));
        QByteArray n(4, 0);
        n[0] = char(k);
        b.append(n);
    }
    return b;
}

TEST_F(Compact, AVersionTwoTableBecomesVersionThree)
{
    test::WriteAll(Path("v2.odf"), VersionTwoTable(0));
    {
        TODFFile t(Path("v2.odf"), odfOpenReadWrite);
        ASSERT_EQ(t.State(), odfOk);
        ASSERT_EQ(t.Compact(), 0);
        EXPECT_EQ(t.ODFVersion(), 3);
        EXPECT_EQ(t.FullReccount(), 2u);
        t.Go(2);
        EXPECT_EQ(t.GetFl(u"N"), 3);
    }
    TODFFile t(Path("v2.odf"), odfOpenRead);
    EXPECT_EQ(t.ODFVersion(), 3);
    EXPECT_EQ(t.Header().hdStructSize, 126);
    // The head grew from 28 to 126 bytes, which moves the records from 46 to 144.
    EXPECT_EQ(t.Header().hdfOffset, 126 + 18);
    t.Go(2);
    EXPECT_EQ(t.GetFl(u"N"), 3);
}

TEST_F(Compact, AVersionTwoReservedWordOfOneDoesNotMakeAnArchive)
{
    test::WriteAll(Path("v2.odf"), VersionTwoTable(1));
    {
        TODFFile t(Path("v2.odf"), odfOpenReadWrite);
        ASSERT_EQ(t.State(), odfOk);
        EXPECT_FALSE(t.Archived());
        ASSERT_EQ(t.Compact(), 0);
    }
    // Reopened for writing, so that ReadOnly() being false shows the compacted file is not taken
    // for an archive.
    TODFFile t(Path("v2.odf"), odfOpenReadWrite);
    ASSERT_EQ(t.State(), odfOk);
    EXPECT_FALSE(t.Archived());
    EXPECT_FALSE(t.ReadOnly());
    EXPECT_EQ(t.FullReccount(), 2u);
    t.Go(2);
    EXPECT_EQ(t.GetFl(u"N"), 3);
}

TEST_F(Compact, TheOpenModeSurvivesCompaction)
{
    MakeNumbered("t.odf", 3);
    TODFFile t(Path("t.odf"), odfOpenReadWrite | odfShareExclusive);
    t.SetDeleted(true);
    ASSERT_EQ(t.Compact(), 0);
    EXPECT_EQ(t.Mode(), odfOpenReadWrite | odfShareExclusive);
    ASSERT_TRUE(t.AppendBlank());
    t.SetFl(u"N", 4);
    t.Flush();
    TODFFile other(Path("t.odf"), odfOpenRead | odfShareExclusive);
    ASSERT_EQ(other.State(), odfOk);
    // Three records less the deleted first, plus the appended one, put N = 4 on record 3.
    other.Go(3);
    EXPECT_EQ(other.GetFl(u"N"), 4);
}

}  // namespace
}  // namespace kv
