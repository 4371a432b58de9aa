#include "database/index/index_sort.h"
#include "database/index/odf_index.h"
#include "database/table/real48.h"

#include "database/search/search_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>
#include <vector>

namespace kv {
namespace {

using test::PutU32;
using test::ReadAll;
using test::WriteAll;

// Work-file records as the table writes them before building an index.
QByteArray TextRecord(uint32_t record, const QByteArray& text)
{
    // A record is 260 bytes: a 4-byte record number, up to 255 bytes of text and zeros. 4 + 255 =
    // 259, so even the longest text keeps one closing NUL.
    QByteArray b;
    PutU32(b, record);
    b.append(text.left(255));
    b.append(QByteArray(260 - b.size(), 0));
    return b;
}

QByteArray WideRecord(uint32_t record, const QString& text)
{
    // The wide form takes 516 bytes: 4 for the number, up to 255*2 = 510 for the text, low byte
    // first, and at least two zero bytes that close it.
    QByteArray b;
    PutU32(b, record);
    for (QChar c : text.left(255)) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    b.append(QByteArray(516 - b.size(), 0));
    return b;
}

QByteArray NumberRecord(uint32_t record, double value)
{
    // The key is a 6-byte real, not a double, so the record takes 10 bytes.
    QByteArray b;
    PutU32(b, record);
    uint8_t real[6];
    DoubleToReal48(value, real);
    b.append(reinterpret_cast<const char*>(real), 6);
    return b;
}

QByteArray DateRecord(uint32_t record, uint16_t year, uint8_t month, uint8_t day)
{
    // The record takes 8 bytes. Parts are stored as given, without a check, so that impossible
    // dates can be written too.
    QByteArray b;
    PutU32(b, record);
    b.append(char(year & 0xFF));
    b.append(char(year >> 8));
    b.append(char(month));
    b.append(char(day));
    return b;
}

// The two ways of reading an index file from its start.
std::vector<std::unique_ptr<TODFIndex>> OpenAndLoad(const QString& path)
{
    // Running the same checks on both ways keeps their handling of old and damaged files alike.
    std::vector<std::unique_ptr<TODFIndex>> both;
    both.push_back(TODFIndex::Open(path));
    both.push_back(TODFIndex::Load(path));
    return both;
}

// Lists the record numbers in index order. The expected vectors below therefore hold record
// numbers, not keys.
std::vector<uint32_t> Entries(const TODFIndex& index)
{
    std::vector<uint32_t> out;
    for (uint32_t p = 1; p <= index.Count(); ++p)
        out.push_back(index.RecordAt(p));
    return out;
}

// Builds an index file from work-file records in a temporary folder.
class IndexFixture : public ::testing::Test {
protected:
    std::unique_ptr<TODFIndex> Build(const QList<QByteArray>& records, int kind, bool caseSensitive,
                                     const QString& field = "NAME")
    {
        // The work file disappears when Build returns, so the finished index must not need it any
        // more.
        QTemporaryFile work;
        EXPECT_TRUE(work.open());
        for (const QByteArray& r : records)
            work.write(r);
        // The result is null when no index could be made, which callers check before they use it.
        return TODFIndex::Create(field, Path(), work, uint32_t(records.size()), kind, caseSensitive);
    }
    QString Path() const { return dir_.filePath("names.idx"); }
    QTemporaryDir dir_;
};

// The letters are unsorted and mixed in case, so different case rules give different orders of the
// five record numbers.
QList<QByteArray> Letters()
{
    return {TextRecord(1, "b"), TextRecord(2, "A"), TextRecord(3, "c"), TextRecord(4, "a"), TextRecord(5, "B")};
}

TEST_F(IndexFixture, TextKeysWithoutCaseGroupLettersUpperFirst)
{
    auto index = Build(Letters(), ikText, false);
    ASSERT_TRUE(index);
    // The order is A, a, B, b, c: case decides only between otherwise equal letters.
    EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{2, 4, 5, 1, 3}));
}

TEST_F(IndexFixture, TextKeysWithCaseOrderByCode)
{
    auto index = Build(Letters(), ikText, true);
    ASSERT_TRUE(index);
    // By code the capitals come first: A, B, a, b, c.
    EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{2, 5, 4, 1, 3}));
}

TEST_F(IndexFixture, HeaderAndEntriesAsStored)
{
    // The reset closes the index, so the bytes read below are complete.
    Build(Letters(), ikTextAdvanced, true, "LONGFIELDNAME").reset();
    QByteArray expected;
    PutU32(expected, 0x00030000);
    // The name field is 11 bytes: "LONGFIELDNAME" is cut to ten characters and closed by a NUL.
    expected.append("LONGFIELDN", 10).append('\0');
    PutU32(expected, 5);
    // Both flag bytes are set here, and two zero bytes follow them. The head is thus 4 + 11 + 4 +
    // 4 = 23 bytes long.
    expected.append(char(1)).append(char(1)).append(char(0)).append(char(0));
    // Advanced 8-bit keys ignore case whatever the flag: equal keys by record.
    for (uint32_t r : {2u, 4u, 1u, 5u, 3u})
        PutU32(expected, r);
    EXPECT_EQ(ReadAll(Path()), expected);

    auto index = TODFIndex::Open(Path());
    EXPECT_EQ(index->FieldName(), "LONGFIELDN");
    EXPECT_EQ(index->Count(), 5u);
    EXPECT_TRUE(index->CaseSensitive());
    EXPECT_TRUE(index->Advanced());
    EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{2, 4, 1, 5, 3}));
}

TEST_F(IndexFixture, NumberDateAndWideKeys)
{
    struct Case {
        const char* name;
        QList<QByteArray> records;
        int kind;
        bool caseSensitive;
        std::vector<uint32_t> order;
    };
    const Case cases[] = {
        {"numbers",
         {NumberRecord(1, 3.5), NumberRecord(2, -1), NumberRecord(3, 2), NumberRecord(4, 0)},
         ikNumber,
         false,
         {2, 4, 3, 1}},
        {"dates, an empty and a broken one first",
         {DateRecord(1, 2024, 3, 7), DateRecord(2, 0, 0, 0), DateRecord(3, 1999, 12, 31),
          DateRecord(4, 2023, 2, 30), DateRecord(5, 2024, 1, 9)},
         ikDate,
         false,
         {2, 4, 3, 5, 1}},
        {"UTF-16 keys fold ASCII letters only, whatever the flag",
         {WideRecord(1, "b"), WideRecord(2, "A"), WideRecord(3, u"é"_qs), WideRecord(4, "a")},
         ikWide,
         true,
         {2, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto index = Build(c.records, c.kind, c.caseSensitive);
        ASSERT_TRUE(index);
        EXPECT_EQ(Entries(*index), c.order);
        EXPECT_EQ(index->Advanced(), false);
    }
}

TEST_F(IndexFixture, ShortWorkFileMakesNoIndex)
{
    QTemporaryFile work;
    ASSERT_TRUE(work.open());
    work.write(TextRecord(1, "a"));
    // The caller promises two records but the file holds one, so the build is refused.
    EXPECT_FALSE(TODFIndex::Create("NAME", Path(), work, 2, ikText, false));
    // The record count is right this time; it is the kind 9 that is refused.
    EXPECT_FALSE(TODFIndex::Create("NAME", Path(), work, 1, 9, false));
    // Here the input is usable, but the target folder does not exist.
    EXPECT_FALSE(TODFIndex::Create("NAME", dir_.filePath("no/such/x.idx"), work, 1, ikText, false));
}

TEST_F(IndexFixture, PositionsOutsideTheEntriesGiveNoRecord)
{
    auto index = Build(Letters(), ikText, false);
    EXPECT_EQ(index->RecordAt(0), 0u);
    // 6 is one past the five entries.
    EXPECT_EQ(index->RecordAt(6), 0u);
    auto empty = Build({}, ikText, false);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Count(), 0u);
    EXPECT_EQ(empty->RecordAt(1), 0u);
    // Without entries there is no position to clamp to, so Skip gives 0 as well.
    EXPECT_EQ(empty->Skip(1), 0u);
}

TEST_F(IndexFixture, SkipStaysWithinTheEntries)
{
    auto index = Build(Letters(), ikText, true);  // 2 5 4 1 3
    // A new index stands at position 1, so one step leads to the second entry, record 5.
    EXPECT_EQ(index->Skip(1), 5u);
    // Steps past either end stop at the first or last entry, and the next Skip counts from there:
    // after +100 stands at 3, -1 leads to record 1.
    EXPECT_EQ(index->Skip(-5), 2u);
    EXPECT_EQ(index->Skip(100), 3u);
    EXPECT_EQ(index->Skip(-1), 1u);
}

TEST_F(IndexFixture, InsertAndRemoveOnABuiltIndexRewriteTheFile)
{
    auto index = Build(Letters(), ikText, true);  // 2 5 4 1 3
    index->InsertAt(1, 9);
    // The first insertion made six entries, so position 7 is the one right after the end, and the
    // record is appended.
    index->InsertAt(7, 8);
    // There are now seven entries; 8 would still append, 9 would leave a gap.
    index->InsertAt(9, 7);  // past the end: ignored
    EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{9, 2, 5, 4, 1, 3, 8}));
    // Position 3 holds record 5 at this moment; the removal at 0 after it has no effect.
    index->RemoveAt(3);
    index->RemoveAt(0);
    EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{9, 2, 4, 1, 3, 8}));
    index.reset();
    // Five entries plus two minus one leave six, and the size must match the 23-byte head plus
    // those entries exactly: a stale tail would make the file longer.
    EXPECT_EQ(ReadAll(Path()).size(), 23 + 6 * 4);
    EXPECT_EQ(Entries(*TODFIndex::Open(Path())), (std::vector<uint32_t>{9, 2, 4, 1, 3, 8}));
}

TEST_F(IndexFixture, AReaderSeesWhatTheWriterOfItsFileChanges)
{
    auto written = Build(Letters(), ikText, true);  // 2 5 4 1 3
    auto reader = TODFIndex::Open(Path());
    EXPECT_EQ(Entries(*reader), (std::vector<uint32_t>{2, 5, 4, 1, 3}));
    written->InsertAt(1, 9);
    // The insertion made six entries and pushed record 3 to position 6, so this drops it and
    // brings the count back to the five the reader knows.
    written->RemoveAt(6);
    EXPECT_EQ(Entries(*reader), (std::vector<uint32_t>{9, 2, 5, 4, 1}));  // its count is the one it opened with
}

TEST_F(IndexFixture, OpenedIndexIsReadOnlyAndLoadedOneChangesOnlyItsCopy)
{
    Build(Letters(), ikText, true).reset();
    const QByteArray stored = ReadAll(Path());
    auto opened = TODFIndex::Open(Path());
    opened->InsertAt(1, 9);
    // Neither call on the opened index may change it, so its count stays at 5.
    opened->RemoveAt(1);
    EXPECT_EQ(opened->Count(), 5u);
    auto loaded = TODFIndex::Load(Path());
    loaded->InsertAt(2, 9);
    EXPECT_EQ(Entries(*loaded), (std::vector<uint32_t>{2, 9, 5, 4, 1, 3}));
    loaded->RemoveAt(1);
    EXPECT_EQ(Entries(*loaded), (std::vector<uint32_t>{9, 5, 4, 1, 3}));
    // The edits of the loaded index stay in memory and the calls on the opened one were ignored,
    // so the file is unchanged byte for byte.
    EXPECT_EQ(ReadAll(Path()), stored);
}

QByteArray Version2File(uint32_t count, std::initializer_list<uint32_t> entries)
{
    // This older head has no version field: 11 bytes for the name and 4 for the count make 15. The
    // explicit length keeps the seven NULs, which a plain string constructor would drop.
    QByteArray b("CODE\0\0\0\0\0\0\0", 11);
    PutU32(b, count);
    for (uint32_t e : entries)
        PutU32(b, e);
    return b;
}

TEST_F(IndexFixture, Version2FilesReadAsCaseSensitivePlainIndexes)
{
    WriteAll(Path(), Version2File(3, {3, 1, 2}));
    for (auto& index : OpenAndLoad(Path())) {
        // The version is reported although the file does not store one, so it has to be told from
        // the shape of the head.
        EXPECT_EQ(index->Info().idxVersion, 0x00020000u);
        EXPECT_EQ(index->FieldName(), "CODE");
        EXPECT_TRUE(index->CaseSensitive());
        EXPECT_FALSE(index->Advanced());
        EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{3, 1, 2}));
    }
    // In memory a version 2 index keeps its 15-byte head.
    auto loaded = TODFIndex::Load(Path());
    loaded->InsertAt(4, 7);
    // Inserting at the front moves the entries that follow, which goes wrong if they are taken to
    // start at 23 instead of 15.
    loaded->InsertAt(1, 6);
    EXPECT_EQ(Entries(*loaded), (std::vector<uint32_t>{6, 3, 1, 2, 7}));
}

TEST_F(IndexFixture, IndexInsideAnotherFileIsReadAtItsOffset)
{
    Build(Letters(), ikText, false).reset();
    const QString archive = dir_.filePath("table.oda");
    // Foreign bytes stand on both sides, so the index can be found neither from the start of the
    // file nor from its end.
    WriteAll(archive, QByteArray(100, 'x') + ReadAll(Path()) + QByteArray(7, 'y'));
    auto index = TODFIndex::OpenSub(archive, 100);
    EXPECT_EQ(Entries(*index), (std::vector<uint32_t>{2, 4, 5, 1, 3}));
    // An index inside another file is read-only: a longer entry list would run into the bytes
    // behind it.
    index->InsertAt(1, 1);
    EXPECT_EQ(index->Count(), 5u);
    // An offset before the file or far past its end gives an empty index instead of a null
    // pointer.
    EXPECT_EQ(TODFIndex::OpenSub(archive, -1)->Count(), 0u);
    EXPECT_EQ(TODFIndex::OpenSub(archive, 1 << 20)->Count(), 0u);
}

TEST_F(IndexFixture, DamagedIndexFilesGiveNoEntries)
{
    Build(Letters(), ikText, false).reset();
    const QByteArray good = ReadAll(Path());
    QByteArray huge = good;
    // The count of a version 3 file lies at byte 15, behind the 4-byte version and the 11-byte
    // name.
    qToLittleEndian<uint32_t>(0xFFFFFFFF, huge.data() + 15);
    const uint32_t count = qFromLittleEndian<uint32_t>(good.constData() + 15);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString reason;
    };
    // The byte named in a reason is where reading stopped: 20 inside the flags of the cut head, 23
    // at the first entry of version 3, 15 at that of version 2. The largest count must be refused
    // before its size in bytes can overflow 32 bits.
    const Case cases[] = {
        {"empty", {}, "byte 0: 4 bytes wanted, 0 left"},
        {"head cut at 3 bytes", good.first(3), "byte 0: 4 bytes wanted, 3 left"},
        {"version 3 head cut", good.first(20), "byte 20: 1 bytes wanted, 0 left"},
        {"last entry cut short", good.chopped(1),
         QStringLiteral("byte 23: %1 entries run past the end of the file").arg(count)},
        {"count far past the file", huge, "byte 23: 4294967295 entries run past the end of the file"},
        {"version 2 count past the file", Version2File(4, {1, 2, 3}),
         "byte 15: 4 entries run past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(Path(), c.bytes);
        for (auto& index : OpenAndLoad(Path())) {
            EXPECT_EQ(index->Error().toStdString(), c.reason.toStdString());
            EXPECT_EQ(index->Count(), 0u);
            EXPECT_EQ(index->RecordAt(1), 0u);
            EXPECT_EQ(index->Skip(1), 0u);
            // An insertion must not bring a refused index to life, so the count is checked again
            // afterwards.
            index->InsertAt(1, 1);
            EXPECT_EQ(index->Count(), 0u);
        }
    }
    const auto missing = TODFIndex::Open(dir_.filePath("missing.idx"));
    EXPECT_EQ(missing->Count(), 0u);
    EXPECT_EQ(missing->Error().toStdString(), "cannot be opened (No such file or directory)");
}

// Sorting in runs and merging them gives the order of one sort in memory, and
// every neighbouring pair is in the order of the kind's compare.
TEST(IndexSort, RunsMergeToTheSameOrderAsOneSort)
{
    QRandomGenerator random(7);
    const QString letters = u"aAbBcé-"_qs;
    auto word = [&] {
        QString w;
        for (int n = random.bounded(4); n >= 0; --n)
            w.append(letters[random.bounded(letters.size())]);
        return w;
    };
    for (int kind : {ikText, ikNumber, ikDate, ikTextAdvanced, ikWide}) {
        for (bool caseSensitive : {false, true}) {
            SCOPED_TRACE(kind * 2 + caseSensitive);
            QTemporaryFile work;
            ASSERT_TRUE(work.open());
            QByteArray all;
            const uint32_t count = 200;
            for (uint32_t r = 1; r <= count; ++r) {
                switch (kind) {
                case ikNumber: all += NumberRecord(r, random.bounded(20) - 10); break;
                case ikDate: all += DateRecord(r, 2020, uint8_t(random.bounded(14)), 1); break;
                case ikWide: all += WideRecord(r, word()); break;
                default: all += TextRecord(r, word().toLatin1()); break;
                }
            }
            work.write(all);
            std::vector<uint32_t> whole, merged;
            ASSERT_TRUE(SortKeyRecords(work, count, kind, caseSensitive, [&](uint32_t r) {
                whole.push_back(r);
                return true;
            }));
            ASSERT_TRUE(SortKeyRecords(
                work, count, kind, caseSensitive,
                [&](uint32_t r) {
                    merged.push_back(r);
                    return true;
                },
                7));
            EXPECT_EQ(whole, merged);
            const int size = KeyRecordSize(kind);
            for (uint32_t i = 1; i < count; ++i) {
                const char* a = all.constData() + qint64(whole[i - 1] - 1) * size;
                const char* b = all.constData() + qint64(whole[i] - 1) * size;
                EXPECT_LE(CompareKeyRecords(a, b, kind, caseSensitive), 0);
            }
        }
    }
}

}  // namespace
}  // namespace kv
