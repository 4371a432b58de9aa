/*
 * Works on a memo file through free functions and then checks the bytes on disk. The file is a
 * 58-byte head with counters, followed by blocks that begin with a 12-byte head: capacity, bytes
 * used and the position of the memo's next block. A save returns the position and size that
 * reading needs, while freeing takes the position alone and follows the links. The later tests
 * overwrite single words through Poke and check that the functions fail with the expected reason.
 */
#include "database/memo/memo_file.h"

#include "database/table/table_fixture.h"

#include <QBuffer>

namespace kv {
namespace {

// Counters in the file head. used adds up the used bytes of the blocks, their heads included;
// count is the number of memos, so one memo spread over two blocks counts once.
struct Head {
    uint32_t used, fileSize, count;
    friend bool operator==(const Head&, const Head&) = default;
};

// Both sizes include the 12-byte block head, so a 100-byte memo gives 112. Freeing sets used to 0,
// and a next of 0 ends the chain.
struct Block {
    uint32_t capacity, used, next;
    friend bool operator==(const Block&, const Block&) = default;
};

std::ostream& operator<<(std::ostream& o, const Head& h)
{
    return o << "{used " << h.used << ", size " << h.fileSize << ", count " << h.count << "}";
}

std::ostream& operator<<(std::ostream& o, const Block& b)
{
    return o << "{capacity " << b.capacity << ", used " << b.used << ", next " << b.next << "}";
}

class MemoFile : public test::TableDir {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateMemoFile(Path("t.odm")));
        file.setFileName(Path("t.odm"));
        // Unbuffered, because Bytes reads the file by its path: writes still held in a buffer
        // would be missing there.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    }
    QByteArray Bytes() const { return test::ReadAll(Path("t.odm")); }
    Head HeadNow() const
    {
        const QByteArray b = Bytes();
        return {test::U32At(b, 46), test::U32At(b, 50), test::U32At(b, 54)};
    }
    Block BlockAt(qsizetype at) const
    {
        const QByteArray b = Bytes();
        return {test::U32At(b, at), test::U32At(b, at + 4), test::U32At(b, at + 8)};
    }
    TMemoPlace Save(const QByteArray& data)
    {
        const auto place = SaveMemo(file, data);
        EXPECT_TRUE(place.has_value());
        return place.value_or(TMemoPlace{});
    }
    QByteArray Read(TMemoPlace p)
    {
        QByteArray out;
        EXPECT_TRUE(ReadMemo(file, p.position, p.size, out));
        return out;
    }
    // Overwrites 4 bytes of the file.
    void Poke(qint64 at, uint32_t v)
    {
        // Stored little-endian whatever the machine, as the file's words are.
        char raw[4];
        qToLittleEndian(v, raw);
        file.seek(at);
        file.write(raw, 4);
    }

    QFile file;
};

// Letters run on from the seed in a cycle of 26, so Data(38) is the start of Data(100), and
// different seeds show whether a reused block still gives old bytes.
QByteArray Data(int n, char seed = 'a')
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(seed + i % 26);
    return b;
}

TEST_F(MemoFile, ANewFileIsItsHeadAlone)
{
    EXPECT_EQ(Bytes().size(), MemoFileHeaderSize);
    EXPECT_EQ(HeadNow(), (Head{0, 58, 0}));
}

TEST_F(MemoFile, SaveFreeReuseAndSplit)
{
    const TMemoPlace a = Save(Data(100));
    EXPECT_EQ(a.position, 58u);
    EXPECT_EQ(a.size, 112u);
    EXPECT_EQ(BlockAt(58), (Block{112, 112, 0}));
    EXPECT_EQ(HeadNow(), (Head{112, 170, 1}));
    EXPECT_EQ(Read(a), Data(100));

    ASSERT_TRUE(FreeMemo(file, a.position));
    EXPECT_EQ(Bytes().size(), 170);
    EXPECT_EQ(HeadNow(), (Head{0, 170, 0}));

    // The freed block takes a smaller memo without the file growing.
    const TMemoPlace b = Save(Data(50, 'A'));
    EXPECT_EQ(b.position, 58u);
    EXPECT_EQ(b.size, 62u);
    EXPECT_EQ(BlockAt(58), (Block{112, 62, 0}));
    EXPECT_EQ(Bytes().size(), 170);
    EXPECT_EQ(HeadNow(), (Head{62, 170, 1}));

    // Its unused 50-byte tail is split off for the next one.
    const TMemoPlace c = Save(Data(20, 'k'));
    // 58 + 62 = 120. The block at 58 gives up its tail and keeps capacity 62; the new one has the
    // other 50, of which 20 data bytes and a head use 32.
    EXPECT_EQ(c.position, 120u);
    EXPECT_EQ(c.size, 32u);
    EXPECT_EQ(BlockAt(58), (Block{62, 62, 0}));
    EXPECT_EQ(BlockAt(120), (Block{50, 32, 0}));
    EXPECT_EQ(Bytes().size(), 170);
    EXPECT_EQ(HeadNow(), (Head{94, 170, 2}));
    EXPECT_EQ(Read(b), Data(50, 'A'));
    EXPECT_EQ(Read(c), Data(20, 'k'));
}

TEST_F(MemoFile, AMemoLargerThanTheFreeBlockSpillsIntoANewOne)
{
    const TMemoPlace a = Save(Data(100));
    ASSERT_TRUE(FreeMemo(file, a.position));
    const TMemoPlace b = Save(Data(150, 'B'));
    EXPECT_EQ(b.position, 58u);
    // The block at 58 holds 100 of the 150 bytes; the other 50 go to a new block at the end, at
    // 170. The size 174 counts the data and two heads of 12, while the head counts one memo.
    EXPECT_EQ(b.size, 174u);
    EXPECT_EQ(BlockAt(58), (Block{112, 112, 170}));
    EXPECT_EQ(BlockAt(170), (Block{62, 62, 0}));
    EXPECT_EQ(HeadNow(), (Head{174, 232, 1}));
    EXPECT_EQ(Read(b), Data(150, 'B'));
    EXPECT_FALSE(MemoIsContiguous(file, b.position, b.size));

    QBuffer copy;
    copy.open(QIODevice::WriteOnly);
    EXPECT_EQ(CopyMemoToStream(file, copy, b.position, b.size), 150);
    EXPECT_EQ(copy.data(), Data(150, 'B'));

    // Freeing the chain frees both blocks.
    ASSERT_TRUE(FreeMemo(file, b.position));
    EXPECT_EQ(HeadNow(), (Head{0, 232, 0}));
    EXPECT_EQ(BlockAt(170).used, 0u);
}

TEST_F(MemoFile, ABlockWithExactlyAHeadOfRoomIsNotReused)
{
    const TMemoPlace a = Save(Data(24));  // block of 36
    ASSERT_TRUE(FreeMemo(file, a.position));
    Save(Data(12));  // 24 used: 12 bytes of room are left, no more
    const TMemoPlace c = Save(Data(5));
    // 12 spare bytes would hold a block head and no data, so the memo goes to the end of the file,
    // at 58 + 36 = 94.
    EXPECT_EQ(c.position, 58u + 36u);
    EXPECT_EQ(BlockAt(58), (Block{36, 24, 0}));
}

TEST_F(MemoFile, AnEmptyMemoIsOneBlockHead)
{
    const TMemoPlace a = Save({});
    EXPECT_EQ(a.size, 12u);
    EXPECT_EQ(BlockAt(a.position), (Block{12, 12, 0}));
    EXPECT_EQ(Read(a), QByteArray());
    EXPECT_TRUE(MemoIsContiguous(file, a.position, a.size));
    EXPECT_EQ(MemoDataPosition(a.position), 70);
}

TEST_F(MemoFile, ReplaceFreesTheOldChain)
{
    const TMemoPlace a = Save(Data(100));
    const auto b = ReplaceMemo(file, a.position, Data(30, 'R'));
    ASSERT_TRUE(b.has_value());
    // The old memo is freed before the new one is saved, so the new one lands in the same block:
    // 30 + 12 = 42 bytes used, and the file has not grown.
    EXPECT_EQ(b->position, 58u);
    EXPECT_EQ(HeadNow(), (Head{42, 170, 1}));
    EXPECT_EQ(Read(*b), Data(30, 'R'));
}

TEST_F(MemoFile, AReferenceSmallerThanItsChainCutsTheDataShort)
{
    const TMemoPlace a = Save(Data(100));
    QByteArray out;
    // 50 bytes of the chain less the 12-byte head leave 38 of data, though the block holds 100.
    ASSERT_TRUE(ReadMemo(file, a.position, 50, out));
    EXPECT_EQ(out, Data(38));
}

TEST_F(MemoFile, ABlockReadWithoutAUsedCountIsTakenAsFull)
{
    const TMemoPlace a = Save(Data(20));
    Poke(a.position + 4, 0);
    QByteArray out;
    ASSERT_TRUE(ReadMemo(file, a.position, a.size, out));
    EXPECT_EQ(out, Data(20));
}

// Each row damages a file holding one 100-byte memo at 58 and a 20-byte memo
// after it (at 170, to the end at 202).
struct Damage {
    const char* name;
    qint64 at;  // where 4 bytes are overwritten, -1 for none
    uint32_t value;
    uint32_t first;  // the reference read
    uint32_t size;
    const char* reason;
};

// In the intact file the last block ends at 202, so a head at 200 cannot fit its 12 bytes. The
// last row asks for 150 bytes, more than the 112 of the first block, so that the read has to
// follow the damaged link.
const Damage damages[] = {
    {"first block before the blocks", -1, 0, 20, 112, "byte 20: a block cannot begin inside the file head"},
    {"first block 0", -1, 0, 0, 112, "byte 0: a block cannot begin inside the file head"},
    {"first block past the end", -1, 0, 5000, 112, "byte 5000: a block head past the end of the file"},
    {"head runs past the end", -1, 0, 200, 32, "byte 200: a block head past the end of the file"},
    {"size larger than the file", -1, 0, 58, 0x7FFFFFFF,
     "byte 58: a memo of 2147483647 bytes is larger than the file"},
    {"used above the capacity", 58 + 4, 200, 58, 112, "byte 58: a block uses 200 of its 112 bytes"},
    {"used below a block head", 58 + 4, 5, 58, 112, "byte 58: a block uses 5 bytes, less than its head"},
    {"capacity past the end", 58, 5000, 58, 112, "byte 58: a block of 5000 bytes runs past the end of the file"},
    {"capacity below a block head", 58, 3, 58, 112, "byte 58: a block of 3 bytes is smaller than its head"},
    {"next past the end", 58 + 8, 9000, 58, 150, "byte 9000: a block head past the end of the file"},
};

TEST_F(MemoFile, DamagedChainsFailCleanly)
{
    Save(Data(100));
    Save(Data(20));
    const QByteArray intact = Bytes();
    for (const Damage& d : damages) {
        // Each row starts from the intact bytes; otherwise the damage of the row before, and what
        // FreeMemo changed, would stay in the file.
        test::WriteAll(Path("t.odm"), intact);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        if (d.at >= 0)
            Poke(d.at, d.value);
        // Filled beforehand to show that a failed read empties the output.
        QByteArray out("stale");
        QString why;
        EXPECT_FALSE(ReadMemo(file, d.first, d.size, out, &why)) << d.name;
        EXPECT_EQ(why, QString::fromLatin1(d.reason)) << d.name;
        EXPECT_TRUE(out.isEmpty()) << d.name;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QString copyWhy;
        EXPECT_EQ(CopyMemoToStream(file, sink, d.first, d.size, &copyWhy), -1) << d.name;
        EXPECT_EQ(copyWhy, QString::fromLatin1(d.reason)) << d.name;
        FreeMemo(file, d.first);  // must end, whatever it reports
    }
}

// A read stops where the reference's size runs out, so only freeing, which
// follows the links alone, can go round a loop: it stops and says so.
TEST_F(MemoFile, FreeingAChainThatLoopsEnds)
{
    Save(Data(100));
    Save(Data(20));
    const QByteArray intact = Bytes();
    // The reason names the block whose link leads back: for 58 to 170 to 58 that is 170, not 58
    // where the chain begins.
    const struct {
        const char* name;
        std::vector<std::pair<qint64, uint32_t>> links;
        const char* reason;
    } loops[] = {
        {"a block linked to itself", {{58 + 8, 58}}, "byte 58: the chain of blocks runs in a loop"},
        {"two blocks linked to each other",
         {{58 + 8, 170}, {170 + 8, 58}},
         "byte 170: the chain of blocks runs in a loop"},
    };
    for (const auto& loop : loops) {
        test::WriteAll(Path("t.odm"), intact);
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
        for (const auto& [at, next] : loop.links)
            Poke(at, next);
        QString why;
        EXPECT_FALSE(FreeMemo(file, 58, &why)) << loop.name;
        EXPECT_EQ(why, QString::fromLatin1(loop.reason)) << loop.name;
    }
}

TEST_F(MemoFile, FreeingADamagedFirstBlockChangesNothing)
{
    Save(Data(100));
    const QByteArray before = Bytes();
    // Position 0 lies in the file head and 9999 past the end at 170; both are refused with the
    // file left as it was.
    EXPECT_FALSE(FreeMemo(file, 0));
    EXPECT_FALSE(FreeMemo(file, 9999));
    EXPECT_EQ(Bytes(), before);
}

TEST_F(MemoFile, SavingIntoADamagedFileFailsInsteadOfLooping)
{
    const TMemoPlace a = Save(Data(100));
    ASSERT_TRUE(FreeMemo(file, a.position));  // now the scan for free space runs
    Poke(58, 0);                              // a block of capacity 0 would never let the scan move on
    QString why;
    EXPECT_FALSE(SaveMemo(file, Data(10), &why).has_value());
    EXPECT_EQ(why, u"byte 58: a block of 0 bytes is smaller than its head");
}

TEST_F(MemoFile, AFileWithoutItsHeadIsRefused)
{
    // An empty device has no head to read, and saving does not create one but fails at byte 0.
    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    QString why;
    EXPECT_FALSE(SaveMemo(empty, Data(10), &why).has_value());
    EXPECT_EQ(why, u"byte 0: memo file head: 46 bytes wanted, 0 left");
    EXPECT_FALSE(FreeMemo(empty, 58));
}

TEST_F(MemoFile, CreatingWhereNoFileCanBeFails)
{
    // A folder already holds the name, so it cannot be opened as a file.
    QDir(dir.path()).mkdir("folder.odm");
    EXPECT_FALSE(CreateMemoFile(Path("folder.odm")));
}

}  // namespace
}  // namespace kv
