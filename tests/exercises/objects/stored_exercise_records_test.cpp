// Records of the exercise kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their data text, settings and
// change script, and cut short, failing with the reason.
#include "exercise_scene.h"

#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "scene/object/macro_list.h"

namespace kv::test {
namespace {

using StoredExerciseRecords = TExerciseScene;

TEST_F(StoredExerciseRecords, ReadWithTheirDataTextsAndCutOnesFailWithTheReason)
{
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        QString Data;
    } rows[] = {
        {"exercise_records/multiple_choice.bin", TDGObjExerQA::Kind, "Chon", QAData()},
        {"exercise_records/true_or_false.bin", TDGObjChecker::Kind, "DungSai", CheckerData()},
        {"exercise_records/multi_check.bin", TDGObjMultiChecker::Kind, "Bang", MultiCheckData()},
        {"exercise_records/connector.bin", TDGObjConnector::Kind, "Noi", ConnectorData()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.File);
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QString::fromLatin1(row.File), row.Kind, QString::fromLatin1(row.Name));
        auto* ex = dynamic_cast<TDGObjTextExercise*>(obj.get());
        ASSERT_NE(ex, nullptr);
        EXPECT_EQ(ex->DataText(), row.Data);
        EXPECT_EQ(ex->FontName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(ex->FontSize(), 14);
        EXPECT_EQ(ex->Angle(), 5);
        EXPECT_EQ(Number(*ex, 263), 0x00336699);
        EXPECT_NE(ex->GetCustomMacroIndex(1), nullptr);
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
    EXPECT_EQ(field->Info(), QStringLiteral("mười hai\\12"));
    EXPECT_EQ(field->Text(), QString());
    const QStringList lines = PropLinesOf(*field);
    for (const char* line : {"FontName:Arial", "Size:16", "ValidChars:0123456789 aàảãáạăằẳẵắặâầẩẫấậ", "Align:1",
                             "EnableEnterKey:1", "BorderSize:2", "Angle:3.00"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    EXPECT_NE(field->Macro(msUser), nullptr) << "OnKeyPress";
    EXPECT_NE(field->GetCustomMacroIndex(1), nullptr) << "OnChanged";
}

}  // namespace
}  // namespace kv::test
