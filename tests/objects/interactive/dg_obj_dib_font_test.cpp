/*
 * Checks the scene's font object: where it looks for its file, when it loads or drops the font,
 * and how it picks an entry from a package of several. Most tests write small tagged font files
 * into a temporary scene or data folder, set the object's properties, and read the loaded font's
 * header name to tell which file or entry was taken. Font() is null whenever nothing is loaded,
 * and a reload may replace the font, so the tests fetch it again after each change. The last tests
 * cover clones, records and a label that uses the object.
 */
#include "objects/interactive/font/dg_obj_dib_font.h"

#include "graphics/font/dib_font.h"
#include "objects/interactive/label_support.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/property_names.h"
#include "scene/scene/object_registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFontFolder;
using test::WriteFile;

// Gives a property as text whatever its kind: result 3 means GetValue filled the text, and other
// results are shown as their number, so a zero reads "0".
QString Text(TDGObjBase& o, uint16_t number)
{
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    return o.GetValue(number, value, text, obj) == 3 ? text : QString::number(value);
}

TEST(DibFontObject, TheFileIsLookedForInTheSceneFolderThenTheDataFolder)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath(QStringLiteral("scene/")), data = dir.filePath(QStringLiteral("data/"));
    // Only the part after the last separator counts: "fonts\big.dfu" is found as big.dfu directly
    // in a folder, though neither has a fonts folder.
    const QString named = QStringLiteral("fonts\\big.dfu");
    ASSERT_TRUE(WriteFile(data + "big.dfu", "d"));
    EXPECT_EQ(FindFontFile(scene, data, named), data + "big.dfu");
    // Once both folders hold the file, the scene folder wins, and the path returned has the
    // spelling on disk instead of the one asked for.
    ASSERT_TRUE(WriteFile(scene + "BIG.dfu", "s"));
    EXPECT_EQ(FindFontFile(scene, data, named), scene + "BIG.dfu") << "the name matches in any case";
    EXPECT_EQ(FindFontFile(scene, data, QStringLiteral("other.dfu")), QString());
    EXPECT_EQ(FindFontFile(scene, data, QString()), QString());
    // The folders in the name are dropped, which leaves "passwd", and neither folder has such a
    // file.
    EXPECT_EQ(FindFontFile(scene, data, QStringLiteral("..\\..\\etc\\passwd")), QString());
}

TEST(DibFontObject, TheFileIsNeverLookedForInTheWorkingFolderOrWhereTheNamePoints)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath(QStringLiteral("scene/")), data = dir.filePath(QStringLiteral("data/"));
    const QString work = dir.filePath(QStringLiteral("work/"));
    // The files stand where the names would lead if opened as they are, from the working folder or
    // by full path, so an empty result shows that neither way is tried.
    ASSERT_TRUE(WriteFile(work + "big.dfu", "w"));
    ASSERT_TRUE(WriteFile(work + "fonts/big.dfu", "w"));
    // The working folder belongs to the whole process, so it has to be put back for the tests that
    // run later.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const QString names[] = {QStringLiteral("big.dfu"), QStringLiteral("fonts\\big.dfu"),
                             QStringLiteral("fonts/big.dfu"), work + "big.dfu",
                             QStringLiteral("..\\work\\fonts\\big.dfu")};
    // EXPECT lets the loop go on after a mismatch; an ASSERT would leave the test before the
    // working folder is restored.
    for (const QString& name : names)
        EXPECT_EQ(FindFontFile(scene, data, name), QString()) << name.toStdString();
    QDir::setCurrent(saved);
}

TEST(DibFontObject, TakesTheFileFromTheSceneFolderBeforeTheDataFolderOfItsScene)
{
    TFontFolder folder;
    TDGObjDibFont& font = *folder.Font;
    ASSERT_TRUE(WriteFile(folder.Scene.Data + "vn.dfu", test::TaggedFont(18, "data")));
    // Setting the file name through SetValue loads the font at once; no ChangeActive is needed
    // first.
    font.SetValue(pnFilename, 0, QStringLiteral("fonts\\vn.dfu"), nullptr);
    ASSERT_NE(font.Font(), nullptr);
    EXPECT_EQ(font.Font()->Header().Name(), QStringLiteral("data"));
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "vn.dfu", test::TaggedFont(18, "scene")));
    // Writing the second file changes nothing by itself. ChangeInfo makes the object search again,
    // and this time the scene folder has a match.
    font.ChangeInfo(QStringLiteral("18"));
    ASSERT_NE(font.Font(), nullptr);
    EXPECT_EQ(font.Font()->Header().Name(), QStringLiteral("scene"));
}

TEST(DibFontObject, ReadsItsFontFileWhenActivated)
{
    TFontFolder folder;
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "vn.dfu", test::TaggedFont(18, QStringLiteral("VnArial"))));
    TDGObjDibFont& font = *folder.Font;
    // SetPropFromText on an inactive object only stores the values. The file is read, and the
    // stored kerning handed to the new font, when ChangeActive(true) runs.
    font.SetPropFromText(u"Filename", u"vn.dfu");
    font.SetPropFromText(u"Kerning", u"2");
    EXPECT_EQ(font.Font(), nullptr) << "an inactive object holds no font";
    font.ChangeActive(true);
    ASSERT_NE(font.Font(), nullptr);
    EXPECT_EQ(font.Font()->Header().dfSize, 18u);
    EXPECT_EQ(font.Font()->Kerning, 2);
    font.ChangeActive(false);
    EXPECT_EQ(font.Font(), nullptr);
}

TEST(DibFontObject, ARejectedFontFileLeavesNoFontAndALogLine)
{
    TFontFolder folder;
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "broken.dfu", QByteArray("not a font at all")));
    TDGObjDibFont& font = *folder.Font;
    font.SetPropFromText(u"Filename", u"broken.dfu");
    font.ChangeActive(true);
    EXPECT_EQ(font.Font(), nullptr);
    EXPECT_TRUE(font.LastError().startsWith(QStringLiteral("broken.dfu: "))) << font.LastError().toStdString();

    font.SetValue(pnFilename, 0, QStringLiteral("missing.dfu"), nullptr);
    EXPECT_EQ(font.Font(), nullptr);
    EXPECT_FALSE(font.LastError().isEmpty());
}

TEST(DibFontObject, APackageEntryIsChosenBySizeAndStyleFromInfo)
{
    TFontFolder folder;
    // An entry is its size, bold, italic and the font file's bytes. Bold comes twice and size 24
    // twice, so neither alone names a single entry.
    const QByteArray package = test::PackageFile("VnArial",
                                                 {{12, false, false, test::TaggedFont(12, "plain12")},
                                                  {24, false, true, test::TaggedFont(24, "italic24")},
                                                  {24, true, false, test::TaggedFont(24, "bold24")},
                                                  {16, true, false, test::TaggedFont(16, "bold16")}});
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "pack.dfp", package));
    struct Case {
        const char16_t* info;
        const char* name;  // nullptr: no font
    };
    // Info is a size and style letters in either order and either case. "B" without a size gives
    // bold24, the earlier of the two bold entries, and an empty info gives the first entry. No
    // entry has size 30, so that case ends with no font.
    const Case cases[] = {{u"24B", "bold24"}, {u"b24", "bold24"}, {u"24i", "italic24"},
                          {u"B", "bold24"},   {u"", "plain12"},   {u"30", nullptr}};
    TDGObjDibFont& font = *folder.Font;
    font.SetPropFromText(u"Filename", u"PACK.DFP");
    font.ChangeActive(true);
    for (const Case& c : cases) {
        font.ChangeInfo(QString::fromUtf16(c.info));
        if (!c.name) {
            // The case before this one had loaded plain12, so null here also shows that a failed
            // choice drops the earlier font.
            EXPECT_EQ(font.Font(), nullptr) << QString::fromUtf16(c.info).toStdString();
            continue;
        }
        ASSERT_NE(font.Font(), nullptr) << QString::fromUtf16(c.info).toStdString();
        EXPECT_EQ(font.Font()->Header().Name(), QString::fromUtf8(c.name));
    }
}

TEST(DibFontObject, SettingTheSameFileNameInOtherCaseDoesNothing)
{
    TFontFolder folder;
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "vn.dfu", test::TaggedFont(18, "VnArial")));
    TDGObjDibFont& font = *folder.Font;
    font.SetValue(pnFilename, 0, QStringLiteral("vn.dfu"), nullptr);
    const TDibFont* loaded = font.Font();
    ASSERT_NE(loaded, nullptr);
    font.SetValue(pnFilename, 0, QStringLiteral("VN.DFU"), nullptr);
    // The same pointer means the font was not loaded again, so pointers others took from Font()
    // still hold. The name also keeps its first spelling.
    EXPECT_EQ(font.Font(), loaded);
    EXPECT_EQ(Text(font, pnFilename), QStringLiteral("vn.dfu"));
}

TEST(DibFontObject, KerningWithoutAFontIsAppliedAtTheNextLoad)
{
    TFontFolder folder;
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "vn.dfu", test::TaggedFont(18, "VnArial")));
    TDGObjDibFont& font = *folder.Font;
    // There is no font to take the value yet, so the object has to keep it until the file name
    // brings one in.
    font.SetValue(pnKerning, 3, {}, nullptr);
    font.SetValue(pnFilename, 0, QStringLiteral("vn.dfu"), nullptr);
    ASSERT_NE(font.Font(), nullptr);
    EXPECT_EQ(font.Font()->Kerning, 3);
}

TEST(DibFontObject, AClonePutsTheFontManagerSettingsInFileMode)
{
    TFontFolder folder;
    TDGObjDibFont& font = *folder.Font;
    font.SetPropFromText(u"Filename", u"vn.dfu");
    // The source is switched to the system font setting so that the clone's 0 shows a reset and
    // not a copy. The file name is copied although no such file is written here.
    font.SetValue(pnUseSystem, 1, {}, nullptr);
    auto clone = CreateBlankObject<TDGObjDibFont>();
    clone->CopyFrom(font);
    EXPECT_EQ(Text(*clone, pnUseSystem), QStringLiteral("0"));
    EXPECT_EQ(Text(*clone, pnFontName), QString());
    EXPECT_EQ(Text(*clone, pnSize), QStringLiteral("0"));
    EXPECT_EQ(Text(*clone, pnFilename), QStringLiteral("vn.dfu"));
    EXPECT_FALSE(clone->Active());
}

TEST(DibFontObject, ARecordRoundTripsAndLoadsItsFont)
{
    TFontFolder folder;
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "vn.dfu", test::TaggedFont(18, "VnArial")));
    TDGObjDibFont& font = *folder.Font;
    font.SetPropsFromText(
        u"Filename:vn.dfu\rFontColor:$00102030\rOutline:1\rKerning:-1\rFontName:Times New Roman\r"
        u"Size:20\rBold:1\r");
    font.ChangeActive(true);
    const QString text = font.PropsToText();
    QByteArray data;
    TByteWriter out(data);
    ASSERT_TRUE(font.Write(out));
    TByteReader in(data);
    // Write puts a 16-bit and an 8-bit value ahead of the part that Read takes. They must be
    // consumed first, or Read would start three bytes too early.
    in.I16();
    in.U8();
    auto copy = CreateBlankObject<TDGObjDibFont>();
    ASSERT_TRUE(copy->Read(folder.Scene, nullptr, in, 0));
    EXPECT_EQ(copy->PropsToText(), text);
    auto& read = static_cast<TDGObjDibFont&>(*copy);
    // The active state is part of the record: the copy is active and has its font straight after
    // Read, without a ChangeActive call. The kerning of -1 shows that the sign survives.
    EXPECT_TRUE(read.Active());
    ASSERT_NE(read.Font(), nullptr);
    EXPECT_EQ(read.Font()->Kerning, -1);
}

TEST(DibFontObject, ALabelDropsItsFontObjectWhenTheObjectIsFreed)
{
    TFontFolder folder;
    ASSERT_TRUE(WriteFile(folder.Scene.Folder + "vn.dfu", test::TaggedFont(18, "VnArial")));
    folder.Font->SetPropFromText(u"Filename", u"vn.dfu");
    TDGObjLabel* label = test::AddLabel(folder.Scene, QStringLiteral("ab"));
    label->SetPropsFromText(u"UseDibFont:1\rFontname:chu\rWrapText:0\r");
    // The label has its font and image only after this call; the checks below need both in place,
    // or their later loss would show nothing.
    label->BeforePlay();
    ASSERT_NE(label->Font(), nullptr);
    EXPECT_NE(label->DirectImage(), nullptr);

    // BeforeFree has to run while the object still exists, so that the label can let go of it. The
    // erase then destroys the font object, which stands first in the list because the label was
    // added after it, and folder.Font must not be used from there on.
    folder.Font->BeforeFree();
    folder.Scene.Objects.erase(folder.Scene.Objects.begin());
    EXPECT_EQ(label->Font(), nullptr);
    EXPECT_EQ(label->DirectImage(), nullptr) << "a direct label without its font draws nothing";
}

}  // namespace
}  // namespace kv
