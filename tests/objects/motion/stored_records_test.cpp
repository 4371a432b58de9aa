// Records of the motion kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their settings and scripts, and cut
// short, failing with the reason.
#include "motion_scene.h"

#include "objects/motion/animation/dg_obj_animation.h"
#include "objects/motion/float/dg_obj_float.h"
#include "objects/motion/rotate/dg_obj_rotate.h"
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"
#include "objects/motion/skew/dg_obj_skew.h"
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"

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
        {"motion_records/float.bin", TDGObjFloat::Kind, "Bong", pnSpeed, 2},
        {"motion_records/rotate.bin", TDGObjRotate::Kind, "Quat", 218, 1},
        // Stored in percent.
        {"motion_records/scale_rotate.bin", TDGObjScaleRotate::Kind, "Hoa", 37, 1.5},
        {"motion_records/skew.bin", TDGObjSkew::Kind, "Co", 103, 100},
        {"motion_records/sprite_ex.bin", TDGObjSpriteEx::Kind, "Meo", 191, 1},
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
