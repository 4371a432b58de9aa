#include "database/search/table_find.h"
#include "database/table/record_map.h"
#include "database/table/table_fixture.h"
#include "write_faults.h"

#include <QDir>

namespace kv {
namespace {

using WriteFailure = test::TableDir;

// Each row makes changes while the disk takes them, then fills the disk and
// makes the call whose writes must fail: the call answers false, says what
// and where through LastError and the error event, and keeps the changes in
// the buffer, so that they are stored once the disk has room again.
struct WriteCase {
    const char* name;
    std::function<void(TODFFile&)> before;
    std::function<bool(TODFFile&)> act;
    const char* file;    // the file whose writes fail
    bool headerOnly;     // only writes at byte 0 fail
    const char* reason;  // the first message, up to the system's own words
    int32_t n;           // N of the current record afterwards
    uint32_t records;    // FullReccount afterwards
};

void Change(TODFFile& t)
{
    t.SetFl(u"N", 99);
}

const WriteCase cases[] = {
    {"moving on from a changed record", Change, [](TODFFile& t) { return t.Go(2); }, "t.odf", false,
     "t.odf: byte 180: record 1 could not be written", 99, 3},
    {"flushing a changed record", Change, [](TODFFile& t) { return t.Flush(); }, "t.odf", false,
     "t.odf: byte 180: record 1 could not be written", 99, 3},
    {"setting a filter over a changed record", Change, [](TODFFile& t) { return t.SetFilterTo(nullptr); }, "t.odf",
     false, "t.odf: byte 180: record 1 could not be written", 99, 3},
    {"appending after a changed record", Change, [](TODFFile& t) { return t.AppendBlank(); }, "t.odf", false,
     "t.odf: byte 180: record 1 could not be written", 99, 3},
    {"appending", nullptr, [](TODFFile& t) { return t.AppendBlank(); }, "t.odf", false,
     "t.odf: byte 255: record 4 could not be added", 1, 3},
    {"appending when only the header cannot be written", nullptr, [](TODFFile& t) { return t.AppendBlank(); },
     "t.odf", true, "t.odf: byte 0: the header could not be written", 1, 3},
    {"inserting", nullptr, [](TODFFile& t) { return t.InsertBlank(); }, "t.odf", false,
     "t.odf: byte 180: no room could be made for a record", 1, 3},
    {"flushing a deleted flag", [](TODFFile& t) { t.SetDeleted(true); }, [](TODFFile& t) { return t.Flush(); },
     "t.odf", false, "t.odf: byte 180: record 1 could not be written", 1, 3},
    {"replacing a field of every record", nullptr,
     [](TODFFile& t) { return Replace(t, u"N", u"N+100", u"") != 0; }, "t.odf", false,
     "t.odf: byte 180: record 1 could not be written", 101, 3},
    {"storing a memo", nullptr, [](TODFFile& t) { return t.SaveToMemo(u"M", "new memo", mkText) == 0; }, "t.odm",
     false, "t.odm: byte 112: could not be written", 1, 3},
};

TEST_F(WriteFailure, AFailedWriteReachesTheCallerAndLosesNothing)
{
    for (const WriteCase& c : cases) {
        MakeNumbered("t.odf", 3, true);
        const QString full = QDir(dir.path()).canonicalPath() + u'/' + QString::fromLatin1(c.file);
        TODFFile t(Path("t.odf"), odfOpenReadWrite);
        ASSERT_EQ(t.State(), odfOk) << c.name;
        QStringList events;
        t.OnError = [&](TODFFile* sender, const QString& msg) {
            EXPECT_EQ(sender, &t);
            events.append(msg);
        };
        if (c.before)
            c.before(t);
        {
            test::TWriteFaults full_disk(
                [&](const QString& path, qint64 at) { return path == full && (!c.headerOnly || at == 0); });
            EXPECT_FALSE(c.act(t)) << c.name;
        }
        ASSERT_FALSE(events.isEmpty()) << c.name;
        EXPECT_EQ(events.first(), QString::fromLatin1(c.reason) + QStringLiteral(" (No space left on device)"))
            << c.name;
        EXPECT_EQ(t.LastError(), events.last()) << c.name;
        EXPECT_EQ(t.RecNo(), 1u) << c.name;
        EXPECT_EQ(t.GetFl(u"N"), c.n) << c.name;
        EXPECT_EQ(t.FullReccount(), c.records) << c.name;
        // With room on the disk again, what was kept is stored.
        EXPECT_TRUE(t.Flush()) << c.name;
        TODFFile again(Path("t.odf"), odfOpenRead);
        EXPECT_EQ(again.GetFl(u"N"), c.n) << c.name;
        EXPECT_EQ(again.FullReccount(), c.records) << c.name;
        EXPECT_EQ(again.ReadFromMemo(u"M"), "memo 1") << c.name;
    }
}

// Each row writes a whole new file over an old one of that name while the
// disk is full for new files: the call fails and says so, and the old file
// stays as it was rather than being replaced by one cut short.
struct NewFileCase {
    const char* name;
    std::function<bool(TODFFile&, const QString& path)> write;
    const char* reason;
};

const NewFileCase newFiles[] = {
    {"an archive", [](TODFFile& t, const QString& path) { return t.CreateArchive(path); },
     "old.bin: byte 235: could not be written (No space left on device)"},
    {"a memo copied out", [](TODFFile& t, const QString& path) { return t.ReadMemoToFile(path, u"M") != 0; },
     "old.bin: could not be written (No space left on device)"},
    {"a copy of the table", [](TODFFile& t, const QString& path) { return t.CopyStructureTo(path); },
     "old.bin: could not be written (No space left on device)"},
};

TEST_F(WriteFailure, ANewFileThatCannotBeWrittenLeavesTheOldOne)
{
    MakeNumbered("t.odf", 3, true);
    const QString folder = QDir(dir.path()).canonicalPath() + u'/';
    for (const NewFileCase& c : newFiles) {
        TODFFile t(Path("t.odf"), odfOpenReadWrite);
        test::WriteAll(Path("old.bin"), "what the user had");
        bool written = true;
        {
            test::TWriteFaults full_disk([&](const QString& path, qint64) {
                return path.startsWith(folder) && path != folder + QStringLiteral("t.odf") &&
                    path != folder + QStringLiteral("t.odm");
            });
            written = c.write(t, Path("old.bin"));
        }
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(t.LastError().toStdString(), c.reason) << c.name;
        EXPECT_EQ(test::ReadAll(Path("old.bin")), "what the user had") << c.name;
    }
}

}  // namespace
}  // namespace kv
