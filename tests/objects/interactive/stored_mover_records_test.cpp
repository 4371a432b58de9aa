// Records of the moving button and the path mover as a scene file stores
// them (they seed the fuzzer too): read by the factory with their settings
// and scripts, and cut short, failing with the reason.
#include "mover_scene.h"

#include "platform/byte_reader.h"
#include "scene/scene/scene_file_head.h"
#include "test_support.h"

namespace kv::test {
namespace {

using StoredMoverRecords = TMoverScene;

TEST_F(StoredMoverRecords, ReadWithTheirSettingsAndCutOnesFailWithTheReason)
{
    Solid(80, 30);
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        uint16_t Number;
        double Value;
        QStringList Sources;
    } rows[] = {
        {"interactive_records/button_ex.bin", TDGObjButtonEx::Kind, "Ca", 20, -1.5, {}},
        {"interactive_records/path_mover.bin",
         TDGObjPathMover::Kind,
         "Duong",
         169,
         4,
         {"Source:Ca,0,0,1,1", "Source:Ca,1,1,0,2"}},
    };
    for (const auto& row : rows) {
        const QByteArray data = DataFile(QString::fromLatin1(row.File));
        ASSERT_FALSE(data.isEmpty()) << row.File;
        TByteReader in(data);
        const std::unique_ptr<TDGObjBase> obj = Scene().ReadAnObject(in, TSceneFileHead::Version9);
        ASSERT_TRUE(obj) << row.File << ": " << in.Error().toStdString();
        EXPECT_TRUE(in.AtEnd()) << row.File;
        EXPECT_EQ(obj->Style(), row.Kind) << row.File;
        EXPECT_EQ(obj->ObjName(), QString::fromLatin1(row.Name)) << row.File;
        EXPECT_EQ(Number(*obj, row.Number), row.Value) << row.File;
        EXPECT_EQ(PropLinesOf(*obj).filter(QStringLiteral("Source:")), row.Sources) << row.File;
        // Each holds a script of its kind's own: OnStateChanged, OnMoveObject.
        EXPECT_TRUE(obj->Macro(msUser) || obj->GetCustomMacroIndex(1)) << row.File;
        ExpectRecordRoundTrip(*obj);

        const QByteArray shorter = data.left(data.size() - 10);
        TByteReader cut(shorter);
        EXPECT_FALSE(Scene().ReadAnObject(cut, TSceneFileHead::Version9)) << row.File;
        EXPECT_TRUE(cut.Error().contains(QStringLiteral("runs past the data"))) << cut.Error().toStdString();
    }
}

}  // namespace
}  // namespace kv::test
