/*
 * Checks the database object from its properties and script calls down to the table files it
 * opens. A test first makes tables in a temporary folder, then sets the object's names and
 * switches it on, and reads the outcome through the object or through the table beneath it. Names
 * take effect only when the object goes from inactive to active, so the order of these calls
 * matters. The fixture holds one object for the length of a test, and messages about unknown
 * fields collect in a shared log.
 */
#include "objects/interactive/database/dg_obj_odf.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "database/table/odf_structure.h"
#include "database/table/struct_item.h"
#include "database/table/table_fixture.h"
#include "objects/interactive/database/table_scene.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Fixture with a scene for tables and one database object in it, not yet opened.
struct DatabaseObjectTest : ::testing::Test, TTableScene {
    // A table of `records` blank records of every type at a path under the
    // temporary folder.
    void MakeTable(const QString& path, int records = 3)
    {
        // The table is a local, so it is let go on return, before the object under test opens the
        // same file. A failed ASSERT here leaves only this helper; the test itself runs on with
        // the failure recorded.
        auto t = NewTable(path, EveryType());
        ASSERT_EQ(t->State(), odfOk) << path.toStdString();
        for (int i = 0; i < records; ++i)
            ASSERT_TRUE(t->AppendBlank());
    }
    // The database object for the names, opened read-write.
    TDGObjODF& Open(const QString& folder, const QString& name)
    {
        // The names and the mode are set first because they are read at opening. Switching off
        // before on forces a real reopening: switching on an object that is already active does
        // nothing.
        odf.SetValue(pnODFPath, 0, folder, nullptr);
        odf.SetValue(pnFilename, 0, name, nullptr);
        odf.SetValue(pnReadOnly, 0, {}, nullptr);
        odf.ChangeActive(false);
        odf.ChangeActive(true);
        return odf;
    }
    // The file the object opened, relative to the temporary folder; "-" for none.
    QString Opened() const
    {
        // An object without a table and one whose table is not active both count as nothing
        // opened.
        if (!odf.ODF() || !odf.ODF()->Active())
            return QStringLiteral("-");
        return QDir(dir.path()).relativeFilePath(odf.ODF()->Filename());
    }
    double Number(uint16_t pn)
    {
        double value = 0;
        QString text;
        TDGObjBase* obj = nullptr;
        // Also checks the kind, so a property that answered with text or nothing is not mistaken
        // for a number 0.
        EXPECT_EQ(odf.GetValue(pn, value, text, obj), vkNumber);
        return value;
    }

    // Add makes the object inside the scene and the fixture keeps a reference only. Base classes
    // are constructed before members, so the scene is there when this runs.
    TDGObjODF& odf = Add<TDGObjODF>(QStringLiteral("DB"));
};

TEST_F(DatabaseObjectTest, TheTableIsLookedForInItsFolderThenTheSceneThenTheDataFolderAndNeverOutside)
{
    // Files named t.odf lie at several levels, so the path that gets opened shows which place was
    // tried first. x.odf lies beside the data folder and must stay out of reach.
    for (const char* file :
         {"data/t.odf", "data/lesson/t.odf", "data/lesson/sub/t.odf", "data/sub/u.odf", "x.odf", "data/only.odf"})
        MakeTable(QString::fromLatin1(file), 1);
    const struct {
        const char* folder;
        const char* name;
        const char* opened;
    } cases[] = {
        {"", "t.odf", "data/lesson/t.odf"},
        {"", "T.ODF", "data/lesson/t.odf"},
        {"sub", "t.odf", "data/lesson/sub/t.odf"},
        {"sub\\", "u.odf", "data/sub/u.odf"},
        // Only the file-name part of a name counts.
        {"", "sub\\t.odf", "data/lesson/t.odf"},
        {"", "elsewhere\\only.odf", "data/only.odf"},
        // Folders and names that point elsewhere find nothing there.
        {"..\\..", "x.odf", "-"},
        {"", "..\\..\\x.odf", "-"},
        {"/", "x.odf", "-"},
        {"C:\\Data", "only.odf", "data/only.odf"},
        {"", "missing.odf", "-"},
        {"", "", "-"},
    };
    // One object goes through all cases. Open switches it off each time, so a table from the
    // previous case cannot be taken for a result.
    for (const auto& c : cases) {
        Open(QString::fromUtf8(c.folder), QString::fromUtf8(c.name));
        EXPECT_EQ(Opened(), QString::fromUtf8(c.opened)) << c.folder << " | " << c.name;
        // An opening that finds no file must leave Active off as well, even though it was asked
        // for.
        EXPECT_EQ(odf.Active(), Opened() != u"-") << c.name;
    }
}

TEST_F(DatabaseObjectTest, TheIndexFollowsTheSameChainAndAMissingOneLeavesTheTableOpen)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 1);
    // Open does not touch the index names, so they can be set beforehand and are in place when the
    // table opens.
    odf.SetValue(pnIndexPath, 0, QStringLiteral("idx"), nullptr);
    odf.SetValue(pnIndexFilename, 0, QStringLiteral("missing.idx"), nullptr);
    Open({}, QStringLiteral("t.odf"));
    ASSERT_TRUE(odf.ODF());
    EXPECT_TRUE(odf.ODF()->Active());
    // The empty name shows that no index was attached, while the table itself is usable.
    EXPECT_EQ(odf.ODF()->IndexFilename(), QString());
}

TEST_F(DatabaseObjectTest, FieldsReadByTypeWithLogicalsAsBooleansAndDatesAsNothing)
{
    {
        // The block ends the table's life after Flush, so the object reads what is in the file.
        auto t = NewTable(QStringLiteral("data/lesson/t.odf"), EveryType());
        ASSERT_TRUE(t->AppendBlank());
        t->SetFs(u"NAME", "caf\xe9");
        t->SetFc(u"CH", 'Q');
        t->SetFb(u"BY", 200);
        t->SetFw(u"WO", 60000);
        t->SetFi(u"SI", -300);
        t->SetFl(u"LI", -70000);
        t->SetFr(u"RE", 2.5);
        t->SetFlog(u"LO", true);
        t->SetFe(u"FL", 0.125);
        t->SetFu(u"WS", u"Ti");
        ASSERT_EQ(t->SaveToMemo(u"ME", "abc", mkText), 0);
        ASSERT_TRUE(t->Flush());
    }
    Open({}, QStringLiteral("t.odf"));
    ASSERT_TRUE(odf.OpenTable());
    // A memo field reads as a number, its size. The expected value is taken from the table, so the
    // test does not depend on how memos are stored.
    const uint32_t memoSize = odf.OpenTable()->GetFm(u"ME").mfSize;
    const struct {
        const char16_t* field;
        uint8_t kind;
        double value;
        const char16_t* text;
    } cases[] = {
        {u"NAME", vkText, 0, u"caf\u00e9"},
        {u"ch", vkText, 0, u"Q"},
        {u"BY", vkNumber, 200, u""},
        {u"WO", vkNumber, 60000, u""},
        {u"SI", vkNumber, -300, u""},
        {u"LI", vkNumber, -70000, u""},
        {u"RE", vkNumber, 2.5, u""},
        {u"LO", vkBoolean, 1, u""},
        {u"DA", vkNone, 0, u""},
        {u"ME", vkNumber, double(memoSize), u""},
        {u"FL", vkNumber, 0.125, u""},
        {u"WS", vkText, 0, u"Ti"},
    };
    for (const auto& c : cases) {
        // Both results start with values that no case expects. A field that yields a number must
        // therefore also empty the text, one that yields text must set the number to 0, and the
        // date must reset both.
        double value = -1;
        QString text = QStringLiteral("old");
        EXPECT_EQ(odf.GetField(QString::fromUtf16(c.field), value, text), c.kind)
            << QString::fromUtf16(c.field).toStdString();
        EXPECT_EQ(value, c.value) << QString::fromUtf16(c.field).toStdString();
        EXPECT_EQ(text, QString::fromUtf16(c.text)) << QString::fromUtf16(c.field).toStdString();
    }
    odf.SetField(QStringLiteral("LO"), 0, {});
    double value = -1;
    QString text;
    EXPECT_EQ(odf.GetField(QStringLiteral("LO"), value, text), vkBoolean);
    EXPECT_EQ(value, 0);
}

TEST_F(DatabaseObjectTest, FieldsWrittenFromScriptsKeepTheFieldsWidths)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 1);
    Open({}, QStringLiteral("t.odf"));
    const struct {
        const char16_t* field;
        int32_t number;
        const char16_t* text;
        double reads;
        const char16_t* readsText;
    } cases[] = {
        // A text as long as the field or longer fills it without a NUL.
        {u"NAME", 0, u"abcdefghijklmnopqrst", 0, u"abcdefgh"},
        {u"NAME", 0, u"ngắn", 0, u"ng?n"},
        {u"CH", 0, u"xyz", 0, u"x"},
        {u"CH", 0, u"", 0, nullptr},
        {u"BY", 300, u"", 44, u""},
        {u"WO", -1, u"", 65535, u""},
        {u"SI", 40000, u"", -25536, u""},
        // Scripts hand over the rounded number: 3.7 arrives as 4.
        {u"RE", 4, u"", 4, u""},
        {u"FL", -9, u"", -9, u""},
        {u"WS", 0, u"Vi", 0, u"Vi"},
    };
    // All cases write to the same single record. Whole numbers keep the low bits that fit: 300 in
    // a byte is 300 - 256 = 44, and 40000 in a signed 16-bit field is 40000 - 65536 = -25536. Text
    // for NAME is cut to 8 characters, and a letter with no place in its character set becomes a
    // question mark.
    for (const auto& c : cases) {
        const QString field = QString::fromUtf16(c.field);
        odf.SetField(field, c.number, QString::fromUtf16(c.text));
        double value = -1;
        QString text;
        odf.GetField(field, value, text);
        EXPECT_EQ(value, c.reads) << field.toStdString();
        // A char field written with the empty text holds the byte 0.
        EXPECT_EQ(text, c.readsText ? QString::fromUtf16(c.readsText) : QString(QChar(0))) << field.toStdString();
    }
    // A wide field holds half its bytes less one in characters, then a NUL.
    const QString longText = QStringLiteral("Việt Nam xin chào các bạn học sinh");
    odf.SetField(QStringLiteral("WS"), 0, longText);
    double value = 0;
    QString text;
    odf.GetField(QStringLiteral("WS"), value, text);
    // The limit is worked out from the table's structure: a field of 20 bytes, for example, would
    // hold 20 / 2 - 1 = 9 characters.
    EXPECT_EQ(text, longText.left(odf.OpenTable()->GetStructOfName(u"WS")->FieldLength() / 2 - 1));
    // Dates and memos are not written.
    const TMemoField memo = odf.OpenTable()->GetFm(u"ME");
    odf.SetField(QStringLiteral("ME"), 77, QStringLiteral("x"));
    EXPECT_EQ(odf.OpenTable()->GetFm(u"ME"), memo);
}

TEST_F(DatabaseObjectTest, AMissingFieldIsLoggedAndAClosedTableAnswersNothing)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 1);
    double value = -1;
    QString text = QStringLiteral("old");
    // A closed table still clears both results, so a script does not go on with the old ones.
    EXPECT_EQ(odf.GetField(QStringLiteral("NAME"), value, text), vkNone);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(text, QString());
    odf.SetField(QStringLiteral("NAME"), 0, QStringLiteral("x"));
    EXPECT_TRUE(Log.isEmpty()) << "a closed table logs nothing";

    Open({}, QStringLiteral("t.odf"));
    EXPECT_EQ(odf.GetField(QStringLiteral("Nope"), value, text), vkNone);
    odf.SetField(QStringLiteral("Nope2"), 1, {});
    // Reading and writing an unknown field each log one line, in the order of the calls.
    ASSERT_EQ(Log.size(), 2);
    EXPECT_TRUE(Log[0].contains(QStringLiteral("\"Field not found: Nope\""))) << Log[0].toStdString();
    EXPECT_TRUE(Log[1].contains(QStringLiteral("\"Field not found: Nope2\""))) << Log[1].toStdString();
}

TEST_F(DatabaseObjectTest, RecnoMovesOnlyWithinTheTableAndTheRecordPropertiesReadZeroWhenClosed)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 3);
    // Without a table the numbers answer 0 and do not fail.
    EXPECT_EQ(Number(pnRecno), 0);
    EXPECT_EQ(Number(pnReccount), 0);
    EXPECT_EQ(Number(pnDeleted), 0);
    Open({}, QStringLiteral("t.odf"));
    EXPECT_EQ(Number(pnReccount), 3);
    odf.SetValue(pnRecno, 2, {}, nullptr);
    EXPECT_EQ(Number(pnRecno), 2);
    // Records count from 1, so with three of them 0, 4 and -1 are out of range. 1e12 does not fit
    // 32 bits either and must not wrap to a valid record. The position stays at 2 each time.
    for (const double to : {0.0, 4.0, -1.0, 1e12}) {
        odf.SetValue(pnRecno, to, {}, nullptr);
        EXPECT_EQ(Number(pnRecno), 2) << to;
    }
    // A fraction is rounded, not cut off: 2.6 goes to record 3.
    odf.SetValue(pnRecno, 2.6, {}, nullptr);
    EXPECT_EQ(Number(pnRecno), 3);
    odf.SetValue(pnDeleted, 1, {}, nullptr);
    EXPECT_EQ(Number(pnDeleted), 1);
    // The new record becomes the current one, so both the count and the position move to 4.
    odf.AppendBlank();
    EXPECT_EQ(Number(pnReccount), 4);
    EXPECT_EQ(Number(pnRecno), 4);
}

TEST_F(DatabaseObjectTest, ARecordReadAsActiveOpensNothingUntilActiveGoesOffAndOn)
{
    // One record against two: the count tells which of the tables is open.
    MakeTable(QStringLiteral("data/lesson/t.odf"), 1);
    MakeTable(QStringLiteral("data/lesson/u.odf"), 2);
    TDGObjODF saved;
    saved.ChangeParent(&Services());
    // Reading the property from text sets the flag alone. The object then claims to be active
    // without a table, and only a change from off to on opens one.
    saved.SetPropFromText(u"Active", u"1");
    saved.SetPropFromText(u"Filename", u"t.odf");
    EXPECT_TRUE(saved.Active());
    EXPECT_FALSE(saved.OpenTable()) << "read as active, nothing is opened";
    saved.ChangeActive(true);
    EXPECT_FALSE(saved.OpenTable()) << "the flag is already on";
    saved.ChangeActive(false);
    saved.ChangeActive(true);
    ASSERT_TRUE(saved.OpenTable());
    EXPECT_EQ(saved.OpenTable()->Reccount(), 1u);

    // A new name takes effect at the next opening only.
    saved.SetValue(pnFilename, 0, QStringLiteral("u.odf"), nullptr);
    EXPECT_EQ(saved.OpenTable()->Reccount(), 1u);
    saved.ChangeActive(false);
    EXPECT_FALSE(saved.OpenTable());
    saved.ChangeActive(true);
    ASSERT_TRUE(saved.OpenTable());
    EXPECT_EQ(saved.OpenTable()->Reccount(), 2u);
}

TEST_F(DatabaseObjectTest, ReadOnlyOpensTheTableForReading)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 1);
    // Open is not used for the first round because it switches ReadOnly off; this shows that an
    // object left as it was made opens for reading.
    odf.SetValue(pnFilename, 0, QStringLiteral("t.odf"), nullptr);
    odf.ChangeActive(true);
    ASSERT_TRUE(odf.ODF());
    EXPECT_EQ(odf.ODF()->OpenMode(), omRead);
    // The same file is opened again, now for writing. The mode changes only because Open closes
    // the table first.
    Open({}, QStringLiteral("t.odf"));
    EXPECT_EQ(odf.ODF()->OpenMode(), omReadWrite);
}

TEST_F(DatabaseObjectTest, CreateNewODFCopiesTheStructureAndNeverReplacesATable)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 3);
    MakeTable(QStringLiteral("data/keep.odf"), 2);
    // These are full paths, handed over as they are and not looked up through the folder chain.
    const QString fresh = Data() + QStringLiteral("fresh.odf"), kept = Data() + QStringLiteral("keep.odf");
    EXPECT_FALSE(odf.CreateNewODF(fresh)) << "no table open";
    Open({}, QStringLiteral("t.odf"));
    EXPECT_FALSE(odf.CreateNewODF(QString()));
    EXPECT_FALSE(odf.CreateNewODF(kept));
    // Read through a separate table object that is gone by the end of the statement, so the count
    // comes from the file.
    EXPECT_EQ(TODFFile(kept, odfOpenRead).Reccount(), 2u) << "the existing table is left as it was";
    ASSERT_TRUE(odf.CreateNewODF(fresh));
    TODFFile made(fresh, odfOpenRead);
    ASSERT_EQ(made.State(), odfOk);
    // The source has three records, so 0 here shows that the fields are copied and the data is
    // not.
    EXPECT_EQ(made.Reccount(), 0u);
    EXPECT_EQ(made.FieldCount(), odf.OpenTable()->FieldCount());
    // The file made just before now counts as an existing table and is refused like the other one.
    EXPECT_FALSE(odf.CreateNewODF(fresh)) << "made once";
}

TEST_F(DatabaseObjectTest, ACloneKeepsTheNamesAndStartsClosed)
{
    MakeTable(QStringLiteral("data/lesson/t.odf"), 1);
    odf.SetValue(pnIndexPath, 0, QStringLiteral("i"), nullptr);
    odf.SetValue(pnIndexFilename, 0, QStringLiteral("t.idx"), nullptr);
    // There is no folder p, but the search goes on to the scene's folder and finds the table. The
    // source is thus open when it is copied, which gives the closed state of the clone its
    // meaning.
    Open(QStringLiteral("p"), QStringLiteral("t.odf"));
    ASSERT_TRUE(odf.OpenTable());
    TDGObjODF clone(BlankObject);
    clone.CopyFrom(odf);
    EXPECT_FALSE(clone.Active());
    EXPECT_FALSE(clone.ODF());
    EXPECT_EQ(clone.Style(), TDGObjODF::Kind);
    EXPECT_EQ(clone.ODFPath(), QStringLiteral("p"));
    EXPECT_EQ(clone.Filename(), QStringLiteral("t.odf"));
    EXPECT_EQ(clone.IndexPath(), QStringLiteral("i"));
    EXPECT_EQ(clone.IndexFilename(), QStringLiteral("t.idx"));
    EXPECT_FALSE(clone.ReadOnly());
}

// Needs no fixture: names and the offered list are known to a bare object without a scene or a
// table.
TEST(DatabaseObjectProperties, ScriptsReachThemByTheirNumbersAndTheListOffersThem)
{
    ExpectPropertyNames({{pnRecno, u"Recno"},
                         {pnReccount, u"Reccount"},
                         {pnODFPath, u"ODFPath"},
                         {pnFilename, u"Filename"},
                         {pnIndexPath, u"IndexPath"},
                         {pnIndexFilename, u"IndexFilename"},
                         {pnReadOnly, u"ReadOnly"},
                         {pnDeleted, u"Deleted"}});
    TDGObjODF odf;
    ExpectOffersLast(
        odf, {pnRecno, pnReccount, pnODFPath, pnFilename, pnIndexPath, pnIndexFilename, pnDeleted, pnReadOnly});
}

}  // namespace
}  // namespace kv::test
