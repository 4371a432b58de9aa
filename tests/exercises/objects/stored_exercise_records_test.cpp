// Records of the exercise kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their data text, settings and
// change script, and cut short, failing with the reason.
#include "exercise_scene.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/models/tracker_samples.h"
#include "exercises/objects/arranger/dg_obj_arranger.h"
#include "exercises/objects/complex_exercise/dg_obj_complex.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "scene/object/macro_list.h"

namespace kv::test {
namespace {

using StoredExerciseRecords = TExerciseScene;

// Covers the four kinds that share TDGObjTextExercise, so one loop can check them all through that
// base. Only the file, kind, name and data text differ between rows; font, size, angle, property
// 263 and the script are expected to be the same in every record.
TEST_F(StoredExerciseRecords, ReadWithTheirDataTextsAndCutOnesFailWithTheReason)
{
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        // Built by the same kind of helper for each row, so the expected text is compared whole
        // and not piece by piece.
        QString Data;
    } rows[] = {
        {"exercise_records/multiple_choice.bin", TDGObjExerQA::Kind, "Chon", QAData()},
        {"exercise_records/true_or_false.bin", TDGObjChecker::Kind, "DungSai", CheckerData()},
        {"exercise_records/multi_check.bin", TDGObjMultiChecker::Kind, "Bang", MultiCheckData()},
        {"exercise_records/connector.bin", TDGObjConnector::Kind, "Noi", ConnectorData()},
    };
    for (const auto& row : rows) {
        // The rows share their assertions, so a failure message would not tell which record broke
        // without the file name.
        SCOPED_TRACE(row.File);
        // The pointer owns the object for one pass of the loop; ex below only borrows it and must
        // not outlive it.
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QString::fromLatin1(row.File), row.Kind, QString::fromLatin1(row.Name));
        // Gives null both for a missing object and for one of another class. The assertion after
        // it then leaves the whole test, so the remaining rows are not run.
        auto* ex = dynamic_cast<TDGObjTextExercise*>(obj.get());
        ASSERT_NE(ex, nullptr);
        EXPECT_EQ(ex->DataText(), row.Data);
        EXPECT_EQ(ex->FontName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(ex->FontSize(), 14);
        EXPECT_EQ(ex->Angle(), 5);
        EXPECT_EQ(Number(*ex, 263), 0x00336699);
        // Shows only that a script is present at custom index 1, not what it contains.
        EXPECT_NE(ex->GetCustomMacroIndex(1), nullptr);
    }
}

// The list kinds keep their lines, the hot-region picture its regions and
// picture; each its own script.
TEST_F(StoredExerciseRecords, TheListKindsAndTheHotRegionPictureReadWithTheirContent)
{
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        // The three kinds keep different content, so each row brings its own check, which casts
        // down to the class it needs.
        std::function<void(TDGObjExercise&)> Check;
    } rows[] = {
        {"exercise_records/list_box.bin", TDGObjListBox::Kind, "DanhSach",
         [](TDGObjExercise& ex) {
             // A cast to a reference throws std::bad_cast on the wrong class instead of giving
             // null, so the lines below never see a wrong object.
             auto& list = dynamic_cast<TDGObjListBox&>(ex);
             // The separator stands between lines only: three lines give two breaks and none after
             // the last.
             EXPECT_EQ(list.List().Text(), QStringLiteral("mot\r\nhai\r\nba"));
             EXPECT_EQ(list.IconID(), 2);
             EXPECT_EQ(Number(list, 263), 0x00336699);
             EXPECT_NE(list.Macro(msClick), nullptr);
         }},
        {"exercise_records/put_in_order.bin", TDGObjArranger::Kind, "SapXep",
         [](TDGObjExercise& ex) {
             auto& order = dynamic_cast<TDGObjArranger&>(ex);
             EXPECT_EQ(order.List().Text(), QStringLiteral("Mot\r\nHai\r\nBa"));
             EXPECT_FALSE(order.Arranger().AutoShuffle);
             EXPECT_EQ(order.Arranger().StartNumber, 3);
             EXPECT_NE(order.GetCustomMacroIndex(1), nullptr);
         }},
        {"exercise_records/hot_region_picture.bin", TDGObjTracker::Kind, "BanDo",
         [](TDGObjExercise& ex) {
             auto& tracker = dynamic_cast<TDGObjTracker&>(ex);
             // List equality covers order and count, so both "space" entries must be there: four
             // regions, with the repeated name neither merged nor dropped.
             EXPECT_EQ(RegionNames(tracker.Tracker()), (QStringList{u"a"_qs, u"12"_qs, u"space"_qs, u"space"_qs}));
             EXPECT_EQ(tracker.Tracker().DataWidth(), 80);
             EXPECT_TRUE(tracker.UseFrameRegion());
             EXPECT_NE(tracker.Macro(msUser), nullptr);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.File);
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QString::fromLatin1(row.File), row.Kind, QString::fromLatin1(row.Name));
        auto* ex = dynamic_cast<TDGObjExercise*>(obj.get());
        ASSERT_NE(ex, nullptr);
        EXPECT_EQ(ex->FontName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(ex->FontSize(), 14);
        EXPECT_EQ(ex->Angle(), 5);
        // Runs after the null assertion because it takes a reference, and while obj still owns the
        // exercise.
        row.Check(*ex);
    }
}

// The kinds over a picture with items keep their settings in the record and
// their data outside it, but for the fill-in text; the hot-region script is
// the user script.
TEST_F(StoredExerciseRecords, PictureWithItemsKindsReadWithTheirSettings)
{
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        // The count expected straight after reading: 2 for the filling record, whose text brings
        // its items along, and 0 for the other three, which have none until their data arrives
        // from elsewhere.
        int Items;
    } rows[] = {
        {"exercise_records/complex.bin", TDGObjComplex::Kind, "PhucHop", 0},
        {"exercise_records/filling.bin", TDGObjFilling::Kind, "DienVao", 2},
        {"exercise_records/picture_matcher.bin", TDGObjPicMatcher::Kind, "GhepHinh", 0},
        {"exercise_records/questioner.bin", TDGObjQuestioner::Kind, "HoiDap", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.File);
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QString::fromLatin1(row.File), row.Kind, QString::fromLatin1(row.Name));
        // The common base of all four kinds is enough here, since the settings, the user script
        // and the item count are all reached through it.
        auto* ex = dynamic_cast<TDGObjCustomComplex*>(obj.get());
        ASSERT_NE(ex, nullptr);
        EXPECT_EQ(ex->FontName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(ex->Angle(), 5);
        EXPECT_EQ(Number(*ex, 280), 0x00112233);
        EXPECT_EQ(Number(*ex, 285), 0x00445566);
        EXPECT_EQ(Number(*ex, 284), 1);
        EXPECT_NE(ex->Macro(msUser), nullptr);
        EXPECT_EQ(ex->Complex().ItemCount(), row.Items);
    }
}

// An answer field as a lesson stores it: its settings travel in the
// property text, its two scripts beside them, and no typed text.
TEST_F(StoredExerciseRecords, AnAnswerFieldReadsWithItsSettingsAndScripts)
{
    Load({});
    const std::unique_ptr<TDGObjBase> obj =
        ExpectStoredRecord(QStringLiteral("exercise_records/textfield.bin"), TDGObjTextfield::Kind, "DienSo");
    auto* field = dynamic_cast<TDGObjTextfield*>(obj.get());
    ASSERT_NE(field, nullptr);
    // The doubled backslash is C++ escaping: the stored text has a single one between "mười hai"
    // and "12".
    EXPECT_EQ(field->Info(), QStringLiteral("mười hai\\12"));
    EXPECT_EQ(field->Text(), QString());
    // Read back from the finished object, so the checks below cover what the field kept and not
    // just what the record held.
    const QStringList lines = PropLinesOf(*field);
    // Each entry must equal a whole line, so "Size:16" cannot be met by a line such as
    // "BorderSize:16". Order and additional lines do not matter. The entries are decoded as UTF-8
    // because ValidChars holds Vietnamese letters, which Latin-1 decoding would split into several
    // characters each.
    for (const char* line : {"FontName:Arial", "Size:16", "ValidChars:0123456789 aàảãáạăằẳẵắặâầẩẫấậ", "Align:1",
                             "EnableEnterKey:1", "BorderSize:2", "Angle:3.00"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // The two scripts sit in different places, one as the user script and one at custom index 1,
    // so each needs its own lookup; the message names the event that lost its script.
    EXPECT_NE(field->Macro(msUser), nullptr) << "OnKeyPress";
    EXPECT_NE(field->GetCustomMacroIndex(1), nullptr) << "OnChanged";
}

}  // namespace
}  // namespace kv::test
