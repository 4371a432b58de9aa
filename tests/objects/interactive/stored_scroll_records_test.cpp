// Records of the scroll kinds as a scene file stores them (they seed the
// fuzzer too): read by the factory with their settings, scripts and items,
// and cut short, failing with the reason.
#include "scroll_scene.h"

#include "platform/byte_reader.h"
#include "scene/scene/scene_file_head.h"
#include "test_support.h"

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
    } rows[] = {
        {"scroll_records/scrollbar.bin", TDGObjScrollbar::Kind, "Thanh", 103, 250},
        {"scroll_records/trackbar.bin", TDGObjTrackBar::Kind, "Truot", 96, 14},
        {"scroll_records/scrollbox.bin", TDGObjScrollbox::Kind, "Hop", 297, 12},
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
        // Each holds a script: the bars their OnClick, the box its OnObjCenter.
        EXPECT_TRUE(obj->Macro(msClick) || obj->GetCustomMacroIndex(1)) << row.File;
        ExpectRecordRoundTrip(*obj);

        const QByteArray shorter = data.left(data.size() - 10);
        TByteReader cut(shorter);
        EXPECT_FALSE(Scene().ReadAnObject(cut, TSceneFileHead::Version9)) << row.File;
        EXPECT_TRUE(cut.Error().contains(QStringLiteral("runs past the data"))) << cut.Error().toStdString();
    }
    // The box's items come with it.
    const QByteArray record = DataFile(QStringLiteral("scroll_records/scrollbox.bin"));
    TByteReader in(record);
    const std::unique_ptr<TDGObjBase> box = Scene().ReadAnObject(in, TSceneFileHead::Version9);
    ASSERT_TRUE(box && box->ProvideObjectList());
    EXPECT_EQ(box->ProvideObjectList()->size(), 2u);
}

}  // namespace
}  // namespace kv::test
