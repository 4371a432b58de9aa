/*
 * Checks how file names taken from data become paths under a base folder, and which names are
 * refused. The free functions get the base with each call, while TPathAlias keeps a base path and
 * a sub-path and joins names to them. A fixture builds a fresh temporary tree for each of its
 * tests, so matching by case runs against real files. A refused name comes back as an empty
 * string. One alias is built during static initialisation and examined later, so the test program
 * has to create its QCoreApplication before the tests run.
 */
#include "graphics/files/data_file_name.h"
#include "graphics/files/path_alias.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A data folder with a scene, a sub-folder in mixed case and a file beside
// the data folder that names from data must not reach.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // The folders have to exist before the Touch calls, since opening a QFile for writing
        // creates the file but not its parent folders.
        ASSERT_TRUE(QDir(root.path()).mkpath(u"Data/Sounds"_qs));
        Touch(u"Data/User.gmf"_qs);
        Touch(u"Data/Sounds/Bell.MP3"_qs);
        Touch(u"secret.txt"_qs);
        base = root.path() + u"/Data/"_qs;
    }

    void Touch(const QString& name)
    {
        QFile f(root.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root;
    QString base;
};

TEST_F(DataFolder, NamesResolveInsideTheBase)
{
    struct Case {
        const char16_t* name;
        const char16_t* expected;  // relative to the base; nullptr: refused
    };
    // The empty name, "." and "Sounds/.." come to the base folder itself and not to a file in it,
    // so they are refused like the names that leave the base.
    const Case cases[] = {
        {u"User.gmf", u"User.gmf"},
        {u"user.GMF", u"User.gmf"},                 // authored on a case-blind system
        {u"sounds\\bell.mp3", u"Sounds/Bell.MP3"},  // "\" separates, each part matched
        {u"SOUNDS/BELL.mp3", u"Sounds/Bell.MP3"},
        {u"Sounds/./Bell.MP3", u"Sounds/Bell.MP3"},
        {u"Sounds/../User.gmf", u"User.gmf"},  // ".." that stays inside is fine
        {u"New.gmf", u"New.gmf"},              // a file about to be written
        {u"sounds/New.wav", u"Sounds/New.wav"},
        {u"Missing/user.gmf", u"Missing/user.gmf"},  // below a missing folder: as written
        {u"../secret.txt", nullptr},
        {u"..\\secret.txt", nullptr},
        {u"Sounds/../../secret.txt", nullptr},
        {u"/etc/passwd", nullptr},
        {u"\\etc\\passwd", nullptr},
        {u"C:\\Windows\\win.ini", nullptr},
        {u"", nullptr},
        {u".", nullptr},
        {u"Sounds/..", nullptr},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        const QString got = ResolveDataFileName(base, name);
        // A refusal needs its own branch: joining the base and a null expected name would give the
        // base path, not the empty string.
        if (c.expected)
            EXPECT_EQ(got, base + QString::fromUtf16(c.expected)) << name.toStdString();
        else
            EXPECT_TRUE(got.isEmpty()) << name.toStdString() << " -> " << got.toStdString();
    }
}

// Without a base no name resolves, though the file lies in the working
// folder; the refusal says there was no folder.
TEST_F(DataFolder, AnEmptyBaseResolvesNothingAndSaysWhy)
{
    // The working folder belongs to the whole process, so it is put back before the temporary tree
    // is removed and other tests run.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base));
    for (const char16_t* name : {u"User.gmf", u"sounds\\bell.mp3", u"New.gmf"})
        EXPECT_EQ(ResolveDataFileName(QString(), QString::fromUtf16(name)), QString())
            << QString::fromUtf16(name).toStdString();
    ASSERT_TRUE(QDir::setCurrent(saved));
    // Both messages quote the name as it was written, backslash included, and give a reason that
    // depends on whether the base is empty.
    EXPECT_EQ(RefusedDataFileName(QString(), u"User.gmf"),
              u"\"User.gmf\" names no file: there is no folder to look in"_qs);
    EXPECT_EQ(RefusedDataFileName(base, u"..\\x"), u"\"..\\x\" names no file inside its folder"_qs);
}

TEST_F(DataFolder, ExactNameWinsOverOtherCases)
{
    // This name differs from User.gmf only in case, so the test needs a file system that keeps the
    // two apart.
    Touch(u"Data/user.gmf"_qs);
    EXPECT_EQ(ResolveDataFileName(base, u"user.gmf"), base + u"user.gmf"_qs);
    EXPECT_EQ(ResolveDataFileName(base, u"User.gmf"), base + u"User.gmf"_qs);
}

TEST_F(DataFolder, BaseWithoutTrailingDelimiter)
{
    // The missing delimiter is supplied before the name is joined: "/Data" and "user.gmf" give
    // "/Data/User.gmf", not "/Datauser.gmf".
    EXPECT_EQ(ResolveDataFileName(root.path() + u"/Data"_qs, u"user.gmf"), base + u"User.gmf"_qs);
}

// Made while the test program starts, before its application exists, as the
// data module's aliases could be.
struct TEarlyAlias {
    TPathAlias alias;
    // Answers recorded in the constructor; the alias is kept beside them so that the same object
    // can be asked again later.
    QString path, fullPath, defaultPath;
    TEarlyAlias()
    {
        alias.SetSubPath(u"Data"_qs);
        path = alias.Path();
        fullPath = alias.GetFullPath(u"User.gmf");
        defaultPath = TPathAlias::GetDefaultPath();
    }
};
// A namespace-scope object is constructed before main, when applicationDirPath has no application
// to ask.
const TEarlyAlias Early;

TEST(PathAlias, MadeBeforeTheApplicationItResolvesOnlyOnceTheProgramFolderIsKnown)
{
    EXPECT_TRUE(Early.defaultPath.isEmpty()) << Early.defaultPath.toStdString();
    EXPECT_TRUE(Early.path.isEmpty()) << Early.path.toStdString();
    EXPECT_TRUE(Early.fullPath.isEmpty()) << "not against the root: " << Early.fullPath.toStdString();
    const QString program = QCoreApplication::applicationDirPath() + u'/';
    // The alias was not set again, so its default base is looked up when asked for and not fixed
    // at construction. The sub-path given early is still in force on the next line.
    EXPECT_EQ(Early.alias.Path(), program);
    EXPECT_EQ(Early.alias.GetFullPath(u"User.gmf"), program + u"Data/User.gmf"_qs);
}

TEST(PathAlias, TheRootIsNeverTheBase)
{
    TPathAlias alias;
    // Were a root accepted as base, "etc" with "passwd" and an empty sub-path with "etc/passwd"
    // would both reach /etc/passwd, so both splits are tried for each spelling.
    for (const char16_t* root : {u"/", u"\\", u"//"}) {
        alias.SetPath(QString::fromUtf16(root));
        alias.SetSubPath(u"etc"_qs);
        EXPECT_TRUE(alias.GetFullPath(u"passwd").isEmpty()) << alias.GetFullPath(u"passwd").toStdString();
        alias.SetSubPath(QString());
        EXPECT_TRUE(alias.GetFullPath(u"etc/passwd").isEmpty()) << alias.GetFullPath(u"etc/passwd").toStdString();
    }
}

TEST(PathAlias, DefaultsToTheProgramFolder)
{
    TPathAlias alias;
    const QString program = QCoreApplication::applicationDirPath() + u'/';
    EXPECT_EQ(alias.Path(), program);
    EXPECT_EQ(TPathAlias::GetDefaultPath(), program);
    // Without a sub-path the folder is the base with its closing delimiter; with one, no delimiter
    // follows the sub-path.
    EXPECT_EQ(alias.Folder(), program);
    alias.SetSubPath(u"Data"_qs);
    EXPECT_EQ(alias.Folder(), program + u"Data"_qs);
    EXPECT_EQ(alias.GetFullPath(u"User.gmf"), program + u"Data/User.gmf"_qs);
}

TEST(PathAlias, SetPathTurnsBackslashesAndEndsWithDelimiter)
{
    TPathAlias alias;
    alias.SetPath(u"C:\\x"_qs);
    EXPECT_EQ(alias.Path(), u"C:/x/");
    alias.SetPath(u"/srv/kv/"_qs);
    EXPECT_EQ(alias.Path(), u"/srv/kv/");
    // An empty path must stay empty. Adding the delimiter here as well would turn it into "/", the
    // root.
    alias.SetPath(QString());
    EXPECT_EQ(alias.Path(), QString());
}

// The sub-folder is not created on disk, so names below it come back as written. The caller keeps
// the QTemporaryDir, whose destructor removes the folder.
void PlaceIn(TPathAlias& alias, const QTemporaryDir& root, const QString& subPath)
{
    alias.SetPath(root.path());
    alias.SetSubPath(subPath);
}

TEST(PathAlias, SubPathWithBackslashes)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    TPathAlias alias;
    PlaceIn(alias, root, u"Data\\Sub"_qs);
    EXPECT_EQ(alias.GetFullPath(u"a.oda"), root.path() + u"/Data/Sub/a.oda"_qs);
    EXPECT_EQ(alias.Folder(), root.path() + u"/Data/Sub"_qs);
}

// An empty base (a settings folder that could not be found, say) is not the
// working folder, with or without a sub-path below it.
TEST(PathAlias, AnEmptyBaseResolvesNothing)
{
    TPathAlias alias;
    // Setting an empty path differs from setting none: an untouched alias falls back to the
    // program folder, this one resolves nothing.
    alias.SetPath(QString());
    for (const QString& sub : {u"Data"_qs, QString()}) {
        alias.SetSubPath(sub);
        EXPECT_EQ(alias.GetFullPath(u"kv-no-such-file.gmf"), QString()) << sub.toStdString();
    }
}

TEST(PathAlias, FullPathStaysInsideItsFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    TPathAlias alias;
    PlaceIn(alias, root, u"Data"_qs);
    // From Data, two steps up would leave the alias's base as well. The absolute name on the next
    // line is refused too, not joined as Data/etc/passwd.
    EXPECT_TRUE(alias.GetFullPath(u"..\\..\\etc\\passwd").isEmpty());
    EXPECT_TRUE(alias.GetFullPath(u"/etc/passwd").isEmpty());
}

}  // namespace
}  // namespace kv
