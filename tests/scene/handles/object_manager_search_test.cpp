/*
 * Checks the wildcard search that scripts run over the data folder. FileFindFirst answers 0 when
 * nothing matches, and otherwise a handle that already stands on the first match; FileFindNext
 * moves it on, and the name and info calls describe the entry it stands on. Each handle takes a
 * place in the table until FileFindClose, even once the matches have run out.
 */
#include "scene/handles/object_manager.h"

#include "platform/date_number.h"
#include "scene/handles/handles_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The names mix upper and lower case, with and without a dot, a leading dot and a subfolder, so
// that each matching rule has an entry it can go wrong on.
class FolderSearch : public test::HandlesTest {
protected:
    FolderSearch()
    {
        Put("a.txt", "12345");
        Put("B.TXT", "");
        Put("c.dex", "");
        Put("Sub/d.txt", "");
        Put("README", "");
        Put(".hidden", "");
    }

    // Every name the search finds, in order, and closes it.
    QStringList Found(const QString& pattern)
    {
        const int32_t search = handles.FileFindFirst(pattern);
        QStringList names;
        // A search without a match holds no handle, so there is nothing to close.
        if (search == 0)
            return names;
        // The search stands on its first match already, so the name is taken before the first
        // step; stepping first would lose it.
        do
            names.append(handles.FileFindGetName(search));
        while (handles.FileFindNext(search) == 1);
        EXPECT_EQ(handles.FileFindClose(search), 1);
        return names;
    }
};

TEST_F(FolderSearch, PatternsMatchAsWhereTheDataWasMade)
{
    struct Case {
        const char* pattern;
        QStringList names;
    };
    // Case is ignored both in matching and in order, so a.txt comes before B.TXT. "*.*" also takes
    // names without a dot, and "readme.*" takes README. Folders are listed, but not "." and "..".
    const Case cases[] = {
        {"*.txt", {"a.txt", "B.TXT"}},
        {"*.*", {".hidden", "a.txt", "B.TXT", "c.dex", "README", "Sub"}},
        {"*", {".hidden", "a.txt", "B.TXT", "c.dex", "README", "Sub"}},
        {"?.dex", {"c.dex"}},
        {"readme.*", {"README"}},
        {"sub\\*.TXT", {"d.txt"}},
        {"SUB/../a.*", {"a.txt"}},
        {"*.wav", {}},
        {"nothere/*", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Found(QString::fromLatin1(c.pattern)), c.names) << c.pattern;
    // Every search above, with or without matches, has given its handle back.
    EXPECT_EQ(handles.Count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FolderSearch, AnExhaustedSearchKeepsItsHandleUntilClosed)
{
    const int32_t search = handles.FileFindFirst(u"*.txt");
    ASSERT_NE(search, 0);
    EXPECT_EQ(handles.FileFindNext(search), 1);
    EXPECT_EQ(handles.FileFindNext(search), 0);
    EXPECT_EQ(handles.FileFindNext(search), 0);
    EXPECT_EQ(handles.FileFindGetName(search), u"B.TXT"_qs) << "still on the last match";
    EXPECT_EQ(handles.Count(), 1);
    EXPECT_EQ(handles.FileFindClose(search), 1);
    EXPECT_EQ(handles.FileFindClose(search), 0);
    EXPECT_EQ(handles.FileFindGetName(search), QString());
}

TEST_F(FolderSearch, InfoGivesSizeTimeAndAttributes)
{
    // A fixed time in place of the moment the fixture wrote the file, so that the expected number
    // is known exactly.
    const QDateTime written(QDate(2023, 9, 5), QTime(14, 30));
    {
        QFile file(InData("a.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    const int32_t search = handles.FileFindFirst(u"a.txt");
    EXPECT_EQ(handles.FileFindGetInfo(search, 1), 5);
    EXPECT_DOUBLE_EQ(handles.FileFindGetInfo(search, 2), DateTimeToNumber(written));
    // Kind 1 is the size, 2 the time of the last change and 3 the attribute bits; the kinds on
    // either side, 0 and 4, answer 0.
    EXPECT_EQ(int(handles.FileFindGetInfo(search, 3)), 0x20) << "a plain file";
    EXPECT_EQ(handles.FileFindGetInfo(search, 4), 0);
    EXPECT_EQ(handles.FileFindGetInfo(search, 0), 0);

    struct Case {
        const char* name;
        int bits;
    };
    // A folder has 0x10 alone. The leading dot adds 0x02 to the 0x20 of a plain file, which makes
    // 0x22.
    const Case cases[] = {{"Sub", 0x10}, {".hidden", 0x22}};
    for (const Case& c : cases) {
        const int32_t entry = handles.FileFindFirst(QString::fromLatin1(c.name));
        EXPECT_EQ(int(handles.FileFindGetInfo(entry, 3)), c.bits) << c.name;
    }
}

TEST_F(FolderSearch, PatternsOutsideTheDataFolderAreRefused)
{
    // The last pattern goes down into a real folder first and then climbs two levels, so looking
    // only at how a pattern begins would not catch it.
    for (const char16_t* pattern : {u"../*", u"..\\*.*", u"/etc/*", u"C:\\*.*", u"Sub/../../*"}) {
        log.clear();
        EXPECT_EQ(handles.FileFindFirst(pattern), 0) << QString::fromUtf16(pattern).toStdString();
        EXPECT_EQ(log.size(), 1);
    }
    EXPECT_EQ(handles.Count(), 0);
}

}  // namespace
}  // namespace kv
