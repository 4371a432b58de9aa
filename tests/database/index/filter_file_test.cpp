/*
 * Checks the filter file, a short head followed by record positions in the order they were
 * written. A filter is created on disk or in memory, takes Write calls, and becomes readable once
 * Finish has put the quantity into the head; destroying it finishes a disk file too. Opening
 * checks the mark and the exact file size before entries are served. A filter that could not be
 * created or opened has state -1 and gives record 0.
 */
#include "database/index/odf_filter.h"

#include "database/search/search_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace kv {
namespace {

using test::ReadAll;
using test::WriteAll;

// Builds the expected file by hand, apart from the code under test: a 2-byte mark, a 4-byte
// quantity and 4 bytes per entry. The quantity is passed separately from the entries so that
// damaged heads can be made.
QByteArray FilterBytes(uint16_t mark, uint32_t quantity, std::initializer_list<uint32_t> entries)
{
    QByteArray b;
    // Appends the low n bytes of v, lowest first, so the layout does not depend on the byte order
    // of the machine.
    auto put = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    put(mark, 2);
    put(quantity, 4);
    for (uint32_t e : entries)
        put(e, 4);
    return b;
}

TEST(FilterFile, WrittenPositionsReadBackInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sel.flt");
    {
        auto filter = TODFFilter::Create(path);
        ASSERT_EQ(filter->State(), 0);
        for (uint32_t p : {7u, 3u, 9u})
            filter->Write(p);
        // Finish writes the quantity; the scope then ends, so the file is closed before its bytes
        // are compared.
        filter->Finish();
    }
    EXPECT_EQ(ReadAll(path), FilterBytes(0xDCBF, 3, {7, 3, 9}));
    auto filter = TODFFilter::Open(path);
    ASSERT_EQ(filter->State(), 0);
    EXPECT_EQ(filter->Count(), 3u);
    EXPECT_EQ(filter->RecordAt(1), 7u);
    EXPECT_EQ(filter->RecordAt(2), 3u);
    EXPECT_EQ(filter->RecordAt(3), 9u);
    // Positions run from 1 to Count; 4 and 0 lie just outside and give 0, the answer for no
    // record.
    EXPECT_EQ(filter->RecordAt(4), 0u);
    EXPECT_EQ(filter->RecordAt(0), 0u);
}

TEST(FilterFile, DestroyingInWriteModeFinishesTheHeader)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sel.flt");
    {
        auto filter = TODFFilter::Create(path);
        // Finish is left out on purpose here: the end of the scope has to bring the quantity in
        // the head to 2.
        filter->Write(5);
        filter->Write(6);
    }
    EXPECT_EQ(ReadAll(path), FilterBytes(0xDCBF, 2, {5, 6}));
}

TEST(FilterFile, MemoryFilterServesItsEntriesOnceFinished)
{
    auto filter = TODFFilter::CreateMemory();
    ASSERT_EQ(filter->State(), 0);
    filter->Write(4);
    filter->Write(2);
    EXPECT_EQ(filter->RecordAt(1), 0u);  // the header still says 0 entries
    filter->Finish();
    EXPECT_EQ(filter->Count(), 2u);
    EXPECT_EQ(filter->RecordAt(1), 4u);
    EXPECT_EQ(filter->RecordAt(2), 2u);
}

TEST(FilterFile, WritesOnAFilterOpenedForReadingAreIgnored)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sel.flt");
    WriteAll(path, FilterBytes(0xDCBF, 1, {8}));
    {
        auto filter = TODFFilter::Open(path);
        filter->Write(9);
        // Finish is called as well, because it must not rewrite the head of a file opened for
        // reading.
        filter->Finish();
    }
    EXPECT_EQ(ReadAll(path), FilterBytes(0xDCBF, 1, {8}));
}

TEST(FilterFile, CreateInAMissingFolderFails)
{
    QTemporaryDir dir;
    auto filter = TODFFilter::Create(dir.filePath("no/such/sel.flt"));
    EXPECT_EQ(filter->State(), -1);
    // Calls after a failed creation must do nothing, so a caller that skips the state check does
    // not crash.
    filter->Write(1);
    filter->Finish();
    EXPECT_EQ(filter->RecordAt(1), 0u);
}

TEST(FilterFile, DamagedFilesAreRefused)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;  // empty for a usable filter
    };
    // The size must match exactly: 3 entries take 6 + 3*4 = 18 bytes, so both 19 and 17 would be
    // refused. The largest quantity needs 64-bit arithmetic; in 32 bits 6 + 4294967295*4 would
    // wrap to 2 and seem to fit into the 10 bytes present.
    const Case cases[] = {
        {"header only, no entries", FilterBytes(0xDCBF, 0, {}), ""},
        {"one byte appended", FilterBytes(0xDCBF, 3, {7, 3, 9}) + QByteArray(1, 0),
         "byte 6: 3 entries take 18 bytes, the file holds 19"},
        {"entry cut short", FilterBytes(0xDCBF, 2, {7, 3}).chopped(1),
         "byte 6: 2 entries take 14 bytes, the file holds 13"},
        {"quantity larger than the file", FilterBytes(0xDCBF, 0xFFFFFFFF, {1}),
         "byte 6: 4294967295 entries take 17179869186 bytes, the file holds 10"},
        {"wrong mark", FilterBytes(0xDCBE, 1, {1}), "byte 0: not a filter file (mark 0xdcbe)"},
        {"header cut at 4 bytes", FilterBytes(0xDCBF, 0, {}).first(4), "byte 2: 4 bytes wanted, 2 left"},
        {"empty file", QByteArray(), "byte 0: 2 bytes wanted, 0 left"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("f.flt");
        WriteAll(path, c.bytes);
        auto filter = TODFFilter::Open(path);
        // An empty reason starts with its closing NUL, so that case expects state 0.
        EXPECT_EQ(filter->State(), *c.reason ? -1 : 0);
        EXPECT_EQ(filter->Error().toStdString(), c.reason);
        // The valid filter without entries also answers 0 here, so this holds for the whole table.
        EXPECT_EQ(filter->RecordAt(1), 0u);
    }
    const auto missing = TODFFilter::Open(dir.filePath("missing.flt"));
    EXPECT_EQ(missing->State(), -1);
    EXPECT_EQ(missing->Error().toStdString(), "cannot be opened (No such file or directory)");
}

}  // namespace
}  // namespace kv
