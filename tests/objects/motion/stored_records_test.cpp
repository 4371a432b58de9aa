// Records of the motion kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their settings and scripts, and cut
// short, failing with the reason.
#include "motion_scene.h"

#include "objects/motion/animation/dg_obj_animation.h"

namespace kv::test {
namespace {

using StoredMotionRecords = TMotionScene;

TEST_F(StoredMotionRecords, ReadWithTheirSettingsAndCutOnesFailWithTheReason)
{
    AddPicture(SheetImage(4, 8, 8));
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        uint16_t Number;
        double Value;
    } rows[] = {
        {"motion_records/sprite.bin", TDGObjSprite::Kind, "Chim", pnDY, -1},
        {"motion_records/animation.bin", TDGObjAnimation::Kind, "Bay", 333, 20},
    };
    for (const auto& row : rows) {
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QString::fromLatin1(row.File), row.Kind, QString::fromLatin1(row.Name));
        ASSERT_TRUE(obj) << row.File;
        EXPECT_EQ(Number(*obj, row.Number), row.Value) << row.File;
        // Each holds a script of its kind's own: the user event, OnProcess.
        EXPECT_TRUE(obj->Macro(msUser) || obj->GetCustomMacroIndex(1)) << row.File;
    }
}

}  // namespace
}  // namespace kv::test
