/*
 * Checks what position a search returns and which record it leaves current, for 8-bit, UTF-16,
 * number and date keys. The first tests run from lists of cases: Indexed builds a table whose
 * records already stand in index order, the loop goes to record 1, calls the search and compares
 * both numbers. Exact searches give 0 when nothing matches; near searches give -1 for an empty key
 * or without a search field. The later tests replace the compares by events, probe the tolerance
 * of number searches and search an archive without an index file.
 */
#include "database/index/odf_filter.h"
#include "database/index/table_index_ops.h"
#include "database/search/search_field.h"
#include "database/search/search_fixture.h"
#include "database/search/search_state.h"
#include "database/search/table_seek.h"
#include "database/table/odf_field.h"
#include "platform/date_number.h"

#include <QDate>
#include <cmath>
#include <functional>

namespace kv {
namespace {

using test::TFieldDef;

class SearchKeys : public test::TableFixture {
protected:
    // A text table whose records hold `keys` in order, indexed on NAME so
    // that logical position p shows the p-th key.
    std::unique_ptr<TODFFile> Indexed(const std::vector<QString>& keys, TIndexOptions options,
                                      uint8_t type = ftAnsiString)
    {
        auto table = MakeColumn<QString>("t.odf", {type, "NAME", 20}, keys);
        // Sorting already-sorted keys with a stable tie order keeps them in place.
        EXPECT_EQ(IndexOn(*table, u"name", Path("t.idx"), options), 0);
        // With record p at position p, a case can compare RecNo with positions directly. A list
        // given out of order fails here and not as a puzzling search result.
        for (uint32_t p = 1; p <= keys.size(); ++p) {
            table->Go(p);
            EXPECT_EQ(table->CurrentRecord(), p) << "keys must be given in index order";
        }
        return table;
    }
};

// result is what the search returns; recNo is checked apart from it, because the two differ where
// a search steps back over a run of matches.
struct SeekCase {
    const char* name;
    std::vector<QString> keys;
    TIndexOptions options;
    std::function<int32_t(TODFFile&)> seek;
    int32_t result;
    uint32_t recNo;  // where the search leaves the table
};

// The view ends at the first NUL, so the case with a NUL inside its key calls SeekAnsi itself and
// gives the length.
int32_t Ansi(TODFFile& t, const char* key)
{
    return SeekAnsi(t, QByteArrayView(key));
}

TEST_F(SearchKeys, EightBitSearchesEndWhereTheirRulesSay)
{
    const std::vector<QString> abbc = {"ab", "b", "b", "c"};
    const std::vector<QString> near = {"ab", "ba", "bc", "c"};
    // Seek stays on the record it found. ISeek and the near searches return the start of the run
    // of matches but leave the table one record before it: ISeek for B in ab, b, b, c gives 2 and
    // stands on 1. A run that begins at position 1 has nothing before it, and the table stays on
    // 1. A key not found leaves the table where the search ended: bb belongs between b and c and
    // ends on 4.
    const SeekCase cases[] = {
        {"Seek finds the first of a run", abbc, 0, [](TODFFile& t) { return Ansi(t, "b"); }, 2, 2},
        {"Seek not found goes to the last record", abbc, 0, [](TODFFile& t) { return Ansi(t, "bb"); }, 0, 4},
        {"Seek of an empty key", abbc, 0, [](TODFFile& t) { return Ansi(t, ""); }, 0, 1},
        {"Seek ends its key at a NUL", abbc, 0, [](TODFFile& t) { return SeekAnsi(t, QByteArrayView("c\0x", 3)); },
         4, 4},
        {"case-blind index finds B as b", {"a", "b", "c"}, 0, [](TODFFile& t) { return Ansi(t, "B"); }, 2, 2},
        {"case-sensitive index misses B",
         {"a", "b", "c"},
         idxo_CaseSensitive,
         [](TODFFile& t) { return Ansi(t, "B"); },
         0,
         3},
        {"case-sensitive index walks back without case",
         {"B", "b"},
         idxo_CaseSensitive,
         [](TODFFile& t) { return Ansi(t, "b"); },
         1,
         1},
        // Advanced keys are sorted without case even with the case flag.
        {"advanced case-sensitive index finds its key",
         {"a", "b", "B"},
         idxo_Advanced | idxo_CaseSensitive,
         [](TODFFile& t) { return Ansi(t, "B"); },
         2,
         2},
        {"advanced case-sensitive index misses A",
         {"a", "b", "B"},
         idxo_Advanced | idxo_CaseSensitive,
         [](TODFFile& t) { return Ansi(t, "A"); },
         0,
         3},
        {"Seek by text dispatches to the 8-bit search", abbc, 0, [](TODFFile& t) { return Seek(t, u"c"); }, 4, 4},
        {"ISeek gives the run's start, left on the record before it", abbc, 0,
         [](TODFFile& t) { return ISeek(t, "B"); }, 2, 1},
        {"ISeek not found", abbc, 0, [](TODFFile& t) { return ISeek(t, "x"); }, 0, 4},
        {"SeekNear gives the run's start, left before it", near, 0,
         [](TODFFile& t) { return SeekNearAnsi(t, "b"); }, 2, 1},
        {"SeekNear of a run from position 1", near, 0, [](TODFFile& t) { return SeekNearAnsi(t, "a"); }, 1, 1},
        {"SeekNear not found gives a near position", near, 0, [](TODFFile& t) { return SeekNearAnsi(t, "bz"); }, 4,
         4},
        {"SeekNear of an empty key", near, 0, [](TODFFile& t) { return SeekNearAnsi(t, ""); }, -1, 1},
        {"SeekNear by text", near, 0, [](TODFFile& t) { return SeekNear(t, u"bC"); }, 3, 2},
        {"ISeekNear ignores the records' punctuation",
         {"a-b", "b.c", "c"},
         0,
         [](TODFFile& t) { return ISeekNear(t, "bc"); },
         2,
         1},
        {"ISeekNear reports a run at position 1 as found",
         {"a-b", "ab", "c"},
         0,
         [](TODFFile& t) { return ISeekNear(t, "ab"); },
         1,
         1},
        {"ISeekNear not found", {"a", "b", "c"}, 0, [](TODFFile& t) { return ISeekNear(t, "bz"); }, 3, 3},
        {"number search on a text field", abbc, 0, [](TODFFile& t) { return SeekNumber(t, 1); }, 0, 1},
        {"UTF-16 search on an 8-bit field", abbc, 0, [](TODFFile& t) { return SeekWide(t, u"b"); }, 0, 1},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = Indexed(c.keys, c.options);
        // A search that does not apply, such as a number search on a text field, must leave the
        // table on this record.
        table->Go(1);
        EXPECT_EQ(c.seek(*table), c.result);
        EXPECT_EQ(table->RecNo(), c.recNo);
    }
}

TEST_F(SearchKeys, WideSearchesPlainAndVietnamese)
{
    const std::vector<QString> plain = {"An", "anh", "Ba", "bé"};
    const std::vector<QString> viet = {u"an"_qs, u"ăn"_qs, u"ba"_qs, u"bá"_qs, u"Bác"_qs};
    // With the case flag the capital in Bác puts it before the words in small letters, so this
    // order needs a list of its own.
    const std::vector<QString> vietCased = {u"Bác"_qs, u"an"_qs, u"ăn"_qs, u"ba"_qs, u"bá"_qs};
    // The near search for bá matches bá and Bác at 4 and 5 but not ba at 3, so it gives 4 and
    // stands on 3. In a, b, B the last two are equal without case; the exact search with case has
    // to tell them apart and answer 3, not 2.
    const SeekCase cases[] = {
        {"plain, case-blind", plain, 0, [](TODFFile& t) { return SeekWide(t, u"BA"); }, 3, 3},
        {"plain, with case", plain, idxo_CaseSensitive, [](TODFFile& t) { return SeekWide(t, u"BA"); }, 0, 4},
        // Plain UTF-16 keys are sorted without case even with the case flag.
        {"plain, with case, finds its key", plain, idxo_CaseSensitive,
         [](TODFFile& t) { return SeekWide(t, u"Ba"); }, 3, 3},
        {"plain, with case, inside a run equal without case",
         {"a", "b", "B"},
         idxo_CaseSensitive,
         [](TODFFile& t) { return SeekWide(t, u"B"); },
         3,
         3},
        {"plain near", plain, 0, [](TODFFile& t) { return SeekNearWide(t, u"AN"); }, 1, 1},
        {"Seek by text dispatches to UTF-16", plain, 0, [](TODFFile& t) { return Seek(t, u"anh"); }, 2, 2},
        {"Vietnamese exact", viet, idxo_Advanced, [](TODFFile& t) { return SeekWide(t, u"ăn"); }, 2, 2},
        {"Vietnamese case-blind", viet, idxo_Advanced, [](TODFFile& t) { return SeekWide(t, u"BÁC"); }, 5, 5},
        {"Vietnamese with case", vietCased, idxo_Advanced | idxo_CaseSensitive,
         [](TODFFile& t) { return SeekWide(t, u"bác"); }, 0, 5},
        {"Vietnamese with case, exact", vietCased, idxo_Advanced | idxo_CaseSensitive,
         [](TODFFile& t) { return SeekWide(t, u"Bác"); }, 1, 1},
        {"Vietnamese near by sort key", viet, idxo_Advanced, [](TODFFile& t) { return SeekNearWide(t, u"bá"); }, 4,
         3},
        {"empty key", plain, 0, [](TODFFile& t) { return SeekNearWide(t, u""); }, -1, 1},
        {"8-bit search on a UTF-16 field", plain, 0, [](TODFFile& t) { return Ansi(t, "An"); }, 0, 1},
    };
    for (const SeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = Indexed(c.keys, c.options, ftWideString);
        table->Go(1);
        EXPECT_EQ(c.seek(*table), c.result);
        EXPECT_EQ(table->RecNo(), c.recNo);
    }
}

TEST_F(SearchKeys, VietnameseIndexOrdersByTheSortKeys)
{
    auto table = MakeColumn<QString>("v.odf", {ftWideString, "NAME", 20},
                                     {u"bá"_qs, u"ba"_qs, u"ăn"_qs, u"an"_qs, u"âm"_qs, u"Đà"_qs, u"da"_qs});
    ASSERT_EQ(IndexOn(*table, u"NAME", Path("v.idx"), idxo_Advanced), 0);
    QStringList order;
    for (uint32_t p = 1; p <= table->Reccount(); ++p) {
        table->Go(p);
        order << table->GetField(0)->GetDataStr();
    }
    // The first letter decides before the second: âm stands after an although m comes before n. Đà
    // follows da, as Đ is a letter of its own after d.
    EXPECT_EQ(order, QStringList({u"an"_qs, u"âm"_qs, u"ăn"_qs, u"ba"_qs, u"bá"_qs, u"da"_qs, u"Đà"_qs}));
}

TEST_F(SearchKeys, SearchesWithoutASearchFieldGiveTheirNeutralResults)
{
    auto table = MakeColumn<QString>("t.odf", {ftAnsiString, "NAME", 20}, {"a", "b"});
    EXPECT_EQ(Seek(*table, u"a"), 0);
    EXPECT_EQ(SeekAnsi(*table, "a"), 0);
    EXPECT_EQ(SeekWide(*table, u"a"), 0);
    EXPECT_EQ(SeekNearAnsi(*table, "a"), -1);
    EXPECT_EQ(ISeekNear(*table, "a"), -1);
    EXPECT_EQ(SeekNumber(*table, 1), 0);
    EXPECT_EQ(GetIndexFieldType(*table), -1);
    EXPECT_FALSE(Indexing(*table));
    EXPECT_EQ(IndexFieldname(*table), "");
}

TEST_F(SearchKeys, CompareEventsReplaceTheTextCompares)
{
    // The event compares by the last letter only, which the default compares never do.
    auto table = Indexed({"ab", "bc", "cd"}, 0);
    // The last letters b, c, d of the three records rise as the index order does, so a search
    // through the sorted records still works: zc finds bc at 2 and qd finds cd at 3.
    auto last = [](QByteArrayView a, QByteArrayView b) { return int(a.back()) - int(b.back()); };
    table->SearchState().OnStrComp = [&](TODFFile*, QByteArrayView st1, QByteArrayView st2, int32_t& r) {
        r = last(st1, st2);
    };
    table->SearchState().OnStrNearComp = [&](TODFFile*, QByteArrayView st1, QByteArrayView st2, int, int32_t& r) {
        r = last(st1, st2);
    };
    EXPECT_EQ(SeekAnsi(*table, "zc"), 2);
    EXPECT_EQ(SeekNearAnsi(*table, "qd"), 3);

    // The near searches hand the event the record's text and the key in
    // their own orders, with the key's length.
    QList<std::pair<QByteArray, QByteArray>> asked;
    table->SearchState().OnStrNearComp = [&](TODFFile*, QByteArrayView st1, QByteArrayView st2, int len,
                                             int32_t& r) {
        asked.append({st1.toByteArray(), st2.toByteArray()});
        EXPECT_EQ(len, 2);
        r = 0;
    };
    SeekNearAnsi(*table, "qd");
    ASSERT_FALSE(asked.isEmpty());
    // The first record compared is the middle one of three, bc. SeekNearAnsi passes the record
    // first and the key second, ISeekNear the other way round, so an event whose result depends on
    // the order must allow for both.
    EXPECT_EQ(asked.first(), std::pair(QByteArray("bc"), QByteArray("qd")));
    asked.clear();
    ISeekNear(*table, "qd");
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first(), std::pair(QByteArray("qd"), QByteArray("bc")));
}

TEST_F(SearchKeys, NumberAndDateSearchesTolerateHalfAUnit)
{
    auto reals = MakeColumn<double>("r.odf", {ftReal, "PRICE"}, {0.5, 1.0, 2.0, 3.0});
    ASSERT_EQ(IndexOn(*reals, u"PRICE", Path("r.idx"), 0), 0);
    // 2.4 lies within half a unit of 2.0, at position 3; 2.6 is nearer to 3.0, at position 4.
    EXPECT_EQ(SeekNumber(*reals, 2.4), 3);
    EXPECT_EQ(reals->RecNo(), 3u);
    EXPECT_EQ(SeekNumber(*reals, 2.6), 4);
    EXPECT_EQ(SeekNumber(*reals, 9), 0);
    EXPECT_EQ(reals->RecNo(), 4u);
    EXPECT_EQ(SeekNumber(*reals, std::nan("")), 0);  // no number matches nothing

    auto ints = MakeColumn<int>("i.odf", {ftLongInt, "AGE"}, {7, -3, 12});
    ASSERT_EQ(IndexOn(*ints, u"AGE", Path("i.idx"), 0), 0);
    // Index order is -3, 7, 12, so 12.4 finds 12 at position 3, while 8 is a whole unit from 7 and
    // finds nothing.
    EXPECT_EQ(SeekNumber(*ints, 12.4), 3);
    EXPECT_EQ(SeekNumber(*ints, -3), 1);
    EXPECT_EQ(SeekNumber(*ints, 8), 0);

    auto dates = MakeTable("d.odf", {{ftDate, "BORN"}});
    for (QDate d : {QDate(2024, 3, 7), QDate(), QDate(1999, 12, 31)}) {
        dates->AppendBlank();
        TODFDate packed;
        packed.FromDate(d);
        dates->GetField(0)->SetFd(packed);
    }
    // An empty date sorts first and does not stop the index.
    ASSERT_EQ(IndexOn(*dates, u"BORN", Path("d.idx"), 0), 0);
    // The order is empty, 1999, 2024. A time 0.3 of a day past the 2024 date still finds it at 3;
    // the day after the 1999 date is a whole unit away and finds nothing.
    EXPECT_EQ(SeekDate(*dates, DateToNumber(QDate(2024, 3, 7)) + 0.3), 3);
    EXPECT_EQ(SeekDate(*dates, DateToNumber(QDate(1999, 12, 31))), 2);
    EXPECT_EQ(SeekDate(*dates, DateToNumber(QDate(2000, 1, 1))), 0);
    EXPECT_EQ(SeekDate(*dates, std::nan("")), 0);
}

TEST_F(SearchKeys, ArchivesWrittenInIndexOrderAreSearchedWithoutAnIndex)
{
    for (uint8_t type : {ftAnsiString, ftWideString}) {
        SCOPED_TRACE(type);
        auto source = MakeColumn<QString>("s.odf", {type, "NAME", 10}, {"c", "a", "b"});
        // The index must be on before CreateArchive, which writes the records in the order then
        // shown: the stored c, a, b become a, b, c.
        ASSERT_EQ(IndexOn(*source, u"NAME", Path("s.idx"), idxo_CaseSensitive), 0);
        ASSERT_TRUE(source->CreateArchive(Path("s.oda")));
        TODFFile archive(Path("s.oda"), odfOpenRead);
        ASSERT_EQ(archive.State(), odfOk);
        ASSERT_TRUE(archive.Archived());
        // No IndexOn or SetIndex was called on the archive: the field name, its type and the case
        // flag come with the file, and with case B is not found.
        EXPECT_TRUE(Indexing(archive));
        EXPECT_EQ(IndexFieldname(archive), "NAME");
        EXPECT_EQ(GetIndexFieldType(archive), type);
        EXPECT_TRUE(SearchField(archive).caseSensitive);
        EXPECT_EQ(Seek(archive, u"b"), 2);
        EXPECT_EQ(SeekNear(archive, u"c"), 3);
        EXPECT_EQ(Seek(archive, u"B"), 0);
    }
}

}  // namespace
}  // namespace kv
