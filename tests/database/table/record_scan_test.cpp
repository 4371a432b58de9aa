/*
 * Compares what a TRecordScan hands out, block by block, with what the table gives through its own
 * Go. The fixture turns a scan into texts or into places in the table's order, and walks the table
 * for the same texts. Plain, filtered, indexed, archived and empty tables are scanned, as well as
 * one with a changed record and one whose file shrinks after opening. A scan must also leave the
 * table on the record where it stood.
 */
#include "database/table/record_maps.h"
#include "database/table/record_scan.h"
#include "database/table/table_fixture.h"

#include <QFile>
#include <numeric>

namespace kv {
namespace {

class RecordScan : public test::TableDir {
protected:
    // NAME and N of every record the scan hands out, as "name:n".
    static std::vector<std::string> Scanned(TODFFile& t)
    {
        std::vector<std::string> seen;
        TRecordScan scan(t);
        // The places are worked out once for the scan and then applied to each record's bytes, so
        // reading a field needs no move of the table.
        const TFieldPlace name = scan.Place(*t.GetStructOfName(u"NAME"));
        const TFieldPlace n = scan.Place(*t.GetStructOfName(u"N"));
        while (scan.NextBlock())
            for (std::span<const uint8_t> record : scan.Block())
                seen.push_back(FieldText(name.In(record)).toByteArray().toStdString() + ":" +
                               std::to_string(LoadField<int32_t>(n.In(record))));
        // NextBlock gives false both at the end and on a failure; Failed tells the two apart.
        EXPECT_FALSE(scan.Failed());
        return seen;
    }

    // The place in the table's order of every record the scan hands out.
    static std::vector<uint32_t> Places(TODFFile& t)
    {
        std::vector<uint32_t> places;
        for (TRecordScan scan(t); scan.NextBlock();) {
            // Counting on from First is right only if a block has no gap in its places. Where bad
            // places lie between two good records, as in the filter test, the records must come in
            // separate blocks.
            uint32_t place = scan.Block().First();
            for ([[maybe_unused]] std::span<const uint8_t> record : scan.Block())
                places.push_back(place++);
        }
        return places;
    }

    // The same through the table's own moves.
    static std::vector<std::string> Walked(TODFFile& t)
    {
        std::vector<std::string> seen;
        for (uint32_t k = 1; k <= t.Reccount(); ++k) {
            t.Go(k);
            // A place counts only when the table really stands on it after Go; others are left out
            // of the walk.
            if (t.RecNo() == k)
                seen.push_back(t.GetStructOfName(u"NAME")->Fs().toStdString() + ":" +
                               std::to_string(t.GetStructOfName(u"N")->Fl()));
        }
        return seen;
    }
};

TEST_F(RecordScan, APlainTableIsScannedAcrossBlocksAsAWalkReadsIt)
{
    // More records than one block holds, so the scan reads several.
    MakeNumbered("t.odf", 20000);
    TODFFile t(Path("t.odf"), odfOpenRead);
    const std::vector<std::string> scanned = Scanned(t);
    ASSERT_EQ(scanned.size(), 20000u);
    EXPECT_EQ(scanned.front(), "R1:1");
    EXPECT_EQ(scanned[12345], "R12346:12346");
    EXPECT_EQ(scanned, Walked(t));
    std::vector<uint32_t> inOrder(20000);
    std::iota(inOrder.begin(), inOrder.end(), 1u);
    EXPECT_EQ(Places(t), inOrder);
}

TEST_F(RecordScan, FilterAndIndexGiveTheTableOrderAndBadPlacesArePassedOver)
{
    MakeNumbered("t.odf", 10);
    auto t = std::make_unique<TODFFile>(Path("t.odf"), odfOpenReadWrite);
    // The table has 10 records, so 11 and 0xFFFFFFFF name none. Record 4 stays at place 1 and
    // record 2 at place 4: the bad entries are skipped but still use up places 2 and 3.
    t->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{4, 11, 0xFFFFFFFF, 2}));
    EXPECT_EQ(Scanned(*t), (std::vector<std::string>{"R4:4", "R2:2"}));
    // Each record keeps its place in the table's order.
    EXPECT_EQ(Places(*t), (std::vector<uint32_t>{1, 4}));
    t->SetFilterTo(nullptr);
    // The index runs backwards, so place k holds record 11 - k and the scan starts with R10.
    t->SetIndexer(std::make_unique<test::VectorMap>(std::vector<uint32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    const std::vector<std::string> scanned = Scanned(*t);
    ASSERT_EQ(scanned.size(), 10u);
    EXPECT_EQ(scanned.front(), "R10:10");
    EXPECT_EQ(scanned, Walked(*t));
}

TEST_F(RecordScan, AnArchivedTableIsScannedAndLeftWhereItWas)
{
    MakeNumbered("t.odf", 5);
    {
        // The inner scope closes the source table before the archive is opened.
        TODFFile t(Path("t.odf"), odfOpenRead);
        ASSERT_TRUE(t.CreateArchive(Path("a.oda")));
    }
    TODFFile a(Path("a.oda"), odfOpenRead);
    ASSERT_TRUE(a.Archived());
    a.Go(3);
    EXPECT_EQ(Scanned(a), (std::vector<std::string>{"R1:1", "R2:2", "R3:3", "R4:4", "R5:5"}));
    EXPECT_EQ(a.RecNo(), 3u);
    // The field is checked besides the record number, to see that the scan did not leave another
    // record's bytes in the table's buffer.
    EXPECT_EQ(a.GetStructOfName(u"N")->Fl(), 3);
}

TEST_F(RecordScan, ThePendingChangeIsSeenAndTheTableStaysOnItsRecord)
{
    MakeNumbered("t.odf", 3);
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    t.Go(2);
    t.SetFl(u"N", 222);
    // Nothing has asked the table to save yet, but the scan must already show 222 for record 2.
    EXPECT_EQ(Scanned(t), (std::vector<std::string>{"R1:1", "R2:222", "R3:3"}));
    EXPECT_EQ(t.RecNo(), 2u);
    EXPECT_EQ(t.GetStructOfName(u"N")->Fl(), 222);
}

TEST_F(RecordScan, AFileCutShortUnderTheScanFailsWithTheReason)
{
    MakeNumbered("t.odf", 40000);
    TODFFile t(Path("t.odf"), odfOpenRead);
    QString reported;
    // The scan itself only tells that it failed. The reason arrives through the table's OnError,
    // so the handler is set before the scan starts.
    t.OnError = [&](TODFFile*, const QString& why) { reported = why; };
    // Another program cuts the file to a quarter after the table was opened.
    QFile cut(Path("t.odf"));
    ASSERT_TRUE(cut.resize(cut.size() / 4));
    TRecordScan scan(t);
    size_t seen = 0;
    while (scan.NextBlock())
        for ([[maybe_unused]] std::span<const uint8_t> record : scan.Block())
            ++seen;
    EXPECT_TRUE(scan.Failed());
    // The bound is strict, because whatever the file holds before its records takes its share of
    // the remaining quarter too.
    EXPECT_LT(seen, 40000u / 4);
    EXPECT_TRUE(reported.contains(u"lie past the end of the file")) << reported.toStdString();
}

TEST_F(RecordScan, AnEmptyTableHasNothingToScan)
{
    MakeNumbered("t.odf", 0);
    TODFFile t(Path("t.odf"), odfOpenRead);
    TRecordScan scan(t);
    EXPECT_FALSE(scan.NextBlock());
    EXPECT_FALSE(scan.Failed());
}

}  // namespace
}  // namespace kv
