/*
 * Builds small one-field tables, puts index files and filters on them and checks the order in
 * which the records then show. Shown walks the logical positions from 1 up and reads field 0, so
 * an expected list states both the order and the number of visible records. IndexOn writes an
 * index file and leaves the index in use; RemoveIndex, SetIndex, SetInFileIndex and SetFilterTo
 * then change what a position means. The update tests append a record first and call
 * UpdateStrIndex after it.
 */
#include "database/index/odf_filter.h"
#include "database/index/odf_index.h"
#include "database/index/table_index_ops.h"
#include "database/search/search_field.h"
#include "database/search/search_fixture.h"
#include "database/search/search_state.h"
#include "database/search/table_seek.h"
#include "database/table/odf_field.h"

#include <QDir>
#include <QFile>

namespace kv {
namespace {

using test::ReadAll;
using test::WriteAll;

// The values of field 0 in logical order.
QStringList Shown(TODFFile& table)
{
    QStringList out;
    for (uint32_t p = 1; p <= table.Reccount(); ++p) {
        table.Go(p);
        out << table.GetField(0)->GetDataStr();
    }
    return out;
}

class IndexTable : public test::TableFixture {};

TEST_F(IndexTable, IndexOnOrdersEachKindOfField)
{
    auto logical = MakeColumn<bool>("l.odf", {ftLogical, "OK"}, {false, true, false, true});
    ASSERT_EQ(IndexOn(*logical, u"OK", Path("l.idx"), 0), 0);
    EXPECT_EQ(Shown(*logical), QStringList({"True", "True", "False", "False"}));

    auto floats = MakeColumn<double>("f.odf", {ftFloat, "X", 0, 1}, {2.5, -1, 10});
    ASSERT_EQ(IndexOn(*floats, u"X", Path("f.idx"), 0), 0);
    EXPECT_EQ(GetIndexFieldType(*floats), ftFloat);
    EXPECT_EQ(floats->IndexFieldType(), ftFloat);
    EXPECT_EQ(Shown(*floats), QStringList({"-1.0", "2.5", "10.0"}));

    auto texts = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"b", "", "a", ""});
    // Set before IndexOn, which leaves blank keys out while it builds: two of the four records
    // drop out of the order, and FullReccount still counts all four.
    texts->SearchState().idxRemoveBlank = true;
    ASSERT_EQ(IndexOn(*texts, u"NAME", Path("t.idx"), 0), 0);
    EXPECT_EQ(Shown(*texts), QStringList({"a", "b"}));
    EXPECT_EQ(texts->FullReccount(), 4u);
    EXPECT_TRUE(Indexing(*texts));
    EXPECT_EQ(IndexFieldname(*texts), "NAME");
}

TEST_F(IndexTable, IndexOnRefusesWhatItCannotIndex)
{
    auto table = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"b", "a"});
    EXPECT_EQ(IndexOn(*table, u"NOSUCH", Path("t.idx"), 0), -1);
    // The folder does not exist, so the index file cannot be created. The error names the file
    // without its path, and the table keeps its stored order with no indexer.
    EXPECT_EQ(IndexOn(*table, u"NAME", Path("no/such/folder/t.idx"), 0), -1);
    EXPECT_EQ(table->LastError(), u"t.idx: cannot be created (No such file or directory)");
    EXPECT_EQ(table->Indexer(), nullptr);
    EXPECT_EQ(Shown(*table), QStringList({"b", "a"}));
}

TEST_F(IndexTable, KeyEventsMayChangeTheKeys)
{
    auto texts = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"a", "b", "c"});
    texts->SearchState().OnStringIndex = [](TODFFile*, const QString& field, TIdxRec& rec) {
        EXPECT_EQ(field, "NAME");
        // a becomes z, b becomes y and c becomes x, so c sorts first. Only the key changes: the
        // field still reads as it was stored.
        rec.Contents[0] = char('z' - (rec.Contents[0] - 'a'));  // reverses the order
    };
    ASSERT_EQ(IndexOn(*texts, u"NAME", Path("t.idx"), 0), 0);
    EXPECT_EQ(Shown(*texts), QStringList({"c", "b", "a"}));

    auto wide = MakeColumn<QString>("w.odf", {ftWideString, "NAME", 10}, {"a", "b"});
    wide->SearchState().OnWideStringIndex = [](TODFFile*, const QString&, TIdxWideRec& rec) {
        rec.Contents[0] = rec.Contents[0] == u'a' ? u'z' : u'a';
    };
    ASSERT_EQ(IndexOn(*wide, u"NAME", Path("w.idx"), 0), 0);
    EXPECT_EQ(Shown(*wide), QStringList({"b", "a"}));

    auto numbers = MakeColumn<int>("n.odf", {ftLongInt, "N"}, {1, 2, 3});
    numbers->SearchState().OnNumberIndex = [](TODFFile*, const QString&, TIdxRecNum& rec) {
        // Position is the record's number in the table. Record 2 gets the key 0, below 1 and 3, so
        // it comes first and still shows 2.
        if (rec.Position == 2)
            rec.Value[0] = 0;  // the value zero
    };
    ASSERT_EQ(IndexOn(*numbers, u"N", Path("n.idx"), 0), 0);
    EXPECT_EQ(Shown(*numbers), QStringList({"2", "1", "3"}));
}

TEST_F(IndexTable, WorkFileNeverTakesAFixedNameInTheTemporaryFolder)
{
    // Another user's "odf" in the temporary folder must not stop the index.
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Qt takes the temporary folder from TMPDIR on Unix, so a work file left behind would turn up
    // in the test's own folder, which is listed below.
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    QDir(dir.path()).mkdir("odf");
    auto table = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"b", "a"});
    EXPECT_EQ(IndexOn(*table, u"NAME", Path("t.idx"), 0), 0);
    EXPECT_EQ(Shown(*table), QStringList({"a", "b"}));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList({"t.idx", "t.odf"}));  // the work file is gone
    // A null value means the variable was not set, so it is removed again and not set empty. The
    // checks above are EXPECT and do not return early, so this is reached when they fail.
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

TEST_F(IndexTable, IndexFilesRoundTripThroughTheTable)
{
    auto table = MakeColumn<QString>("t.odf", {ftWideString, "NAME", 10}, {"c", "a", "b"});
    ASSERT_EQ(IndexOn(*table, u"NAME", Path("t.idx"), idxo_CaseSensitive), 0);
    RemoveIndex(*table);
    EXPECT_EQ(Shown(*table), QStringList({"c", "a", "b"}));
    for (bool inMemory : {false, true}) {
        SetIndex(*table, Path("t.idx"), inMemory);
        EXPECT_EQ(Shown(*table), QStringList({"a", "b", "c"}));
        EXPECT_EQ(table->IndexFieldType(), ftWideString);
        EXPECT_EQ(SeekWide(*table, u"b"), 2);
        EXPECT_TRUE(SearchField(*table).caseSensitive);
    }
    // 33 bytes go in front of the index and the same 33 is passed as its start, so places in the
    // index must be read relative to that start.
    WriteAll(Path("pack.bin"), QByteArray(33, 'x') + ReadAll(Path("t.idx")));
    RemoveIndex(*table);
    SetInFileIndex(*table, Path("pack.bin"), 33);
    EXPECT_EQ(Shown(*table), QStringList({"a", "b", "c"}));
}

TEST_F(IndexTable, DamagedOrMissingIndexFileShowsNoRecords)
{
    auto table = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"c", "a"});
    QByteArray head;
    test::PutU32(head, 0x00030000);
    // The name takes 11 bytes, 4 letters and 7 zeros, so the count stands at byte 15. With the 4
    // zeros after it the head ends at byte 23, the place the first reason names.
    head.append("NAME", 4).append(QByteArray(7, 0));
    test::PutU32(head, 1000);  // far more entries than the file holds
    head.append(QByteArray(4, 0));
    WriteAll(Path("bad.idx"), head);
    const std::pair<QString, QString> cases[] = {
        {Path("bad.idx"), "bad.idx: byte 23: 1000 entries run past the end of the file"},
        {Path("missing.idx"), "missing.idx: cannot be opened (No such file or directory)"},
    };
    for (const auto& [name, reason] : cases) {
        SetIndex(*table, name, false);
        EXPECT_EQ(table->LastError(), reason);
        EXPECT_EQ(table->Reccount(), 0u);
        EXPECT_EQ(SeekAnsi(*table, "a"), 0);
    }
}

TEST_F(IndexTable, UpdateStrIndexPlacesTheAppendedRecord)
{
    struct Case {
        const char* key;
        int32_t position;
        QStringList shown;
    };
    const Case cases[] = {
        {"a", 1, {"a", "b", "d", "f"}},
        {"z", 4, {"b", "d", "f", "z"}},
        {"e", 3, {"b", "d", "e", "f"}},
        {"d", 2, {"b", "d", "d", "f"}},  // beside its equal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto table = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"f", "b", "d"});
        ASSERT_EQ(IndexOn(*table, u"NAME", Path("t.idx"), 0), 0);
        // The record must be in the table before UpdateStrIndex puts it in the order. For e among
        // b, d and f the answer is 3, between d and f.
        table->AppendBlank();
        table->GetField(0)->SetDataString(QString::fromUtf8(c.key));
        EXPECT_EQ(UpdateStrIndex(*table, QString::fromUtf8(c.key)), c.position);
        EXPECT_EQ(Shown(*table), c.shown);
    }
    auto plain = MakeColumn<QString>("p.odf", {ftAnsiString, "NAME", 10}, {"a"});
    EXPECT_EQ(UpdateStrIndex(*plain, u"a"), -1);
}

TEST_F(IndexTable, UpdateStrIndexKeepsTheIndexOwnOrder)
{
    struct Case {
        const char* name;
        uint8_t type;
        TIndexOptions options;
        QStringList keys;
        QString added;
        int32_t position;
        QStringList shown;
    };
    // The new key must be placed by the compare the index was sorted with. By bare character codes
    // B (66) stands before a (97), and a would land at position 2 among B and c; without case it
    // belongs at 1. In the Vietnamese order ăn falls between a and b.
    const Case cases[] = {
        {"Vietnamese", ftWideString, idxo_Advanced, {"b", "a"}, u"ăn"_qs, 2, {"a", u"ăn"_qs, "b"}},
        {"Vietnamese with case",
         ftWideString,
         idxo_Advanced | idxo_CaseSensitive,
         {"e", u"Đo"_qs},
         "f",
         3,
         {u"Đo"_qs, "e", "f"}},
        {"UTF-16 without case", ftWideString, 0, {"c", "B"}, "a", 1, {"a", "B", "c"}},
        {"8-bit without case", ftAnsiString, 0, {"c", "B"}, "a", 1, {"a", "B", "c"}},
        {"8-bit advanced", ftAnsiString, idxo_Advanced, {"C", "a"}, "b", 2, {"a", "b", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table =
            MakeColumn<QString>("t.odf", {c.type, "NAME", 10}, std::vector<QString>(c.keys.begin(), c.keys.end()));
        ASSERT_EQ(IndexOn(*table, u"NAME", Path("t.idx"), c.options), 0);
        table->AppendBlank();
        table->GetField(0)->SetDataString(c.added);
        EXPECT_EQ(UpdateStrIndex(*table, c.added), c.position);
        EXPECT_EQ(Shown(*table), c.shown);
        // Every record, the new one too, is found where it stands.
        for (int p = 1; p <= c.shown.size(); ++p)
            EXPECT_EQ(Seek(*table, c.shown[p - 1]), p) << p;
    }
}

TEST_F(IndexTable, FiltersSelectLogicalPositions)
{
    auto table = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 10}, {"c", "a", "d", "b"});
    {
        // The braces end the filter's life before its file is opened by name below. The memory
        // filter further down is handed over as an object after an explicit Finish.
        auto filter = TODFFilter::Create(Path("sel.flt"));
        filter->Write(4);
        filter->Write(2);
    }
    SetFilterTo(*table, Path("sel.flt"));
    // The entries 4 and 2 show in the order written: of c, a, d, b the fourth is b and the second
    // is a.
    EXPECT_EQ(Shown(*table), QStringList({"b", "a"}));
    // With an index too, the filter's entries are positions in index order.
    ASSERT_EQ(IndexOn(*table, u"NAME", Path("t.idx"), 0), 0);  // drops the filter
    SetFilterTo(*table, Path("sel.flt"));
    EXPECT_EQ(Shown(*table), QStringList({"d", "b"}));
    // One stray byte: a head of 6 bytes and 2 entries of 4 make 14, and the file holds 15. The
    // refused filter is not kept, so all four records show.
    WriteAll(Path("bad.flt"), ReadAll(Path("sel.flt")) + "x");
    SetFilterTo(*table, Path("bad.flt"));
    EXPECT_EQ(table->LastError(), u"bad.flt: byte 6: 2 entries take 14 bytes, the file holds 15");
    EXPECT_EQ(table->Filter(), nullptr);
    EXPECT_EQ(Shown(*table), QStringList({"a", "b", "c", "d"}));
    auto memory = TODFFilter::CreateMemory();
    memory->Write(3);
    memory->Finish();
    SetFilterTo(*table, std::move(memory));
    EXPECT_EQ(Shown(*table), QStringList({"c"}));
    SetFilterTo(*table, QString());
    EXPECT_EQ(table->Reccount(), 4u);
}

}  // namespace
}  // namespace kv
