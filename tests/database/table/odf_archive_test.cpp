/*
 * Tests TODFFile::CreateArchive and the reading of what it writes. MakeSource builds a small table
 * in source; a test may then change which fields, records or order the source shows, writes an
 * archive from it and opens that as a TODFFile of its own. The last three tests edit the archive's
 * bytes between writing and opening, which pins the stored layout as well as the reader's checks.
 * Their offsets and messages follow from the twelve fields and the values set in MakeSource, so a
 * change there moves them.
 */
#include "database/table/record_maps.h"
#include "database/table/table_fixture.h"

namespace kv {
namespace {

class Archive : public test::TableDir {
protected:
    // Three records of every type; record 2 deleted; memos of 100, 0 and 7 bytes.
    void MakeSource()
    {
        auto t = TODFFile::CreateNew(Path("src.odf"), test::EveryType());
        ASSERT_EQ(t->State(), odfOk);
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(t->AppendBlank());
            // Record 1 fills NAME to its eighth character while records 2 and 3 leave room, so
            // both full and short texts are stored.
            t->SetFs(u"NAME", k == 1 ? QByteArray("eightchr") : "n" + QByteArray::number(k));
            t->SetFc(u"CH", 'A' + k);
            t->SetFb(u"BY", k);
            t->SetFw(u"WO", 1000 * k);
            t->SetFi(u"SI", -k);
            t->SetFl(u"LI", 100000 * k);
            // 1.25, 2.25 and 3.25 have exact binary forms, so no rounding can blur the comparison
            // after a round trip.
            t->SetFr(u"RE", k + 0.25);
            t->SetFlog(u"LO", k != 2);
            t->SetFd(u"DA", {2024, uint8_t(k), 9});
            t->SetFe(u"FL", k * 1e10);
            t->SetFu(u"WS", QStringLiteral("w%1").arg(k));
        }
        t->Go(1);
        ASSERT_EQ(t->SaveToMemo(u"ME", QByteArray(100, 'm'), mkDex), 0);
        t->Go(2);
        t->SetDeleted(true);
        t->Go(3);
        ASSERT_EQ(t->SaveToMemo(u"ME", "seven!!", mkText), 0);
        source = std::move(t);
    }

    // Empty until MakeSource has run to its end. The table is then on record 3, so a test that
    // compares records moves it first.
    std::unique_ptr<TODFFile> source;
};

TEST_F(Archive, EveryFieldTypeRoundTripsThroughAnArchive)
{
    MakeSource();
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    // Opened for reading and writing on purpose: the archive still reports itself read-only, and
    // the memo calls further down are refused with -1 and false.
    TODFFile a(Path("a.oda"), odfOpenReadWrite);
    ASSERT_EQ(a.State(), odfOk);
    EXPECT_TRUE(a.Archived());
    EXPECT_TRUE(a.ReadOnly());
    EXPECT_EQ(a.Mode(), 0);
    EXPECT_EQ(a.ArchivedHeader().hdaVersion, 2u);
    EXPECT_FALSE(a.ArchivedHeader().hdaIndexed);
    EXPECT_EQ(a.IndexFieldType(), -1);
    EXPECT_EQ(a.FullReccount(), 3u);
    // The header keeps the source's count of one deleted record, while the records themselves,
    // record 2 included, read as not deleted below.
    EXPECT_EQ(a.Header().hdfDeleteds, 1u);
    for (uint32_t k = 1; k <= 3; ++k) {
        source->Go(k);
        a.Go(k);
        for (int f = 0; f < source->FieldCount(); ++f) {
            // A memo field is compared by its bytes and its style instead, after this loop.
            if (source->GetField(f)->FieldType() != ftMemo) {
                EXPECT_EQ(a.GetField(f)->GetDataStr(), source->GetField(f)->GetDataStr()) << k << " " << f;
            }
        }
        EXPECT_EQ(a.ReadFromMemo(u"ME"), source->ReadFromMemo(u"ME")) << k;
        EXPECT_EQ(a.GetFm(u"ME").mfStyle, source->GetFm(u"ME").mfStyle) << k;
        EXPECT_FALSE(a.Deleted());
    }
    a.Go(1);
    EXPECT_TRUE(a.IsMemoContiguous(u"ME"));
    EXPECT_EQ(a.ReadMemoToFile(Path("m.bin"), u"ME"), 100u);
    EXPECT_EQ(test::ReadAll(Path("m.bin")), QByteArray(100, 'm'));
    EXPECT_EQ(a.SaveToMemo(u"ME", "x", 1), -1);
    EXPECT_FALSE(a.DeleteMemo(u"ME"));
    // The memo is stored inline as its size + 12, its kind and its bytes.
    const QByteArray file = test::ReadAll(Path("a.oda"));
    // This is the position of the memo's first byte, so the four-byte size and the one-byte kind
    // lie just before it: 100 + 12 = 112, which is 0x70 with the low byte first.
    const int64_t at = a.MemoPositionInFile(u"ME");
    EXPECT_EQ(file.mid(at - 5, 5), QByteArray("\x70\x00\x00\x00\x09", 5));
    EXPECT_EQ(file.mid(at, 100), QByteArray(100, 'm'));
    EXPECT_FALSE(QFile::exists(Path("a.odm")));
}

TEST_F(Archive, UnusedFieldsAreLeftOut)
{
    MakeSource();
    // Twelve fields less these two leave ten. FL must still be found at its new place in the
    // shorter record.
    source->SetUseField(u"ME", false);
    source->SetUseField(u"WS", false);
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    TODFFile a(Path("a.oda"), odfOpenRead);
    ASSERT_EQ(a.State(), odfOk);
    EXPECT_EQ(a.FieldCount(), 10);
    EXPECT_FALSE(a.FieldExists(u"ME"));
    a.Go(3);
    EXPECT_EQ(a.GetFe(u"FL"), 3e10);
}

TEST_F(Archive, AnIndexedArchiveHoldsTheRecordsInIndexOrder)
{
    MakeSource();
    // The names in this order are n3, eightchr, n2, which is not sorted. The archive takes the
    // indexer's order as it is, so going through it by plain record number gives LI as 300000,
    // 100000, 200000.
    source->SetIndexer(std::make_unique<test::VectorMap>(std::vector<uint32_t>{3, 1, 2}, QStringLiteral("NAME")));
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    TODFFile a(Path("a.oda"), odfOpenRead);
    EXPECT_TRUE(a.ArchivedHeader().hdaIndexed);
    EXPECT_STREQ(a.ArchivedHeader().hdaIndexFieldname.data(), "NAME");
    EXPECT_TRUE(a.ArchivedHeader().hdaIndexCaseSensitive);
    EXPECT_FALSE(a.ArchivedHeader().hdaIndexAdvanced);
    EXPECT_EQ(a.IndexFieldType(), ftAnsiString);
    std::vector<int32_t> order;
    for (uint32_t k = 1; k <= 3; ++k) {
        a.Go(k);
        order.push_back(a.GetFl(u"LI"));
    }
    EXPECT_EQ(order, (std::vector<int32_t>{300000, 100000, 200000}));
}

TEST_F(Archive, AFilteredArchiveHoldsWhatTheFilterShows)
{
    MakeSource();
    source->SetFilterTo(std::make_unique<test::VectorMap>(std::vector<uint32_t>{3}));
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    TODFFile a(Path("a.oda"), odfOpenRead);
    EXPECT_EQ(a.FullReccount(), 1u);
    // No Go is needed: opening puts the table on its first record, here the source's record 3.
    EXPECT_EQ(a.GetFl(u"LI"), 300000);
}

TEST_F(Archive, AnArchiveIsNotArchivedAgain)
{
    MakeSource();
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    TODFFile a(Path("a.oda"), odfOpenRead);
    EXPECT_FALSE(a.CreateArchive(Path("b.oda")));
    EXPECT_FALSE(QFile::exists(Path("b.oda")));
}

TEST_F(Archive, OlderArchivesCountMemoSizesWithoutTheBlockHead)
{
    MakeSource();
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    QByteArray file = test::ReadAll(Path("a.oda"));
    // 126 bytes of file head and 12 field descriptors of 18 bytes put the archive head at byte
    // 342.
    const qsizetype archiveHead = 126 + 12 * 18;
    test::PutU32At(file, archiveHead + 27, 1);  // hdaVersion
    // Record 1's memo: 112 stored becomes 100, the bytes that follow.
    const qsizetype sizeAt = file.indexOf(QByteArray("\x70\x00\x00\x00\x09", 5));
    ASSERT_GT(sizeAt, 0);
    // The memo's bytes stay where they are. Under version 1 the reader must take 100 as it stands;
    // under version 2 it would take off 12 and return 88 bytes.
    test::PutU32At(file, sizeAt, 100);
    test::WriteAll(Path("old.oda"), file);
    TODFFile a(Path("old.oda"), odfOpenRead);
    ASSERT_EQ(a.State(), odfOk);
    EXPECT_EQ(a.ReadFromMemo(u"ME"), QByteArray(100, 'm'));
    a.Go(2);
    EXPECT_EQ(a.GetFs(u"NAME"), "n2");
}

TEST_F(Archive, DamagedArchivesFailCleanly)
{
    MakeSource();
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    const QByteArray good = test::ReadAll(Path("a.oda"));
    const qsizetype archiveHead = 126 + 12 * 18;
    // The address of the record table lies 19 bytes into the archive head, at byte 361 of the
    // file, and the table's first four bytes say where record 1 begins.
    const uint32_t table = test::U32At(good, archiveHead + 19);
    const uint32_t record1 = test::U32At(good, table);

    const qsizetype memo1 = good.indexOf(QByteArray("\x70\x00\x00\x00\x09", 5));  // 112 bytes, a DEX
    const qsizetype end = good.size();

    // Each row says why the archive does not open, or why its damaged
    // record reads as zeros.
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        // False where the damage is found while opening; true where the archive opens and one
        // record is spoilt.
        bool opens;
        QString reason;
    };
    // The numbers in the reasons follow from the edits. Cutting the file to 342 + 20 = 362 bytes
    // leaves one of the four bytes at 361, and dropping the last three bytes of the file leaves
    // one of the four that record 3 wants at end - 4.
    const Case cases[] = {
        {"archive head cut short", [&](QByteArray& b) { b.truncate(archiveHead + 20); }, false,
         "byte 361: 4 bytes wanted, 1 left"},
        {"address table past the file", [&](QByteArray& b) { test::PutU32At(b, archiveHead + 19, 0xFFFFFF00u); },
         false, "byte 361: the address table of 3 records runs past the end of the file"},
        {"record address past the file", [&](QByteArray& b) { test::PutU32At(b, table, 0x7FFFFFFF); }, true,
         QStringLiteral(
             "record 1: byte %1: the record is said to begin at byte 2147483647, past the end of the file")
             .arg(table)},
        {"text longer than the rest",
         [&](QByteArray& b) {
             // A text is stored as a two-byte length and its bytes. 0xFFFF claims 65535: NAME
             // takes its eight, which ends at record1 + 10, and the 65527 still to be passed over
             // are more than the file has.
             b[record1] = char(0xFF);
             b[record1 + 1] = char(0xFF);
         },
         true,
         QStringLiteral("record 1: byte %1: 65527 bytes wanted, %2 left")
             .arg(record1 + 10)
             .arg(end - record1 - 10)},
        {"memo size past the file", [&](QByteArray& b) { test::PutU32At(b, memo1, 0x7FFFFFFF); }, true,
         QStringLiteral("record 1: byte %1: a memo of 2147483647 bytes does not fit the archive").arg(memo1 + 5)},
        {"memo size below a block head", [&](QByteArray& b) { test::PutU32At(b, memo1, 5); }, true,
         QStringLiteral("record 1: byte %1: a memo of 5 bytes does not fit the archive").arg(memo1 + 5)},
        {"record cut short", [&](QByteArray& b) { b.truncate(b.size() - 3); }, true,
         QStringLiteral("record 3: byte %1: 4 bytes wanted, 1 left").arg(end - 4)},
    };
    for (const Case& c : cases) {
        QByteArray b = good;
        c.damage(b);
        test::WriteAll(Path("bad.oda"), b);
        TODFFile a(Path("bad.oda"), odfOpenRead);
        EXPECT_EQ(a.State() == odfOk, c.opens) << c.name;
        // Reads through all records, fields and memos, so the damage is met wherever it lies.
        // Where record 1 is harmed, reading records 2 and 3 after it must not replace its message.
        for (uint32_t k = 1; k <= a.FullReccount(); ++k) {
            a.Go(k);
            for (int f = 0; f < a.FieldCount(); ++f)
                a.GetField(f)->GetDataStr();
            a.ReadFromMemo(u"ME");
        }
        EXPECT_EQ(a.LastError(), QStringLiteral("bad.oda: ") + c.reason) << c.name;
    }
}

TEST_F(Archive, StoredTextLongerThanItsFieldIsCutToIt)
{
    MakeSource();
    ASSERT_TRUE(source->CreateArchive(Path("a.oda")));
    QByteArray b = test::ReadAll(Path("a.oda"));
    b[126 + 16] = 4;  // NAME's length in its descriptor: 8 becomes 4
    test::WriteAll(Path("cut.oda"), b);
    TODFFile a(Path("cut.oda"), odfOpenRead);
    ASSERT_EQ(a.State(), odfOk);
    // The stored length is still 8, so four bytes fill the field and the other four must be passed
    // over; otherwise CH would read the 't' of "tchr".
    EXPECT_EQ(a.GetFs(u"NAME"), "eigh");
    EXPECT_EQ(a.GetFc(u"CH"), 'B');  // the next field is read in its place
}

}  // namespace
}  // namespace kv
