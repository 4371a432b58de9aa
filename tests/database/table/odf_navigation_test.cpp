/*
 * Checks how a table moves between records and how edits, appends and removals behave on the way.
 * A position passes through the filter, then the index, to a physical record, which is loaded into
 * a buffer; RecNo tells the position and CurrentRecord the physical record, or 0 when none is
 * loaded. The fixture makes a ten-record table in which record k holds N = k, the name Rk and the
 * memo "memo k". Leaving a record stores its changes, so tests move away or close the table before
 * they check what was kept.
 */
#include "database/table/record_maps.h"
#include "database/table/table_fixture.h"

#include <csignal>
#include <sys/resource.h>

namespace kv {
namespace {

class Navigation : public test::TableDir {
protected:
    void SetUp() override
    {
        MakeNumbered("t.odf", 10, true);
        t = std::make_unique<TODFFile>(Path("t.odf"), odfOpenReadWrite);
        ASSERT_EQ(t->State(), odfOk);
    }
    // Held by pointer so that a test can close the file with reset() and then change or reopen it.
    std::unique_ptr<TODFFile> t;
};

TEST_F(Navigation, OpeningLoadsTheFirstRecord)
{
    EXPECT_EQ(t->RecNo(), 1u);
    EXPECT_EQ(t->CurrentRecord(), 1u);
    EXPECT_EQ(t->GetFl(u"N"), 1);
    EXPECT_EQ(t->Reccount(), 10u);
}

TEST_F(Navigation, PositionsOutsideTheTableChangeNothing)
{
    t->Go(4);
    t->Go(0);
    EXPECT_EQ(t->RecNo(), 4u);
    t->Go(11);
    EXPECT_EQ(t->RecNo(), 4u);
    EXPECT_EQ(t->GetFl(u"N"), 4);
}

TEST_F(Navigation, AFilterShowsItsEntries)
{
    t->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{7, 3, 9}));
    EXPECT_EQ(t->Reccount(), 3u);
    EXPECT_EQ(t->FullReccount(), 10u);
    EXPECT_EQ(t->GetFl(u"N"), 7);  // setting a filter goes to its first entry
    t->Go(2);
    EXPECT_EQ(t->GetFl(u"N"), 3);
    EXPECT_EQ(t->RecnoWithouFilter(3), 9u);
    // A position past the filter but inside the table loads nothing.
    t->Go(5);
    EXPECT_EQ(t->RecNo(), 5u);
    EXPECT_EQ(t->CurrentRecord(), 0u);
    EXPECT_EQ(t->GetFl(u"N"), 3);
    t->SetUseFilter(false);
    EXPECT_EQ(t->Reccount(), 10u);
    t->Go(5);
    EXPECT_EQ(t->GetFl(u"N"), 5);
    t->SetFilterTo(nullptr);
    EXPECT_EQ(t->Filter(), nullptr);
}

TEST_F(Navigation, FilterMapsFirstThenTheIndex)
{
    t->SetIndexer(std::make_unique<test::VectorMap>(std::vector<uint32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(t->GetFl(u"N"), 10);
    t->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{2, 4}));
    EXPECT_EQ(t->Reccount(), 2u);
    // Position 1 is filter entry 2, and index entry 2 is record 9; position 2 goes through index
    // entry 4 to record 7.
    EXPECT_EQ(t->GetFl(u"N"), 9);
    t->Go(2);
    EXPECT_EQ(t->GetFl(u"N"), 7);
}

TEST_F(Navigation, RecordNumbersFromOutsideAreClampedToTheTable)
{
    t->Go(2);
    // Of these entries only 4 is a record of the table. The entries 11, 0xFFFFFFFF and 0 load
    // nothing, and the buffer keeps record 4.
    t->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{4, 11, 0xFFFFFFFF, 0}));
    EXPECT_EQ(t->GetFl(u"N"), 4);
    for (uint32_t p = 2; p <= 4; ++p) {
        t->Go(p);
        EXPECT_EQ(t->CurrentRecord(), 0u) << p;
        EXPECT_EQ(t->GetFl(u"N"), 4) << p;
    }
}

TEST_F(Navigation, GoStoresChangesAndGoWithoutUpdateDropsThem)
{
    t->Go(3);
    t->SetFl(u"N", 333);
    t->Go(4);
    t->SetFl(u"N", 444);
    t->GoWithoutUpdate(5);
    t->Go(3);
    EXPECT_EQ(t->GetFl(u"N"), 333);
    t->Go(4);
    EXPECT_EQ(t->GetFl(u"N"), 4);
}

TEST_F(Navigation, AnUnchangedRecordIsNeverRewritten)
{
    t->Go(2);
    // Another writer changes record 2 behind this table's back; moving on
    // must not put the old bytes back.
    {
        TODFFile other(Path("t.odf"), odfOpenReadWrite);
        other.Go(2);
        other.SetFl(u"N", 222);
        // The move stores 222 in the file, while t still has the old bytes of record 2 in its
        // buffer.
        other.Go(3);
    }
    t->Go(3);
    t->Go(2);
    EXPECT_EQ(t->GetFl(u"N"), 222);
}

TEST_F(Navigation, TheDeletedCountFollowsTheFlag)
{
    t->Go(2);
    t->SetDeleted(true);
    // Setting the flag to what it already is must not count the record again.
    t->SetDeleted(true);
    EXPECT_TRUE(t->Deleted());
    EXPECT_EQ(t->Header().hdfDeleteds, 1u);
    t->SetDeleted(false);
    t->SetDeleted(false);
    EXPECT_EQ(t->Header().hdfDeleteds, 0u);
    t->SetDeleted(true);
    // Puts the flag and the count in the file while t stays open, so that the second table can see
    // them.
    t->Flush();
    TODFFile again(Path("t.odf"), odfOpenRead);
    EXPECT_EQ(again.Header().hdfDeleteds, 1u);
    again.Go(2);
    EXPECT_TRUE(again.Deleted());
}

TEST_F(Navigation, AppendBlankOnAnEmptyTable)
{
    auto empty = TODFFile::CreateNew(Path("e.odf"), test::NameNumberMemo());
    ASSERT_TRUE(empty->AppendBlank());
    EXPECT_EQ(empty->RecNo(), 1u);
    EXPECT_EQ(empty->Reccount(), 1u);
    EXPECT_FALSE(empty->Deleted());
    EXPECT_EQ(empty->GetFl(u"N"), 0);
    EXPECT_EQ(empty->FileSize(), empty->Header().hdfOffset + empty->Header().hdfRecSize);
}

TEST_F(Navigation, AppendBlankWritesAfterTheLastRecordNotAtTheFileEnd)
{
    t.reset();
    QFile f(Path("t.odf"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(100, 'x'));
    f.close();
    const qint64 size = QFileInfo(Path("t.odf")).size();
    {
        TODFFile table(Path("t.odf"), odfOpenReadWrite);
        ASSERT_TRUE(table.AppendBlank());
        table.SetFl(u"N", 11);
    }
    // The 25-byte record went over part of the 100 extra bytes, so the size is the same. The empty
    // NAME below shows that the x bytes there were cleared.
    EXPECT_EQ(QFileInfo(Path("t.odf")).size(), size);
    TODFFile table(Path("t.odf"), odfOpenRead);
    table.Go(11);
    EXPECT_EQ(table.GetFl(u"N"), 11);
    EXPECT_EQ(table.GetFs(u"NAME"), "");
}

// Files of this process may not grow past their present size while it lives.
class FileSizeLimit {
public:
    // The order matters: by default SIGXFSZ ends the process, so it is ignored before the limit
    // drops. Only the soft limit changes, which lets the destructor raise it again without
    // privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved{};
};

TEST_F(Navigation, AFailedAppendLeavesTheCurrentRecordAsItWas)
{
    t->Go(2);
    {
        // The limit is the file's present size, so there is no room for one more record. It is
        // lifted at the end of the block, before the edit below is stored.
        FileSizeLimit full(rlim_t(QFileInfo(Path("t.odf")).size()));
        EXPECT_FALSE(t->AppendBlank());
    }
    EXPECT_EQ(t->FullReccount(), 10u);
    EXPECT_EQ(t->CurrentRecord(), 2u);
    EXPECT_EQ(t->GetFs(u"NAME"), "R2");
    // An edit after the failure shows that the buffer still belongs to record 2: name and memo
    // must survive the store, with N alone changed.
    t->SetFl(u"N", 22);
    t->Go(3);
    t.reset();
    TODFFile again(Path("t.odf"), odfOpenRead);
    again.Go(2);
    EXPECT_EQ(again.GetFs(u"NAME"), "R2");
    EXPECT_EQ(again.GetFl(u"N"), 22);
    EXPECT_EQ(again.ReadFromMemo(u"M"), "memo 2");
}

TEST_F(Navigation, AppendBlankUnderAnIndexIsStillThePhysicalRecord)
{
    t->SetIndexer(std::make_unique<test::VectorMap>(std::vector<uint32_t>{2, 1}));
    ASSERT_TRUE(t->AppendBlank());
    // No index entry leads to the new record, so RecNo is its physical number, while Reccount
    // still counts the two index entries.
    EXPECT_EQ(t->RecNo(), 11u);
    EXPECT_EQ(t->CurrentRecord(), 11u);
    EXPECT_EQ(t->Reccount(), 2u);
}

TEST_F(Navigation, InsertBlankMovesTheRestUp)
{
    auto small = TODFFile::CreateNew(Path("s.odf"), test::NameNumberMemo());
    for (int k = 1; k <= 5; ++k) {
        small->AppendBlank();
        small->SetFl(u"N", k);
    }
    small->Go(3);
    ASSERT_TRUE(small->InsertBlank());
    EXPECT_EQ(small->FullReccount(), 6u);
    EXPECT_EQ(small->RecNo(), 3u);
    EXPECT_EQ(small->GetFl(u"N"), 0);
    small->SetFl(u"N", 30);
    // Closing stores the pending 30. The fresh table then reads from the file, where the old
    // records 3 to 5 have become 4 to 6.
    small.reset();
    TODFFile again(Path("s.odf"), odfOpenRead);
    std::vector<int32_t> n;
    for (uint32_t k = 1; k <= again.FullReccount(); ++k) {
        again.Go(k);
        n.push_back(again.GetFl(u"N"));
    }
    EXPECT_EQ(n, (std::vector<int32_t>{1, 2, 30, 3, 4, 5}));
}

TEST_F(Navigation, RemoveFreesTheMemosMarksTheRecordAndGoesToTheFirst)
{
    t->Go(4);
    t->Remove();
    EXPECT_EQ(t->RecNo(), 1u);
    t->Go(4);
    EXPECT_TRUE(t->Deleted());
    EXPECT_EQ(t->GetFm(u"M"), TMemoField());
    EXPECT_EQ(t->Header().hdfDeleteds, 1u);
    const QByteArray memo = test::ReadAll(Path("t.odm"));
    EXPECT_EQ(test::U32At(memo, 54), 9u);  // memos left
}

TEST_F(Navigation, RemoveUnderAFilterDropsTheIndexEntryTheFilterMapsTo)
{
    auto index = std::make_unique<test::VectorMap>(std::vector<uint32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    // The table owns the index after the move below; this pointer is for looking at it while the
    // table keeps it.
    test::VectorMap* seen = index.get();
    t->SetIndexer(std::move(index));
    t->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{5, 2}));
    t->Go(2);  // index entry 2: record 9
    ASSERT_EQ(t->GetFl(u"N"), 9);
    t->Remove();
    // The index is told its own entry number, 2, and not record 9; the entries after it move up by
    // one.
    EXPECT_EQ(seen->removed, (std::vector<uint32_t>{2}));
    EXPECT_EQ(seen->entries, (std::vector<uint32_t>{10, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(Navigation, WithoutALoadedRecordNothingIsRemovedOrMarked)
{
    t->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{7, 3, 9}));
    t->Go(2);
    t->Go(5);  // past the filter: the buffer still holds record 3
    ASSERT_EQ(t->CurrentRecord(), 0u);
    // Both calls must do nothing: the buffer shows record 3 but CurrentRecord is 0, and acting on
    // the buffer would flag record 3 or free its memo.
    t->SetDeleted(true);
    t->Remove();
    EXPECT_EQ(t->Header().hdfDeleteds, 0u);
    EXPECT_EQ(test::U32At(test::ReadAll(Path("t.odm")), 54), 10u);  // no memo freed
    t->SetFilterTo(nullptr);
    t->Go(3);
    EXPECT_FALSE(t->Deleted());
    EXPECT_EQ(t->ReadFromMemo(u"M"), "memo 3");
    // Freed blocks would have gone to the next memo saved.
    ASSERT_TRUE(t->AppendBlank());
    ASSERT_EQ(t->SaveToMemo(u"M", "new 11", mkText), 0);
    t->Go(3);
    EXPECT_EQ(t->ReadFromMemo(u"M"), "memo 3");
}

TEST_F(Navigation, AReadOnlyTableRefusesEdits)
{
    t.reset();
    TODFFile r(Path("t.odf"), odfOpenRead);
    r.Go(2);
    r.SetDeleted(true);
    EXPECT_FALSE(r.Deleted());
    EXPECT_FALSE(r.AppendBlank());
    EXPECT_FALSE(r.InsertBlank());
    r.Remove();
    // A refused Remove does not go to the first record either.
    EXPECT_EQ(r.RecNo(), 2u);
    EXPECT_EQ(r.SaveToMemo(u"M", "x", 1), -1);
}

}  // namespace
}  // namespace kv
