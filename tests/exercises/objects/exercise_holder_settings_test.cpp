// The exercise holder's settings and surroundings: its record and clone,
// the records it loads from a table's memo field, the template document's
// place, read-along and where it answers the pointer.
#include "holder_scene.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

#include <QDir>
#include <QFile>

namespace kv::test {
namespace {

TEST(ExerciseHolderSettings, TheRecordKeepsEverySettingAndACloneAllButTheRecordNumber)
{
    THolderRow s;
    TDGObjExerHolder& h = s.LoadHolder([](TDGObjExerHolder& holder, TDGScene&) {
        // The values are spelled the way the holder writes them back, such as 12.50 with two
        // decimals, because the checks below compare whole "key:value" lines as text.
        const std::pair<const char16_t*, const char16_t*> lines[] = {
            {u"Multiple", u"1"},
            {u"Document", u"Doc"},
            {u"UseTemplate", u"1"},
            {u"Template", u"t.doc"},
            {u"AutoArrange", u"1"},
            {u"MinHeight", u"50"},
            {u"MaxHeight", u"250"},
            {u"Scrollbar", u"Bar"},
            {u"Fontname", u"Times New Roman"},
            {u"Size", u"18"},
            {u"Bold", u"1"},
            {u"Italic", u"1"},
            {u"FontColor", u"$00112233"},
            {u"UseDibFont", u"1"},
            {u"Angle", u"12.50"},
            {u"Skew", u"1"},
            {u"Orient", u"1"},
            {u"SkewDis", u"20.00"},
            {u"NormalColor", u"$00010203"},
            {u"HighColor", u"$00040506"},
            {u"AutoShuffle", u"0"},
            {u"Spacing", u"60"},
            {u"HFont", u"Verdana"},
            {u"HFontsize", u"16.00"},
            {u"HFontBold", u"0"},
            {u"ODF", u"DB"},
            {u"ODFField", u"EX"},
            {u"RecNo", u"3"},
            {u"HelpText", u"HELP"},
            {u"MergeReq", u"1"},
        };
        for (const auto& [key, value] : lines)
            holder.SetPropFromText(key, value);
    });
    const QStringList lines = PropLinesOf(h);
    // This loop also guards the order check after it: indexOf gives -1 for a missing line, so an
    // absent "Multiple:1" would still count as standing before "MergeReq:1".
    for (const char* line : {"Multiple:1", "Angle:12.50", "HFontsize:16.00", "RecNo:3", "MergeReq:1", "Size:18"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    // The holder's keys follow the base's, in their stored order.
    EXPECT_LT(lines.indexOf(QStringLiteral("Multiple:1")), lines.indexOf(QStringLiteral("MergeReq:1")));
    s.ExpectRecordRoundTrip(h);
    // The list names the keys the clone may change. RecNo is 3 in the source and is checked on its
    // own below, where the clone must write 0.
    s.ExpectCloneKeeps(h, {QStringLiteral("RecNo")});
    const std::unique_ptr<TDGObjBase> clone = s.Scene().CreateNewFrom(h);
    EXPECT_TRUE(PropLinesOf(*clone).contains(QStringLiteral("RecNo:0")));
    EXPECT_EQ(clone->Style(), TDGObjExerHolder::Kind);
}

TEST(ExerciseHolderSettings, WritersKeepTheirLimits)
{
    THolderRow s;
    TDGObjExerHolder& h = s.LoadHolder();
    // The cases run in order on one holder, and the order matters: -5 leaves the greatest height
    // at 0, so the least height of 500 that follows is cut down to 0 as well.
    const struct {
        const char* Name;
        uint16_t Number;
        double Written;
        double Read;
    } cases[] = {
        {"a skew past 89 degrees", pnSkewDistance, 120, 89},
        {"a skew past -89 degrees", pnSkewDistance, -95, -89},
        {"a negative greatest height", pnMaxDocHeight, -5, 0},
        {"a least height above the greatest", pnMinDocHeight, 500, 0},
        {"a paragraph scale below 1", pnScaleParagraph, 0.5, 1},
        {"a paragraph scale above 1", pnScaleParagraph, 1.5, 1.5},
    };
    for (const auto& c : cases) {
        Set(h, c.Number, c.Written);
        EXPECT_DOUBLE_EQ(Number(h, c.Number), c.Read) << c.Name;
    }
    // With the greatest height raised to 300, only the lower bound can turn -3 into 0. The same
    // 300 is still in force when the stored text sets 700, which shows that the text path skips
    // the limit.
    Set(h, pnMaxDocHeight, 300);
    Set(h, pnMinDocHeight, -3);
    EXPECT_EQ(Number(h, pnMinDocHeight), 0);
    // A stored text is taken as it is.
    h.SetPropFromText(u"MinHeight", u"700");
    EXPECT_EQ(Number(h, pnMinDocHeight), 700);
}

// A table "ex.odf" in the scene's folder: record n holds an exercise of n
// questions in the memo EX, "help n" in HELP and a note in the memo NOTE
// (8-bit text in odd records, UTF-16 in even ones); record 4 has no
// exercise.
struct THolderTable : THolderScene {
    // Returns void because the ASSERT macros leave the function with a plain return. The help and
    // note texts carry the record number, so a test can tell from the text alone which record was
    // loaded.
    void MakeTable()
    {
        auto structure = std::make_unique<TODFStructure>();
        structure->Add(ftMemo, u"EX");
        structure->Add(ftWideString, u"HELP", 20);
        structure->Add(ftMemo, u"NOTE");
        structure->UpdatePosition();
        auto table = TODFFile::CreateNew(dir.filePath(QStringLiteral("ex.odf")), std::move(structure));
        ASSERT_EQ(table->State(), odfOk);
        for (int n = 1; n <= 7; ++n) {
            // The writes below name no record: they go to the one just appended. Record 4 still
            // gets its help text and note, so only its exercise is missing.
            ASSERT_TRUE(table->AppendBlank());
            if (n != 4) {
                ASSERT_EQ(table->SaveToMemo(u"EX", TextRecord(rkChoice, QAData(n)), mkData), 0);
            }
            table->SetFu(u"HELP", QStringLiteral("help %1").arg(n));
            const QString note = QStringLiteral("note %1").arg(n);
            // The bytes must agree with the memo kind passed below. "note 3" is stored as 6 bytes
            // of text, "note 6" as 12 bytes of UTF-16, in both cases without a terminating zero.
            const QByteArray bytes =
                n % 2 ? note.toLatin1() : QByteArray(reinterpret_cast<const char*>(note.utf16()), note.size() * 2);
            ASSERT_EQ(table->SaveToMemo(u"NOTE", bytes, n % 2 ? mkText : mkUnicode), 0);
        }
    }
    // The table is written before the scene plays, so the file is there when the database object
    // opens it by its bare name.
    TDGObjExerHolder& PlayWithTable(bool multiple)
    {
        MakeTable();
        return PlayHolder([&](TDGObjExerHolder& holder, TDGScene& scene) {
            auto& db = Place<TDGObjODF>(scene, QStringLiteral("DB"));
            db.SetValue(pnFilename, 0, QStringLiteral("ex.odf"), nullptr);
            holder.SetMultiple(multiple);
            // The object is called "DB" and is named here in lower case, so the tests that load
            // records also depend on the lookup ignoring case.
            holder.SetPropFromText(u"ODF", u"db");
            holder.SetPropFromText(u"ODFField", u"EX");
            holder.SetPropFromText(u"HelpText", u"HELP");
            // Stored record numbers are not loaded by themselves.
            holder.SetPropFromText(u"RecNo", u"2");
        });
    }
    // Lists the help texts in item order, which shows both which records were loaded and in what
    // sequence.
    QStringList HelpTexts(TDGObjExerHolder& h)
    {
        QStringList texts;
        for (int i = 0; i < h.Count(); ++i)
            texts << h.Item(i)->HelpText;
        return texts;
    }
};

TEST_F(THolderTable, ACommaListLoadsEachRecordAboveZeroInItsOrder)
{
    TDGObjExerHolder& h = PlayWithTable(true);
    Frames(1);
    EXPECT_EQ(h.Count(), 0) << "the stored record number waits to be asked for";
    // Of the seven entries, 3, 5 and 7 load, the blank before 5 doing no harm. "x" is no number, 0
    // is not above zero, 4 has an empty memo and 12 lies past the last record, 7. A bad entry is
    // passed over without ending the list.
    Set(h, pnAddExercises, 0, QStringLiteral("3, 5,x,0,7,4,12"));
    EXPECT_EQ(HelpTexts(h), (QStringList{"help 3", "help 5", "help 7"})) << "no exercise in 4, no record 12";
    // The index counts from zero, so 2 is the third and last item loaded: the newest one becomes
    // current, and the holder's help text is taken from it.
    EXPECT_EQ(Number(h, pnIndex), 2);
    EXPECT_EQ(TextOf(h, pnHelpText), QStringLiteral("help 7"));
    // Single mode loads no lists.
    h.SetMultiple(false);
    Set(h, pnAddExercises, 0, QStringLiteral("1"));
    // Three items also means that leaving multiple mode does not drop what is already held.
    EXPECT_EQ(h.Count(), 3);
}

TEST_F(THolderTable, ARecordNumberClearsAtOnceAndLoadsOnTheNextTick)
{
    TDGObjExerHolder& h = PlayWithTable(false);
    Set(h, pnRecno, 5);
    EXPECT_EQ(h.Count(), 0);
    Frames(1);
    EXPECT_EQ(HelpTexts(h), QStringList{"help 5"});
    // The same number again loads nothing.
    Set(h, pnRecno, 5);
    // No frame has run since the number was set again. Had the holder cleared itself, the count
    // would be 0 here, so an unchanged number is ignored before the clearing.
    EXPECT_EQ(h.Count(), 1);
    // Below the first record, past the last of 7, and a record without an exercise. Each differs
    // from the number before it, so none is ignored as unchanged, and the first one also drops the
    // item loaded from record 5.
    for (int outside : {0, 8, 4}) {
        Set(h, pnRecno, outside);
        Frames(1);
        EXPECT_EQ(h.Count(), 0) << outside;
    }
    // The help text from a memo of 8-bit text or of UTF-16.
    Set(h, pnHelpTextField, 0, QStringLiteral("NOTE"));
    // Record 3 is odd and holds 8-bit text, record 6 is even and holds UTF-16, so both decodings
    // are covered.
    for (int n : {3, 6}) {
        Set(h, pnRecno, n);
        Frames(1);
        EXPECT_EQ(TextOf(h, pnHelpText), QStringLiteral("note %1").arg(n));
    }
    // A help field the table lacks costs only the help text; the exercise itself still loads. The
    // field is named before the record number, since the loading reads it.
    Set(h, pnHelpTextField, 0, QStringLiteral("MISSING"));
    Set(h, pnRecno, 1);
    Frames(1);
    EXPECT_EQ(h.Count(), 1);
    EXPECT_EQ(TextOf(h, pnHelpText), QString());
}

TEST(ExerciseHolderSettings, TheTemplateLiesInTheScenesOrTheDataFolderAndNeverOutside)
{
    THolderRow s;
    TDGObjExerHolder& h = s.LoadHolder();
    QDir root(s.dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("data/lesson/docs")));
    // The files stay empty: only the path is asked for here, so it is enough that they exist.
    for (const char* file : {"data/lesson/docs/Task.doc", "data/shared.doc", "secret.doc"}) {
        QFile f(root.filePath(QString::fromLatin1(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    s.Scene().SetDataPath(root.filePath(QStringLiteral("data")));
    s.Scene().SetScenePath(root.filePath(QStringLiteral("data/lesson")) + u'/');
    // A match may differ in case and use backslashes, yet the path comes back in the spelling on
    // disk. "..\shared.doc" would lead from the lesson folder to a file that exists inside the
    // data folder, and is refused all the same.
    const struct {
        const char* Template;
        const char* Path;  // under the temporary folder; "" for none
    } cases[] = {
        {"docs\\task.DOC", "data/lesson/docs/Task.doc"},
        {"shared.doc", "data/shared.doc"},
        {"..\\shared.doc", ""},
        {"..\\..\\secret.doc", ""},
        {"", ""},
        {"missing.doc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Template);
        h.SetPropFromText(u"Template", QString::fromLatin1(c.Template));
        const QString expected = *c.Path ? root.filePath(QString::fromLatin1(c.Path)) : QString();
        EXPECT_EQ(h.TemplatePath(), expected);
    }
    h.SetPropFromText(u"Template", root.filePath(QStringLiteral("secret.doc")));
    EXPECT_EQ(h.TemplatePath(), QString()) << "a full path outside both folders";
}

TEST(ExerciseHolderSettings, TheSoundPositionSelectsEachSentenceOnce)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder();
    Set(h, pnSoundPos, 50);
    EXPECT_EQ(TextOf(h, pnSelData), QString()) << "nothing held";
    h.AddExerciseEx(BufferRecord(rkPicMatcher, "buffer"), {});
    auto& ex = dynamic_cast<TFakePictureKind&>(*h.CurrentExercise());
    Set(h, pnSoundPos, 50);
    // 50 and 60 fall in the same sentence, so the second position must not select again; the count
    // of 1 below checks this, which the selected text alone could not show.
    Set(h, pnSoundPos, 60);
    EXPECT_EQ(ex.Selected, QStringLiteral("one"));
    EXPECT_EQ(ex.Selections, 1);
    Set(h, pnSoundPos, 150);
    EXPECT_EQ(ex.Selections, 1) << "between the sentences";
    Set(h, pnSoundPos, 250);
    EXPECT_EQ(TextOf(h, pnSelData), QStringLiteral("two"));
    // A negative position takes the selection away.
    Set(h, pnSoundPos, -1);
    EXPECT_EQ(ex.Selected, QString());
    // A text kind takes no selection.
    h.AddExerciseEx(TextRecord(rkChoice, QAData(1)), {});
    Set(h, pnSelData, 0, QStringLiteral("x"));
    EXPECT_EQ(TextOf(h, pnSelData), QString());
}

TEST(ExerciseHolderSettings, ThePointerFindsTheHolderOnlyWhileTheSceneIsNotPlaying)
{
    THolderRow s;
    // The scene is loaded but not played, the state in which the pointer can find the holder.
    // Unturned, it covers x 20 to 260 and y 10 to 130; turned, x 80 to 200 and y -50 to 190.
    TDGObjExerHolder& h =
        s.LoadHolder([](TDGObjExerHolder& holder, TDGScene&) { holder.SetPropFromText(u"Angle", u"90"); });
    // Turned a quarter about its middle (140, 70): 120 wide and 240 high.
    EXPECT_TRUE(h.PtInObject(140, 70));
    // 185 is below the unturned bottom edge at 130 but above the turned one at 190, so only a test
    // that follows the angle finds it.
    EXPECT_TRUE(h.PtInObject(140, 185));
    EXPECT_FALSE(h.PtInObject(30, 70)) << "inside the unturned rectangle, outside the turned one";
    EXPECT_TRUE(h.IsSolidAt(120, 60));
    // The points asked for next were both found before, so playing is the only thing that can
    // change the answer.
    s.Play();
    EXPECT_FALSE(h.PtInObject(140, 70));
    EXPECT_FALSE(h.IsSolidAt(120, 60));
}

}  // namespace
}  // namespace kv::test
