/*
 * Checks where the data module puts its data folder, how it reports files with old names, when it
 * opens the resource pack and how it tells a writable folder. The fixture's tests use the default
 * Data folder beside the test program and clear it before and after; the others that need an
 * object hand a temporary folder to the constructor. DataFolder() and GUIFilename() answer from
 * construction on, before DataModuleCreate has run.
 */
#include "app/data_module.h"
#include "graphics/image/resource_pack.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

// WriteOnly truncates, so a second Put on one path replaces its content; the pack test turns a
// broken GUI.rsf into a valid one this way. A failed open returns from this helper only, and the
// calling test goes on with the failure recorded.
void Put(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(DataModule, TheOldListHasEveryFileOnceInItsOrder)
{
    const QStringList& names = TMainDataObj::OldDataFiles();
    EXPECT_EQ(names.size(), 57);
    EXPECT_EQ(names.first(), QStringLiteral("birds.mp3"));
    EXPECT_EQ(names[17], QStringLiteral("CP02_09A.gmf"));
    EXPECT_EQ(names[18], QStringLiteral("CP02_10.gmf"));
    // With 57 names the last index is 56, so exactly one name stands between this one and
    // Previous.gmf.
    EXPECT_EQ(names[54], QStringLiteral("CP06_10.gmf"));
    EXPECT_EQ(names.last(), QStringLiteral("Previous.gmf"));
    // A set drops duplicates: equal sizes mean no name comes twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// The program's own data folder beside the test program, made and removed
// by the test.
struct OwnDataFolder : ::testing::Test {
    void SetUp() override
    {
        folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Data"));
        // A folder left by a run that stopped before TearDown would let the first-start test pass
        // without anything being made.
        QDir(folder).removeRecursively();
    }
    void TearDown() override { QDir(folder).removeRecursively(); }
    QString folder;
};

TEST_F(OwnDataFolder, AFirstStartMakesTheFolder)
{
    TMainDataObj data;
    EXPECT_EQ(data.DataFolder(), folder + u'/');
    data.DataModuleCreate();
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// A file of an old version's name may be a teacher's course file: nothing
// in the folder is deleted, and the old names found are told.
TEST_F(OwnDataFolder, FilesWithTheOldVersionsNamesAreKeptAndTold)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList old = {QStringLiteral("birds.mp3"), QStringLiteral("CP02_09A.gmf"),
                             QStringLiteral("Exercises.oda"), QStringLiteral("Previous.gmf")};
    // Near misses that must not be reported: matching by prefix or by part of a name would catch
    // some of them.
    const QStringList others = {QStringLiteral("User.gmf"), QStringLiteral("CP07.gmf"),
                                QStringLiteral("Exercises2.oda"), QStringLiteral("cp01.gmf.bak")};
    for (const QString& name : old + others)
        Put(QDir(folder).filePath(name));
    TMainDataObj data;
    // The lists are compared in order too, so the names must come back in the order of `old`.
    EXPECT_EQ(data.DataModuleCreate(), old);
    for (const QString& name : old + others)
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();
}

TEST(DataModule, ANamedCourseFolderIsPlayedAsItIs)
{
    QTemporaryDir dir;
    Put(dir.filePath(QStringLiteral("birds.mp3")));
    TMainDataObj data(dir.path());
    EXPECT_EQ(data.DataFolder(), QDir(dir.path()).absolutePath() + u'/');
    data.DataModuleCreate();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("birds.mp3"))));
}

TEST(DataModule, ANamedCourseFolderThatIsMissingIsNotMade)
{
    QTemporaryDir dir;
    // The parent exists, so making the folder would succeed: its absence shows that it was not
    // tried.
    const QString typo = dir.filePath(QStringLiteral("Dta"));
    TMainDataObj data(typo);
    data.DataModuleCreate();
    EXPECT_FALSE(QFileInfo::exists(typo));
}

TEST(DataModule, AMissingOrBrokenPackGivesNothingAlikeAndAValidOneOpens)
{
    QTemporaryDir dir;
    TMainDataObj data(dir.path());
    EXPECT_EQ(data.GUIFilename(), QDir(dir.path()).absoluteFilePath(QStringLiteral("GUI.rsf")));
    EXPECT_EQ(data.OpenResourceFile(), nullptr);
    // The file is there now but is no pack; the caller sees the same null as for a missing one.
    Put(data.GUIFilename(), QByteArray(20000, 'z'));
    EXPECT_EQ(data.OpenResourceFile(), nullptr);
    Put(data.GUIFilename(), test::DataFile(QStringLiteral("tiny.rsf")));
    const auto pack = data.OpenResourceFile();
    ASSERT_NE(pack, nullptr);
    EXPECT_GT(pack->Count(), 0);
}

// An installed program's folder is not writable: its data folder moves to
// the user's data folder. Asked by trying, since root may write anywhere
// the permission bits forbid.
TEST(DataModule, AFolderIsWritableWhenAFileCanBeMadeInIt)
{
    QTemporaryDir dir;
    EXPECT_TRUE(TMainDataObj::CanWriteIn(dir.path()));
    const QString file = dir.filePath(QStringLiteral("not-a-folder"));
    Put(file);
    EXPECT_FALSE(TMainDataObj::CanWriteIn(file));
    EXPECT_FALSE(TMainDataObj::CanWriteIn(QStringLiteral("/proc")));
    // Only not-a-folder may remain. Hidden files are listed as well, so a probe with a dot name
    // would be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "the probe is gone";
}

}  // namespace
}  // namespace kv
