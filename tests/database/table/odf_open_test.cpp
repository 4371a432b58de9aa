/*
 * Creates, opens, damages and reopens real table files through TODFFile, and checks the state, the
 * stored bytes and the error texts that result. Most tests write a table, let the object go out of
 * scope so that pending changes reach the file, then open it again or read its raw bytes. State
 * must be odfOk before records can be used; after a failed opening the object still exists and
 * answers lookups as an empty table does. Setters change the current record, which is stored when
 * another record is appended or the table is freed.
 */
#include "database/table/record_map.h"
#include "platform/byte_writer.h"

#include "database/table/log_lines.h"
#include "database/table/table_fixture.h"

#include <QDir>

namespace kv {
namespace {

using TableFile = test::TableDir;

// A version 2 table: 28-byte head, one 6-byte text field T and a byte B,
// records "abcde"/1 and "xy"/2, the second deleted.
QByteArray V2File(const char* signature, uint32_t deleteds, uint16_t reserved)
{
    QByteArray b;
    TByteWriter out(b);
    // The NUL is part of the stored signature. The shorter one then takes 13 bytes and is followed
    // by a 4-byte count and a 2-byte word, the longer one takes 17 and is followed by the word
    // alone; both reach byte 19.
    QByteArray code(signature);
    code.append('\0');
    out.Bytes(code);
    if (code.size() == 13) {
        out.U32(deleteds);
        out.U16(reserved);
    } else {
        out.U16(reserved);  // the longer signature already covers the deleted count
    }
    EXPECT_EQ(b.size(), 19);
    out.U32(2);            // records
    // The head is 19 + 4 + 2 + 2 + 1 = 28 bytes and two field descriptors of 18 bytes follow, so
    // the records begin at byte 64.
    out.U16(28 + 2 * 18);  // first record
    out.U16(1 + 6 + 1);
    out.U8(0);
    TODFStructure s;
    s.Add(ftAnsiString, u"T", 6);
    s.Add(ftByte, u"B");
    s.UpdatePosition();
    s.Write(out);
    // The length is given because the record starts with a NUL, where the one-argument constructor
    // would stop. The first byte is the deleted flag, then come 6 bytes of T and one of B.
    out.Bytes(QByteArray("\0abcde\0\x01", 8));
    out.Bytes(QByteArray("\x01xy\0\0\0\0\x02", 8));
    return b;
}

TEST_F(TableFile, EveryFieldTypeRoundTrips)
{
    {
        auto t = TODFFile::CreateNew(Path("all.odf"), test::EveryType());
        ASSERT_EQ(t->State(), odfOk);
        for (int k = 1; k <= 2; ++k) {
            // Appending the second record also stores the first, whose fields were set after its
            // own append.
            ASSERT_TRUE(t->AppendBlank());
            t->SetFs(u"NAME", "name" + QByteArray::number(k));
            t->SetFc(u"CH", 'a' + k);
            t->SetFb(u"BY", 200 + k);
            t->SetFw(u"WO", 60000 + k);
            t->SetFi(u"SI", -30000 - k);
            t->SetFl(u"LI", -2000000000 + k);
            ASSERT_TRUE(t->SetFr(u"RE", 1.5 * k));
            t->SetFlog(u"LO", k == 2);
            // Neither 2021 nor 2022 has a 29 February. The parts still come back as they were set,
            // so the field stores a date without checking it.
            t->SetFd(u"DA", {uint16_t(2020 + k), 2, 29});
            ASSERT_EQ(t->SaveToMemo(u"ME", "memo bytes " + QByteArray::number(k), mkText), 0);
            t->SetFe(u"FL", -1.0 / k);
            t->SetFu(u"WS", QString::fromUtf16(u"\u0110\u1ea1i") + QString::number(k));
        }
    }
    // The writing object is gone by now, so these values come from the file and not from a record
    // still in memory.
    TODFFile t(Path("all.odf"), odfOpenRead);
    ASSERT_EQ(t.State(), odfOk);
    EXPECT_EQ(t.ODFVersion(), 3);
    EXPECT_EQ(t.FullReccount(), 2u);
    EXPECT_EQ(t.FieldCount(), 12);
    for (uint32_t k = 1; k <= 2; ++k) {
        t.Go(k);
        EXPECT_EQ(t.GetFs(u"NAME"), "name" + QByteArray::number(k));
        EXPECT_EQ(t.GetFc(u"CH"), 'a' + k);
        EXPECT_EQ(t.GetFb(u"BY"), 200 + k);
        EXPECT_EQ(t.GetFw(u"WO"), 60000 + k);
        // k is unsigned here, so the sum wraps round to a large positive number. The cast brings
        // it back to the field's signed width: for k = 1 it is -30001 again.
        EXPECT_EQ(t.GetFi(u"SI"), int16_t(-30000 - k));
        EXPECT_EQ(t.GetFl(u"LI"), int32_t(-2000000000 + k));
        EXPECT_EQ(t.GetFr(u"RE"), 1.5 * k);
        EXPECT_EQ(t.GetFlog(u"LO"), k == 2);
        EXPECT_EQ(t.GetFd(u"DA"), (TODFDate{uint16_t(2020 + k), 2, 29}));
        EXPECT_EQ(t.ReadFromMemo(u"ME"), "memo bytes " + QByteArray::number(k));
        EXPECT_EQ(t.GetFm(u"ME").mfStyle, mkText);
        EXPECT_EQ(t.GetFe(u"FL"), -1.0 / k);
        EXPECT_EQ(t.GetFu(u"WS"), QString::fromUtf16(u"\u0110\u1ea1i") + QString::number(k));
    }
}

TEST_F(TableFile, ANewTableIsItsHeadAndFieldList)
{
    auto s = std::make_unique<TODFStructure>();
    s->Add(ftAnsiString, u"A", 10);
    s->Add(ftLongInt, u"B");
    s->Add(ftReal, u"C");
    s->UpdatePosition();
    auto t = TODFFile::CreateNew(Path("new.odf"), std::move(s));
    ASSERT_EQ(t->State(), odfOk);
    // The header takes 126 bytes and three descriptors take 3 * 18 = 54, which makes 180. A record
    // is 1 flag byte + 10 + 4 + 6 = 21.
    EXPECT_EQ(t->Header().hdfOffset, 180);
    EXPECT_EQ(t->Header().hdfRecSize, 21);
    EXPECT_EQ(t->Header().hdfHasMemo, 0);
    EXPECT_EQ(t->FileSize(), 180);
    EXPECT_EQ(t->RecNo(), 0u);
    EXPECT_EQ(t->ODFName(), u"new");
    EXPECT_FALSE(QFile::exists(Path("new.odm")));
    EXPECT_EQ(t->GetMetaData().size(), 180);  // the file holds no record slot yet
    // The table is freed first so that its bytes are read from a finished file.
    t.reset();
    const QByteArray b = test::ReadAll(Path("new.odf"));
    EXPECT_EQ(test::U32At(b, 0), 0x00030000u);
    EXPECT_EQ(test::U32At(b, 4), 0x00010000u);
}

TEST_F(TableFile, ANewTableWithAMemoFieldGetsItsMemoFile)
{
    auto t = TODFFile::CreateNew(Path("m.odf"), test::NameNumberMemo());
    EXPECT_EQ(t->State(), odfOk);
    EXPECT_EQ(t->Header().hdfHasMemo, 0xFF);
    // The memo file is made together with the table and holds 58 bytes before a memo is saved.
    EXPECT_EQ(test::ReadAll(Path("m.odm")).size(), 58);
}

TEST_F(TableFile, AMemoFileThatCannotBeCreatedIsReported)
{
    // A directory that already has the memo file's name makes creating that file fail. The table
    // then refuses new records, although its own file could be made.
    QDir(dir.path()).mkdir("m.odm");
    auto t = TODFFile::CreateNew(Path("m.odf"), test::NameNumberMemo());
    EXPECT_EQ(t->State(), odfNoMemo);
    EXPECT_FALSE(t->LastError().isEmpty());
    EXPECT_FALSE(t->AppendBlank());
}

TEST_F(TableFile, FreeingAnUnchangedTableWritesNothingButTheHeader)
{
    MakeNumbered("t.odf", 3, true);
    const QByteArray before = test::ReadAll(Path("t.odf"));
    {
        TODFFile t(Path("t.odf"), odfOpenReadWrite);
        for (uint32_t k = 1; k <= 3; ++k) {
            t.Go(k);
            EXPECT_EQ(t.GetFl(u"N"), int32_t(k));
        }
    }
    // The whole file is compared, so a header written again on closing must come out byte for byte
    // the same, and records that were merely visited must not change.
    EXPECT_EQ(test::ReadAll(Path("t.odf")), before);
}

TEST_F(TableFile, VersionTwoFilesOpen)
{
    test::WriteAll(Path("v.odf"), V2File("Velmoran DBF", 1, 0));
    TODFFile t(Path("v.odf"), odfOpenRead);
    ASSERT_EQ(t.State(), odfOk);
    EXPECT_EQ(t.ODFVersion(), 2);
    EXPECT_EQ(t.Header().hdStructSize, 28);
    EXPECT_EQ(t.Header().hdfDeleteds, 1u);
    EXPECT_EQ(t.Header().hdfStyle, 0);
    EXPECT_EQ(t.Header().hdfRecNum, 2u);
    EXPECT_FALSE(t.Archived());
    // No Go comes before this read: a table that has records stands at its first one after
    // opening.
    EXPECT_EQ(t.GetFs(u"T"), "abcde");
    t.Go(2);
    EXPECT_EQ(t.GetFs(u"T"), "xy");
    EXPECT_EQ(t.GetFb(u"B"), 2);
    EXPECT_TRUE(t.Deleted());
}

TEST_F(TableFile, TheOlderVersionTwoSignatureHasNoDeletedCount)
{
    test::WriteAll(Path("kz.odf"), V2File("KZ Database File", 0, 0));
    TODFFile t(Path("kz.odf"), odfOpenRead);
    ASSERT_EQ(t.State(), odfOk);
    // Record 2 carries its deleted flag in this file too. The count still reads 0, because it is
    // taken from the header and not found by going through the records.
    EXPECT_EQ(t.Header().hdfDeleteds, 0u);
    EXPECT_EQ(t.FullReccount(), 2u);
}

TEST_F(TableFile, WritingAVersionTwoHeaderKeepsItsSignature)
{
    for (const char* signature : {"KZ Database File", "Velmoran DBF"}) {
        const QByteArray original = V2File(signature, 0, 0);
        test::WriteAll(Path("v2.odf"), original);
        {
            TODFFile t(Path("v2.odf"), odfOpenReadWrite);
            ASSERT_EQ(t.State(), odfOk);
            // The head says 0 although record 2 is already deleted, so the 1 expected below comes
            // from this call alone: the count is adjusted, not worked out anew.
            t.SetDeleted(true);
            ASSERT_TRUE(t.AppendBlank());
        }
        const QByteArray b = test::ReadAll(Path("v2.odf"));
        const qsizetype code = qstrlen(signature) + 1;
        EXPECT_EQ(b.left(code), original.left(code)) << signature;
        // The record count sits at byte 19 in both forms of the head, and the append raised it
        // from 2 to 3.
        EXPECT_EQ(test::U32At(b, 19), 3u) << signature;
        TODFFile again(Path("v2.odf"), odfOpenRead);
        EXPECT_EQ(again.ODFVersion(), 2);
        EXPECT_EQ(again.FullReccount(), 3u);
        // Only the newer form has room for the deleted count.
        EXPECT_EQ(again.Header().hdfDeleteds, std::string_view(signature) == "Velmoran DBF" ? 1u : 0u);
    }
}

// Each row changes a good version 3 table of 3 records (NAME/N/M: records
// of 25 bytes from byte 180) before it is opened; none of them may open, and
// each must say why and where.
struct BadHead {
    const char* name;
    std::function<void(QByteArray&)> damage;
    // What LastError must hold after the file name and ": ". The whole text is compared, so a
    // change of wording in the reader has to be made here as well.
    const char* reason;
};

TEST_F(TableFile, BrokenTablesDoNotOpen)
{
    MakeNumbered("good.odf", 3);
    const QByteArray good = test::ReadAll(Path("good.odf"));
    // The offsets are those of the 126-byte header and the 18-byte descriptors after it. NAME is
    // described at byte 126 and N at 126 + 18 = 144, with the field's position 12 bytes into its
    // descriptor. Cut to 146 bytes, the file ends before the list does at 180. The huge position
    // would be -16 if read as a signed number, and would then pass a test of the upper limit
    // alone.
    const BadHead cases[] = {
        {"empty file", [](QByteArray& b) { b.clear(); }, "byte 0: 4 bytes wanted, 0 left"},
        {"3 bytes", [](QByteArray& b) { b.truncate(3); }, "byte 0: 4 bytes wanted, 3 left"},
        {"header cut short", [](QByteArray& b) { b.truncate(100); }, "byte 25: 101 bytes wanted, 75 left"},
        {"version 4", [](QByteArray& b) { test::PutU32At(b, 0, 0x00040000); },
         "byte 0: no table header and no table signature"},
        {"header size 127", [](QByteArray& b) { b[8] = 127; }, "byte 8: header size 127, not 126"},
        {"neither version 2 signature", [](QByteArray& b) { b.replace(0, 12, "Velmoran dbf"); },
         "byte 0: no table header and no table signature"},
        {"record size 0",
         [](QByteArray& b) {
             // The record size is a 16-bit number at bytes 22 and 23, low byte first, so both are
             // cleared.
             b[22] = 0;
             b[23] = 0;
         },
         "byte 22: record size 0"},
        {"records start inside the header",
         [](QByteArray& b) {
             // The start of the records is held the same way at bytes 20 and 21.
             b[20] = 100;
             b[21] = 0;
         },
         "byte 20: records begin at byte 100, inside the 126-byte header"},
        {"field list cut short", [](QByteArray& b) { b.truncate(126 + 20); },
         "byte 126: 3 field descriptors run past the end of the file"},
        {"field past the record",
         [](QByteArray& b) {
             b[22] = 10;
             b[23] = 0;
         },
         "byte 126: field NAME lies outside the 10-byte record"},
        {"field at byte 0", [](QByteArray& b) { test::PutU32At(b, 126 + 12, 0); },
         "byte 126: field NAME lies outside the 25-byte record"},
        {"field position huge", [](QByteArray& b) { test::PutU32At(b, 126 + 18 + 12, 0xFFFFFFF0u); },
         "byte 144: field N lies outside the 25-byte record"},
    };
    for (const BadHead& c : cases) {
        // Each row damages a fresh copy, so the changes do not add up from row to row.
        QByteArray b = good;
        c.damage(b);
        test::WriteAll(Path("bad.odf"), b);
        // QFile::copy does not replace an existing file, so the copy made for the first row serves
        // the later ones. With the memo file in place, its absence cannot be what stops the table
        // from opening.
        QFile::copy(Path("good.odm"), Path("bad.odm"));
        TODFFile t(Path("bad.odf"), odfOpenReadWrite);
        EXPECT_EQ(t.State(), odfNoTable) << c.name;
        EXPECT_EQ(t.LastError(), QStringLiteral("bad.odf: ") + QString::fromLatin1(c.reason)) << c.name;
        // The row that damages N fails after NAME has already passed, so a partly read field list
        // must be dropped as well.
        EXPECT_EQ(t.FieldCount(), 0) << c.name;
        EXPECT_EQ(t.GetStructOfName(u"NAME"), nullptr) << c.name;
        EXPECT_EQ(t.Reccount(), 0u) << c.name;
        EXPECT_FALSE(t.AppendBlank()) << c.name;
    }
}

// Each row leaves the good table with fewer whole records than its header
// counts. It opens with the records that are whole, says so once in the
// log, writes nothing until it changes, and appends after its last whole
// record, so no record that was whole is lost.
struct ShortTable {
    const char* name;
    std::function<void(QByteArray&)> cut;
    // Records that lie completely in the file; these are the ones the opened table must offer.
    uint32_t whole;
    // The count the header claims, which the log line repeats.
    uint32_t counted;
};

TEST_F(TableFile, AShortTableOpensWithItsWholeRecords)
{
    MakeNumbered("good.odf", 3);
    const QByteArray good = test::ReadAll(Path("good.odf"));
    // The good file is 180 + 3 * 25 = 255 bytes long. One byte less leaves 74 bytes of records,
    // which is 2 whole ones; cut to 187 bytes it leaves 7, which is none. In the last row the
    // count times 25 does not fit in 32 bits, so a size worked out in that width would be wrong.
    const ShortTable cases[] = {
        {"last record cut short", [](QByteArray& b) { b.chop(1); }, 2, 3},
        {"only the field list", [](QByteArray& b) { b.truncate(180 + 7); }, 0, 3},
        {"one record more counted", [](QByteArray& b) { test::PutU32At(b, 16, 4); }, 3, 4},
        {"a record count near 2^32", [](QByteArray& b) { test::PutU32At(b, 16, 0xFFFFFFFFu); }, 3, 0xFFFFFFFFu},
    };
    for (const ShortTable& c : cases) {
        QByteArray b = good;
        c.cut(b);
        test::WriteAll(Path("short.odf"), b);
        QFile::copy(Path("good.odm"), Path("short.odm"));
        // Made anew for each row, before the first opening, so that the lines compared below
        // belong to this row.
        test::TLogLines log("kv.tables");
        // The byte named is where the first record that is not whole would begin: with 2 whole
        // records that is 180 + 50 = 230.
        const QString shortfall =
            QStringLiteral("short.odf: byte %1: the file holds %2 whole records of the %3 its header counts")
                .arg(180 + 25 * c.whole)
                .arg(c.whole)
                .arg(c.counted);
        {
            TODFFile t(Path("short.odf"), odfOpenReadWrite);
            ASSERT_EQ(t.State(), odfOk) << c.name;
            EXPECT_EQ(t.FullReccount(), c.whole) << c.name;
            for (uint32_t k = 1; k <= c.whole; ++k) {
                t.Go(k);
                EXPECT_EQ(t.GetFl(u"N"), int32_t(k)) << c.name;
            }
            EXPECT_EQ(log.Lines(), QStringList(shortfall)) << c.name;
        }
        // The table was open for writing, yet the wrong count and any stray bytes after the last
        // whole record are still there.
        EXPECT_EQ(test::ReadAll(Path("short.odf")), b) << c.name << ": opening wrote to the file";
        {
            // This opening logs the shortfall a second time. The append then puts its record right
            // after the whole ones, over what is left of a cut one, and the count is stored to
            // match.
            TODFFile t(Path("short.odf"), odfOpenReadWrite);
            ASSERT_TRUE(t.AppendBlank()) << c.name;
            t.SetFl(u"N", 99);
        }
        TODFFile t(Path("short.odf"), odfOpenRead);
        // Read after the third opening, which must add no line: the header and the records agree
        // by now.
        EXPECT_EQ(log.Lines(), QStringList({shortfall, shortfall}))
            << c.name << ": the append left the header short";
        ASSERT_EQ(t.FullReccount(), c.whole + 1) << c.name;
        for (uint32_t k = 1; k <= c.whole; ++k) {
            t.Go(k);
            EXPECT_EQ(t.GetFl(u"N"), int32_t(k)) << c.name;
        }
        t.Go(c.whole + 1);
        EXPECT_EQ(t.GetFl(u"N"), 99) << c.name;
    }
}

TEST_F(TableFile, AMissingFileDoesNotOpen)
{
    TODFFile t(Path("none.odf"), odfOpenRead);
    EXPECT_EQ(t.State(), odfNoTable);
    // No stream is kept when the file cannot be opened, and the size and metadata calls must cope
    // with that.
    EXPECT_EQ(t.ODFStream(), nullptr);
    EXPECT_EQ(t.FileSize(), 0);
    EXPECT_TRUE(t.GetMetaData().isEmpty());
}

TEST_F(TableFile, AMissingMemoFileLeavesTheTableUnusable)
{
    MakeNumbered("t.odf", 3, true);
    QFile::remove(Path("t.odm"));
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    EXPECT_EQ(t.State(), odfNoMemo);
    // The table file itself is intact, but without its memo file no record becomes current. Counts
    // and numbers read as 0, and the memo comes back null rather than just empty.
    EXPECT_EQ(t.RecNo(), 0u);
    EXPECT_EQ(t.Reccount(), 0u);
    EXPECT_EQ(t.GetFl(u"N"), 0);
    EXPECT_TRUE(t.ReadFromMemo(u"M").isNull());
}

TEST_F(TableFile, ExtraBytesAfterTheRecordsAreAllowed)
{
    MakeNumbered("t.odf", 2);
    QFile f(Path("t.odf"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("trailing");
    f.close();
    TODFFile t(Path("t.odf"), odfOpenRead);
    EXPECT_EQ(t.State(), odfOk);
    // The count comes from the header. 8 extra bytes are less than a record, and they are neither
    // counted nor a reason to refuse the table.
    EXPECT_EQ(t.FullReccount(), 2u);
}

TEST_F(TableFile, AccessBitsDecideWhetherChangesAreStored)
{
    MakeNumbered("t.odf", 2);
    {
        TODFFile t(Path("t.odf"), odfOpenRead | odfShareDenyNone);
        EXPECT_TRUE(t.ReadOnly());
        t.SetFl(u"N", 99);
        // Moving to another record is when a changed one would be stored. The last opening in this
        // test finds 1 in the field, so the 99 never reached the file.
        t.Go(2);
        EXPECT_FALSE(t.AppendBlank());
    }
    {
        // Write access alone does not open a table, and the object then counts as read-only.
        TODFFile t(Path("t.odf"), odfOpenWrite);
        EXPECT_EQ(t.State(), odfNoTable);
        EXPECT_TRUE(t.ReadOnly());
    }
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    EXPECT_FALSE(t.ReadOnly());
    EXPECT_EQ(t.GetFl(u"N"), 1);
}

TEST_F(TableFile, EveryShareModeOpensTheFileShared)
{
    MakeNumbered("t.odf", 1);
    // This table stays open during the loop. Its exclusive mode does not keep the others out: the
    // share bits are kept in Mode() but lock nothing.
    TODFFile first(Path("t.odf"), odfOpenReadWrite | odfShareExclusive);
    ASSERT_EQ(first.State(), odfOk);
    for (uint16_t share : {odfShareExclusive, odfShareDenyWrite, odfShareDenyRead, odfShareDenyNone}) {
        TODFFile other(Path("t.odf"), odfOpenReadWrite | share);
        EXPECT_EQ(other.State(), odfOk) << share;
        EXPECT_EQ(other.Mode(), odfOpenReadWrite | share) << share;
    }
}

TEST_F(TableFile, FieldLookups)
{
    MakeNumbered("t.odf", 1);
    TODFFile t(Path("t.odf"), odfOpenReadWrite);
    EXPECT_TRUE(t.FieldExists(u"name"));
    EXPECT_FALSE(t.FieldExists(u"none"));
    EXPECT_EQ(t.GetFieldName(1), u"N");
    // The fields are numbered 0 to 2, so 3 is just past the end. It gives an empty name, as -1
    // gives a null field below, instead of reading outside the list.
    EXPECT_EQ(t.GetFieldName(3), u"");
    EXPECT_EQ(t.GetField(-1), nullptr);
    EXPECT_TRUE(t.MemoExists());
    EXPECT_TRUE(t.GetUseField(u"N"));
    t.SetUseField(u"n", false);
    EXPECT_FALSE(t.GetUseField(u"N"));
    EXPECT_EQ(t.GetFl(u"missing"), 0);
    // Setting a field that does not exist does nothing, and reading it gives 0.
    t.SetFl(u"missing", 5);
    EXPECT_EQ(t.GetValue(u"missing").toInt(), 0);
    EXPECT_EQ(t.GetStringValue(u"N"), u"1");
    t.SetStringValue(u"NAME", u"set");
    t.SetStringValue(u"N", u"7");  // numbers ignore it
    EXPECT_EQ(t.GetFs(u"NAME"), "set");
    EXPECT_EQ(t.GetFl(u"N"), 1);
    EXPECT_EQ(t.GetRowBuffer().size(), t.Header().hdfRecSize);
    // With a record present the metadata is the header, the field list and one record slot; a
    // table without records gives the first two alone.
    EXPECT_EQ(t.GetMetaData().size(), t.Header().hdfOffset + t.Header().hdfRecSize);
    EXPECT_EQ(t.GetWholeFile(), test::ReadAll(Path("t.odf")));
}

TEST_F(TableFile, TooManyFieldsForTheHeaderAreRefused)
{
    auto s = std::make_unique<TODFStructure>();
    // The field list would still fit: 126 + 300 * 18 = 5526. The record would not: 1 + 300 * 255 =
    // 76501 is more than the header's 16-bit record size can hold. The refusal comes before a file
    // is left behind.
    for (int i = 0; i < 300; ++i)
        s->Add(ftAnsiString, QString::number(i), 255);
    s->UpdatePosition();
    auto t = TODFFile::CreateNew(Path("wide.odf"), std::move(s));
    EXPECT_EQ(t->State(), odfNoTable);
    EXPECT_FALSE(QFile::exists(Path("wide.odf")));
}

TEST_F(TableFile, TheVersionIsWrittenWithTheHeader)
{
    MakeNumbered("t.odf", 1);
    {
        TODFFile t(Path("t.odf"), odfOpenReadWrite);
        EXPECT_EQ(t.Version(), 0x00010000u);
        // The new version is stored when the table is freed at the end of this block.
        t.SetVersion(0x00020005);
    }
    TODFFile t(Path("t.odf"), odfOpenRead);
    EXPECT_EQ(t.Version(), 0x00020005u);
}

TEST_F(TableFile, ATableInsideAnotherFileOpensReadOnly)
{
    MakeNumbered("t.odf", 3);
    {
        TODFFile t(Path("t.odf"), odfOpenRead);
        ASSERT_TRUE(t.CreateArchive(Path("a.oda")));
    }
    for (const char* name : {"t.odf", "a.oda"}) {
        test::WriteAll(Path("pack.bin"), QByteArray(100, 'x') + test::ReadAll(Path(name)));
        // The memo file is looked for under the name of the outer file, not of the table inside
        // it.
        QFile::copy(Path("t.odm"), Path("pack.odm"));
        auto t = TODFFile::OpenInFile(Path("pack.bin"), 100);
        ASSERT_EQ(t->State(), odfOk) << name;
        EXPECT_TRUE(t->ReadOnly());
        EXPECT_FALSE(t->Archived());  // inside another file an archive is read as a plain table
        EXPECT_EQ(t->FullReccount(), 3u);
        if (name == std::string_view("t.odf")) {
            t->Go(3);
            EXPECT_EQ(t->GetFl(u"N"), 3);
            EXPECT_FALSE(t->AppendBlank());
        }
    }
    // Byte 99 is the last byte of the filler, so what is read there is no table header.
    EXPECT_EQ(TODFFile::OpenInFile(Path("pack.bin"), 99)->State(), odfNoTable);
    const auto past = TODFFile::OpenInFile(Path("pack.bin"), 1 << 20);
    EXPECT_EQ(past->State(), odfNoTable);
    // The message goes on with the size of the outer file, so just the part before it is compared.
    EXPECT_TRUE(past->LastError().startsWith(u"pack.bin: byte 0: offset 1048576 outside the "))
        << past->LastError().toStdString();
}

}  // namespace
}  // namespace kv
