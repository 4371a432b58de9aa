#include "start/main_window_fixture.h"

#include "scene/scene/dg_scene.h"
#include "widgets/controls/dex_button.h"

#include <QLabel>
#include <QMouseEvent>

namespace kv::test {
namespace {

using ToolBar = TMainWindowFixture;

// "NHIỀU CÁCH" stands first, then "GIẢI THÍCH", then "GHI NHỚ".
TEST_F(ToolBar, TheToolButtonsStandInTheirOrder)
{
    ASSERT_TRUE(StartUp());
    const std::pair<const char*, int> places[] = {{"cmdMultiple", 0}, {"cmdExplains", 108}, {"cmdRemember", 216}};
    for (const auto& [name, x] : places) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Part<QWidget>(name)->pos(), QPoint(x, 0));
    }
}

// A tool scene hears as application data whether the tool buttons can be
// used (31) and which was pressed (32); this one answers each with the
// results bar, id and value as total and count ("value/id").
TEST_F(ToolBar, TheSubSceneHearsWhetherTheButtonsAreUsableAndWhichIsPressed)
{
    ASSERT_TRUE(StartUp());
    window->show();
    const QString tools = QDir(Folder()).filePath(QStringLiteral("Tools.gmf"));
    {
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene.SetDibAttr(64, 48);
        scene.SetViewTo(64, 48);
        scene.Scripts().Set(smOnApp,
                            engine.ParseMacroText(
                                QStringLiteral("RaiseEvent NULL 500, $ApplicationID * 1000 + $ApplicationValue")));
        ASSERT_TRUE(scene.SaveToFile(tools));
    }
    TDGPlayer& player = window->Viewer()->Player();
    player.MainScene().SceneTask(stLoadSubScene, 0, 0, tools);
    Tick();
    ASSERT_EQ(player.SubScene().SceneFilename, tools);
    const QLabel* count = Part<QLabel>("lbPercent");
    const struct {
        QSize size;
        const char* told;
    } shapes[] = {{{1024, 768}, "1/31"}, {{1280, 720}, "0/31"}, {{1024, 768}, "1/31"}};
    for (const auto& shape : shapes) {
        window->resize(shape.size);
        EXPECT_EQ(count->text(), QLatin1String(shape.told)) << shape.size.width();
    }
    const std::pair<const char*, const char*> presses[] = {
        {"cmdBack", "0/32"}, {"cmdExplains", "1/32"}, {"cmdMultiple", "2/32"}, {"cmdRemember", "3/32"}};
    for (const auto& [name, told] : presses) {
        SCOPED_TRACE(name);
        auto* button = Part<TDexButton>(name);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        EXPECT_EQ(count->text(), QLatin1String(told));
    }
}

}  // namespace
}  // namespace kv::test
