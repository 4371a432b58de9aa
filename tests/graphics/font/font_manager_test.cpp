/*
 * Exercises font registration, lookup, sharing and release against real package files on disk. The
 * fixture writes two small packages into a temporary directory; a test then registers that
 * directory or a container file, asks for fonts by name, size and style, and reads the name stored
 * inside the font it gets. That name is a tag chosen when the font data was built, so it tells
 * which entry answered. A lookup finds nothing until packages are registered, and fonts handed out
 * are counted per use until they are given back.
 */
#include "graphics/font/dib_font_builder.h"

#include "graphics/font/font_container.h"
#include "graphics/font/font_manager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

using namespace kv;
using namespace kv::test;

namespace {

// GoogleTest builds a new fixture for each test, so no packages, counts or files carry over from
// one test to the next. Since dir is declared before manager, the manager is destroyed first,
// while the directory still exists.
class FontManagerTest : public ::testing::Test {
protected:
    // Only writes the files. A test has to call AutoRegisterPackages itself, which lets it add,
    // damage or remove packages beforehand. Size 12 has a regular and an italic entry but no bold
    // one, and Times has a single bold entry, so that the style fallbacks can be seen.
    void SetUp() override
    {
        Write("arial.dfp",
              PackageFile("Arial;Helvetica",
                          {{16, false, false, TaggedFont(16, "Arial 16")},
                           {12, false, false, TaggedFont(12, "Arial 12")},
                           {12, false, true, TaggedFont(12, "Arial 12 italic")}}));
        Write("times.dfp", PackageFile("Times New Roman", {{10, true, false, TaggedFont(10, "Times 10 bold")}}));
    }

    // Opening with WriteOnly truncates, so writing a name twice replaces the file. The QFile
    // closes when it goes out of scope, so the bytes are on disk before a manager reads them. The
    // full path is returned for tests that need it.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }

    // Turns a null font into "none", so that a failed lookup shows up as a readable mismatch
    // instead of a null dereference.
    static QString NameOf(const std::shared_ptr<TDibFont>& font)
    {
        return font ? font->Header().Name() : QStringLiteral("none");
    }

    // Finds the record by pointer identity, not by name or size. 0 means that the manager no
    // longer lists the font, or never did.
    int UsedCount(const std::shared_ptr<TDibFont>& font) const
    {
        for (const auto& item : manager.ObjList())
            if (item->FontObj == font)
                return item->UsedCount;
        return 0;
    }

    QTemporaryDir dir;
    TDibFontManager manager;
};

}  // namespace

// The package files exist here but are not registered. The second check also needs that nothing
// else in the same test program has registered packages with the manager FontManager() returns.
TEST_F(FontManagerTest, WithoutPackagesEveryRequestAnswersNone)
{
    EXPECT_EQ(manager.CreateFont("Arial", 12, false, false), nullptr);
    EXPECT_EQ(FontManager().CreateFont("Arial", 12, false, false), nullptr);
}

TEST_F(FontManagerTest, RequestsAreAnsweredByTheBestEntry)
{
    manager.AutoRegisterPackages(dir.path());
    struct Case {
        const char* name;
        int size;
        bool bold;
        bool italic;
        const char* font;
    };
    // The size is settled as the largest one not above the request, or the smallest one if all are
    // larger: 14 gives 12, 20 gives 16 and 8 gives 12. Only then is the style looked for within
    // that size, so a bold request for Times at 30 lands on the bold 10. Names match without
    // regard to case, and the second name of a package works like the first.
    const Case cases[] = {
        {"Arial", 14, false, false, "Arial 12"},
        {"Arial", 8, false, false, "Arial 12"},
        {"Arial", 20, false, false, "Arial 16"},
        {"helvetica", 12, false, true, "Arial 12 italic"},
        {"Arial", 12, true, false, "Arial 12"},  // bold falls back to regular
        {"Times New Roman", 30, true, false, "Times 10 bold"},
        {"Times New Roman", 10, false, false, "Times 10 bold"},
        {"Verdana", 16, false, false, "Arial 16"},  // unknown names get Arial
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::to_string(c.size));
        EXPECT_EQ(NameOf(manager.CreateFont(QString::fromUtf8(c.name), c.size, c.bold, c.italic)),
                  QString::fromUtf8(c.font));
    }
}

TEST_F(FontManagerTest, WithoutAnArialPackageUnknownNamesAnswerNone)
{
    // The file must go before registration, because the fallback for unknown names needs a
    // registered package that answers to Arial. Without one, Verdana gets null rather than some
    // other font, while Times is still served.
    QFile::remove(dir.filePath("arial.dfp"));
    manager.AutoRegisterPackages(dir.path());
    EXPECT_EQ(manager.CreateFont("Verdana", 12, false, false), nullptr);
    EXPECT_EQ(NameOf(manager.CreateFont("Times New Roman", 12, true, false)), u"Times 10 bold");
}

TEST_F(FontManagerTest, TheRequestIsRecordedOnTheFont)
{
    manager.AutoRegisterPackages(dir.path());
    // The font served is the regular Arial 12, yet FontInfo keeps what was asked for: size 14,
    // bold, and the requested name cut from 300 to 255 characters. FontInfo therefore must not be
    // read as a description of the loaded data.
    const auto font = manager.CreateFont(QString(300, u'v'), 14, true, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FontInfo.dfiName, QString(255, u'v'));
    EXPECT_EQ(font->FontInfo.dfiSize, 14);
    EXPECT_TRUE(font->FontInfo.dfiBold);
    EXPECT_FALSE(font->FontInfo.dfiItalic);
    EXPECT_TRUE(font->FontInfo.dfiInfoIsValid);
}

TEST_F(FontManagerTest, SharedFontsAreCountedAndFreedWithTheirLastUse)
{
    manager.AutoRegisterPackages(dir.path());
    const auto first = manager.CreateFont("Arial", 12, false, false);
    // 12 and 13 both resolve to the size 12 entry, so the second request gets the same object and
    // raises its count to 2 instead of adding a second record.
    const auto second = manager.CreateFont("Arial", 13, false, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(UsedCount(first), 2);
    EXPECT_EQ(manager.ObjList().size(), 1u);

    // One user gives it back: the other keeps a font returned to its loaded colour.
    first->SetFontColor(0x0000FF);
    manager.DeleteFont(first.get());
    EXPECT_EQ(UsedCount(first), 1);
    EXPECT_EQ(second->FontColor(), 0u);

    // The last return removes the record and clears FontObj in the entries. An entry that kept its
    // pointer would hand out the released font at the next request.
    manager.DeleteFont(second.get());
    EXPECT_TRUE(manager.ObjList().empty());
    for (const auto& entry : manager.FontList())
        EXPECT_EQ(entry->FontObj, nullptr);

    // Asked again, it is loaded afresh.
    const auto third = manager.CreateFont("Arial", 12, false, false);
    // Comparing the pointers is meaningful because first still owns the old font, so its address
    // cannot be reused for the new one.
    EXPECT_NE(third, first);
    EXPECT_EQ(UsedCount(third), 1);
}

TEST_F(FontManagerTest, FontsNotHandedOutChangeNoCount)
{
    manager.AutoRegisterPackages(dir.path());
    const auto font = manager.CreateFont("Arial", 12, false, false);
    // Neither a font the manager never made nor a null pointer may disturb the count of a font in
    // use.
    TDibFont stranger;
    manager.DeleteFont(&stranger);
    manager.DeleteFont(nullptr);
    EXPECT_EQ(UsedCount(font), 1);
}

TEST_F(FontManagerTest, EntriesOfTheSameDataShareOneFont)
{
    // An entry takes 16 bytes after the 266-byte header, and its last eight bytes say where its
    // font data lies. Copying those from entry 0 to entry 1 leaves the bold flag alone but makes
    // both entries point at the same data. The manager then loads it once and counts two uses.
    QByteArray bytes = PackageFile(
        "Verdana",
        {{12, false, false, TaggedFont(12, "Verdana 12")}, {12, true, false, TaggedFont(12, "Verdana 12 bold")}});
    // The bold entry points at the regular font's data.
    memcpy(bytes.data() + 266 + 16 + 8, bytes.constData() + 266 + 8, 8);
    Write("verdana.dfp", bytes);
    manager.AutoRegisterPackages(dir.path());
    const auto regular = manager.CreateFont("Verdana", 12, false, false);
    const auto bold = manager.CreateFont("Verdana", 12, true, false);
    EXPECT_EQ(regular, bold);
    EXPECT_EQ(UsedCount(regular), 2);
}

TEST_F(FontManagerTest, RegisteringAgainLeavesHeldFontsUsable)
{
    manager.AutoRegisterPackages(dir.path());
    const auto held = manager.CreateFont("Arial", 12, false, false);
    ASSERT_NE(held, nullptr);
    // A second registration replaces the packages, so there are 2 and not 4, and empties the list
    // of fonts in use. The font itself lives on through the shared pointer in held.
    manager.AutoRegisterPackages(dir.path());
    EXPECT_TRUE(manager.ObjList().empty());
    EXPECT_EQ(manager.PackageList().size(), 2u);

    QImage surface(20, 10, QImage::Format_ARGB32_Premultiplied);
    // The surface starts fully transparent, so a non-zero alpha at a pixel can only come from the
    // text drawn on it.
    surface.fill(Qt::transparent);
    QPainter painter(&surface);
    held->SetFontColor(0xFFFFFF);
    EXPECT_EQ(held->WriteText(0, 0, u"ab", &painter), 9);
    EXPECT_GT(qAlpha(surface.pixel(1, 1)), 0);
    manager.DeleteFont(held.get());  // no longer the manager's: nothing happens
}

TEST_F(FontManagerTest, AnEmptyPathKeepsThePackages)
{
    manager.AutoRegisterPackages(dir.path());
    // An empty path is stored as the font path, but it does not clear the packages registered
    // earlier.
    manager.AutoRegisterPackages(QString());
    EXPECT_TRUE(manager.FontPath().isEmpty());
    EXPECT_EQ(manager.PackageList().size(), 2u);
}

TEST_F(FontManagerTest, ThePathTakesBackslashesAndGetsADelimiter)
{
    manager.AutoRegisterPackages(QString(dir.path()).replace(u'/', u'\\'));
    EXPECT_EQ(manager.FontPath(), dir.path() + u'/');
    EXPECT_EQ(manager.PackageList().size(), 2u);
    // A bare name is looked up in the font path set above. Registering the same file twice is not
    // filtered out: times.dfp is then listed a second time, which makes 3.
    manager.RegisterFontPackage("times.dfp");
    EXPECT_EQ(manager.PackageList().size(), 3u);
}

// A package named outside the package folder registers nothing, though it
// exists, and the reason is kept; one inside, in another case, still loads.
TEST_F(FontManagerTest, PackagesOutsideTheFolderAreRefused)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::copy(dir.filePath("times.dfp"), elsewhere.filePath("times.dfp")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("fonts"));
    // Only times.dfp moves into the registered folder. arial.dfp stays one level above, so the two
    // relative names below lead to a file that does exist and are refused for their location, not
    // for a missing file.
    ASSERT_TRUE(QFile::rename(dir.filePath("times.dfp"), dir.filePath("fonts/times.dfp")));
    manager.AutoRegisterPackages(dir.filePath("fonts"));
    ASSERT_EQ(manager.PackageList().size(), 1u);
    // The names cover an absolute path elsewhere, a step up written with a backslash, a step up
    // hidden behind a subfolder, and a drive letter.
    const QString outside[] = {elsewhere.filePath("times.dfp"), "..\\arial.dfp", "sub/../../arial.dfp",
                               "C:\\times.dfp"};
    for (const QString& name : outside) {
        SCOPED_TRACE(name.toStdString());
        manager.RegisterFontPackage(name);
        EXPECT_EQ(manager.PackageList().size(), 1u);
        EXPECT_EQ(manager.LastError(), QStringLiteral("\"%1\" names no file inside its folder").arg(name));
    }
    manager.RegisterFontPackage("TIMES.DFP");
    EXPECT_EQ(manager.PackageList().size(), 2u);
    EXPECT_EQ(NameOf(manager.CreateFont("Times New Roman", 10, true, false)), u"Times 10 bold");
}

TEST_F(FontManagerTest, DamagedPackagesAndFontsAreLeftOut)
{
    // 265 bytes is one short of the header, and junk.dfp is long enough but has the wrong content.
    // broken.dfp is a well-formed package around unusable font data.
    Write("short.dfp", QByteArray(265, 0));
    Write("junk.dfp", QByteArray(4000, 'j'));
    Write("broken.dfp", PackageFile("Broken", {{12, false, false, QByteArray(5000, 'x')}}));
    manager.AutoRegisterPackages(dir.path());
    // Arial, Times and Broken are listed: font data is not examined at registration, so its damage
    // first shows when the font is requested. That request gets null and does not fall back to
    // Arial. The byte offset in the message counts from the start of the font data, not of the
    // package.
    EXPECT_EQ(manager.PackageList().size(), 3u);
    EXPECT_EQ(manager.CreateFont("Broken", 12, false, false), nullptr);
    EXPECT_EQ(manager.LastError().toStdString(),
              dir.filePath("broken.dfp").toStdString() +
                  std::string(": byte 0: signature \"xxxxxxxx\" is no bitmap font's"));
    EXPECT_TRUE(manager.ObjList().empty());
    manager.RegisterFontPackage("missing.dfp");
    EXPECT_EQ(manager.PackageList().size(), 3u);
    EXPECT_EQ(manager.LastError().toStdString(),
              std::string("cannot open ") + dir.filePath("missing.dfp").toStdString());
    manager.RegisterFontPackage("short.dfp");
    EXPECT_EQ(manager.LastError().toStdString(),
              dir.filePath("short.dfp").toStdString() +
                  std::string(": byte 0: font package header: 266 bytes wanted, 265 left"));
}

TEST_F(FontManagerTest, ListsGiveEveryNameAndTheSizesOfOne)
{
    manager.AutoRegisterPackages(dir.path());
    QStringList names, sizes;
    manager.GetFontList(names);
    // Arial has two entries of size 12, regular and italic, but the size is listed once.
    manager.GetSizeListOfFont("Arial", sizes);
    EXPECT_EQ(names, QStringList({"Arial", "Helvetica", "Times New Roman"}));
    EXPECT_EQ(sizes, QStringList({"12", "16"}));
}

TEST_F(FontManagerTest, ContainersRoundTripTheirPackages)
{
    QTemporaryDir out;
    const QString container = out.filePath("all.dfc");
    ASSERT_TRUE(TDibFontManager::CreateContainerFromPath(QString(dir.path()).replace(u'/', u'\\'), container));
    QFile file(container);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.left(4), "CPFD");
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bytes.constData() + 4), 2);
    // The container starts with a 4-byte signature and a 2-byte count, followed by 12 bytes per
    // package whose first eight are its position. With two packages the first one therefore starts
    // at 6 + 24 = 30.
    EXPECT_EQ(qFromLittleEndian<int64_t>(bytes.constData() + 6), 6 + 2 * 12);

    manager.RegisterFromContainer(container);
    EXPECT_EQ(manager.PackageList().size(), 2u);
    EXPECT_EQ(NameOf(manager.CreateFont("Arial", 14, false, false)), u"Arial 12");
    EXPECT_EQ(NameOf(manager.CreateFont("Times New Roman", 10, true, false)), u"Times 10 bold");
    EXPECT_FALSE(TDibFontManager::CreateContainerFromPath(QString(), container));
}

TEST_F(FontManagerTest, ContainerPackagesOutsideTheFileOrDamagedAreSkipped)
{
    QTemporaryDir out;
    const QString container = out.filePath("all.dfc");
    const QString junk = Write("junk.bin", QByteArray(300, 'j'));
    ASSERT_TRUE(
        TDibFontManager::CreateContainer(container, {dir.filePath("arial.dfp"), junk, dir.filePath("times.dfp")}));
    QFile file(container);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Skips two 12-byte entries to reach the third and sets its position to the file size, where
    // no byte is left to read.
    qToLittleEndian<int64_t>(int64_t(bytes.size()), bytes.data() + 6 + 2 * 12);  // times past the end
    // readAll left the position at the end, so without this seek the changed bytes would be
    // appended. Closing afterwards flushes them before the manager opens the file by name.
    file.seek(0);
    file.write(bytes);
    file.close();

    manager.RegisterFromContainer(container);
    EXPECT_EQ(manager.PackageList().size(), 1u);
    // Packages are counted from 0, so package 1 is the junk file. Its header size reads as two
    // letters j, 0x6A6A = 27242. Times fails too, but the earlier error is the one kept.
    EXPECT_EQ(manager.LastError().toStdString(),
              container.toStdString() + std::string(": package 1: byte 0: header size 27242, not 266"))
        << "the first package left out";
    manager.RegisterFromContainer(out.filePath("missing.dfc"));
    EXPECT_EQ(manager.PackageList().size(), 1u);
    EXPECT_EQ(manager.LastError().toStdString(),
              std::string("cannot open ") + out.filePath("missing.dfc").toStdString());

    QFile only(container);
    ASSERT_TRUE(only.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_EQ(ReadFontContainer(only, error).size(), 1u);
    EXPECT_EQ(error, u"package 1: byte 0: header size 27242, not 266");
    QBuffer cut;
    // The length is given explicitly because the data contains a zero byte. The count of 9
    // promises 9 × 12 = 108 bytes of entries, and none follow.
    cut.setData(QByteArray("CPFD\x09\x00", 6));
    cut.open(QIODevice::ReadOnly);
    EXPECT_TRUE(ReadFontContainer(cut, error).empty());
    EXPECT_EQ(error, u"byte 6: 9 package entries: 108 bytes wanted, 0 left");
}

TEST_F(FontManagerTest, AContainerOfAMissingFileIsNotWritten)
{
    QTemporaryDir out;
    const QString container = out.filePath("all.dfc");
    // One missing file spoils the whole container, even though the file before it is good: the
    // call fails and leaves no file behind.
    EXPECT_FALSE(TDibFontManager::CreateContainer(container, {dir.filePath("arial.dfp"), dir.filePath("no.dfp")}));
    EXPECT_FALSE(QFile::exists(container));
}

TEST_F(FontManagerTest, StoredPackagesAndContainersRegister)
{
    manager.RegisterFromContainer(QStringLiteral(KV_TEST_DATA_DIR "/fonts.dfc"));
    // The container yields a single package, so both requests below are answered from it.
    ASSERT_EQ(manager.PackageList().size(), 1u);
    EXPECT_EQ(NameOf(manager.CreateFont("Seed", 12, false, false)), u"Seed 12");
    const auto old = manager.CreateFont("Arial", 20, true, false);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->OldVersion());

    // Loads straight from a folder and file name, without a manager and without its use counts.
    const auto own = LoadFontFromPackage(QStringLiteral(KV_TEST_DATA_DIR), u"fonts.dfp", 16, true, false);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Header().Name(), u"Seed old");
}
