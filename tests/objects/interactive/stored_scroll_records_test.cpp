// Records of the scroll kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their settings, scripts and items,
// and cut short, failing with the reason.
#include "scroll_scene.h"

namespace kv::test {
namespace {

using StoredScrollRecords = TScrollScene;

TEST_F(StoredScrollRecords, ReadWithTheirSettingsAndCutOnesFailWithTheReason)
{
    AddPicture(Plain(16, 8, 0xFF2040C0));
    Load({});
    const struct {
        const char* File;
        uint8_t Kind;
        const char* Name;
        uint16_t Number;
        double Value;
        size_t Items;
    } rows[] = {
        {"interactive_records/scrollbar.bin", TDGObjScrollbar::Kind, "Thanh", 103, 250, 0},
        {"interactive_records/trackbar.bin", TDGObjTrackBar::Kind, "Truot", 96, 14, 0},
        {"interactive_records/scrollbox.bin", TDGObjScrollbox::Kind, "Hop", 297, 12, 2},
    };
    for (const auto& row : rows) {
        const std::unique_ptr<TDGObjBase> obj =
            ExpectStoredRecord(QString::fromLatin1(row.File), row.Kind, QString::fromLatin1(row.Name));
        ASSERT_TRUE(obj) << row.File;
        EXPECT_EQ(Number(*obj, row.Number), row.Value) << row.File;
        // Each holds a script: the bars their OnClick, the box its OnObjCenter.
        EXPECT_TRUE(obj->Macro(msClick) || obj->GetCustomMacroIndex(1)) << row.File;
        const TDGObjectList* items = obj->ProvideObjectList();
        EXPECT_EQ(items ? items->size() : 0, row.Items) << row.File;
    }
}

}  // namespace
}  // namespace kv::test
