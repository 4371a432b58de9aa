// Records of the motion kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their settings and scripts, and cut
// short, failing with the reason.
#include "motion_scene.h"

#include "objects/motion/animation/dg_obj_animation.h"
#include "objects/motion/background/dg_obj_background.h"
#include "objects/motion/bright/dg_obj_bright.h"
#include "objects/motion/float/dg_obj_float.h"
#include "objects/motion/marker/dg_obj_marker.h"
#include "objects/motion/merge/dg_obj_merge.h"
#include "objects/motion/particle/dg_obj_particle.h"
#include "objects/motion/rotate/dg_obj_rotate.h"
#include "objects/motion/run_scale/dg_obj_run_scale.h"
#include "objects/motion/run_scroll/dg_obj_run_scroll.h"
#include "objects/motion/scale/dg_obj_scale.h"
#include "objects/motion/scale_rotate/dg_obj_scale_rotate.h"
#include "objects/motion/skew/dg_obj_skew.h"
#include "objects/motion/sprite_ex/dg_obj_sprite_ex.h"
#include "objects/motion/squares/dg_obj_squares.h"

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
        {"motion_records/run_horz.bin", TDGObjRunHorz::Kind, "May", pnDX, 1.5},
        {"motion_records/run_vert.bin", TDGObjRunVert::Kind, "Mua", pnDY, 2},
        {"motion_records/run_scale.bin", TDGObjRunScale::Kind, "Xe", 58, 80},
        {"motion_records/scale.bin", TDGObjScale::Kind, "Sao", 46, 0.1f},
        {"motion_records/merge.bin", TDGObjMerge::Kind, "Ma", 46, 3},
        // Its record ends with the 32 bytes of its set of values.
        {"motion_records/bright.bin", TDGObjBright::Kind, "Den", 55, 200},
        {"motion_records/squares.bin", TDGObjSquares::Kind, "Vuong", pnSpeed, 3},
        {"motion_records/marker.bin", TDGObjMarker::Kind, "Moc", pnCollision, 1},
        {"motion_records/particle.bin", TDGObjParticle::Kind, "Gio", 91, 4},
        {"motion_records/background.bin", TDGObjBackground::Kind, "Nen", 141, 2},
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
