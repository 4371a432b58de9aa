/*
 * Connects one push button per viewer control and checks the path from button to scene. Loading a
 * scene decides which buttons show, from the key scripts it holds, and pressing a button sets its
 * keys in the main scene's key buffer, which Held() reads. The buttons are handed to the viewer in
 * the fixture's constructor, so they are in place before a test loads its first scene.
 */
#include "scene/scene/scene_scripts.h"
#include "widgets/controls/dex_button.h"
#include "widgets/viewer/viewer_fixture.h"

#include <QTest>
#include <array>

namespace kv::test {
namespace {

using C = TViewerButtons::TControl;

struct ViewerButtons : TViewerFixture {
    ViewerButtons()
    {
        host.resize(400, 100);
        for (int i = 0; i < TViewerButtons::vcCount; ++i) {
            // Owned by `host`; the array and the viewer's controls merely refer to it.
            buttons[size_t(i)] = new TDexButton(&host);
            buttons[size_t(i)]->setGeometry(i * 40, 0, 30, 30);
            viewer.Controls().Set(C(i), buttons[size_t(i)]);
        }
        host.show();
    }

    TDexButton& Button(C which) { return *buttons[size_t(which)]; }
    // Half of the 30 x 30 size set in the constructor, in the button's own coordinates; it has to
    // follow that size.
    QPoint Centre() const { return QPoint(15, 15); }

    // Destroyed before the viewer, which belongs to the base fixture, so at teardown the buttons
    // go away while the viewer still exists.
    QWidget host;
    std::array<TDexButton*, TViewerButtons::vcCount> buttons{};
};

TEST_F(ViewerButtons, AButtonShowsOnlyWhenTheSceneHasScriptsForAllItsKeys)
{
    using Scripts = std::vector<std::pair<uint8_t, QString>>;
    const auto down = [](int key) { return std::pair<uint8_t, QString>(TSceneScripts::KeyDown(key), "d"); };
    const auto up = [](int key) { return std::pair<uint8_t, QString>(TSceneScripts::KeyUp(key), "u"); };
    // A single-key button needs a key-down or a key-up script. A jump needs the same kind for both
    // its keys: down(1) with down(3) shows the left jump, while down(1) with up(3) shows just left
    // and up.
    struct Case {
        const char* name;
        Scripts scripts;
        std::vector<C> shown;
    };
    const Case cases[] = {
        {"no key scripts", {}, {}},
        {"key-down of left only", {down(1)}, {C::vcLeft}},
        {"key-up of right only", {up(2)}, {C::vcRight}},
        {"left and up: the jump too", {down(1), down(3)}, {C::vcLeft, C::vcUp, C::vcJumpLeft}},
        {"key-down left, key-up up: no jump", {down(1), up(3)}, {C::vcLeft, C::vcUp}},
        {"right and up released", {up(2), up(3)}, {C::vcRight, C::vcUp, C::vcJumpRight}},
        {"space, down, ctrl, shift",
         {down(5), up(4), down(8), down(9)},
         {C::vcSpace, C::vcDown, C::vcCtrl, C::vcShift}},
        {"enter, escape and alt have no buttons", {down(6), down(7), down(10)}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file = dir.filePath(QStringLiteral("s%1.gmf").arg(++n));
        {
            TDGScene written(mixer, engine, registry, TCanvasQuality::HighQuality);
            written.SetDibAttr(320, 200);
            for (const auto& [id, text] : c.scripts)
                written.Scripts().Set(id, engine.ParseMacroText(text));
            ASSERT_TRUE(written.SaveToFile(file)) << c.name;
        }
        ASSERT_TRUE(viewer.LoadFromFile(file)) << c.name;
        // Going through every control also catches a button left showing by the previous case,
        // since the same buttons serve all the loads.
        for (int i = 0; i < TViewerButtons::vcCount; ++i) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), C(i)) != c.shown.end();
            EXPECT_EQ(!buttons[size_t(i)]->isHidden(), expected) << c.name << ", button " << i;
        }
    }
}

TEST_F(ViewerButtons, AButtonHoldsItsKeysWhilePressed)
{
    // This scene has no key scripts, so the buttons are hidden; QTest sends its events straight to
    // the widget.
    Start();
    struct Case {
        C which;
        std::vector<int> keys;
    };
    const Case cases[] = {{C::vcSpace, {5}}, {C::vcLeft, {1}},        {C::vcDown, {4}},
                          {C::vcShift, {9}}, {C::vcJumpLeft, {1, 3}}, {C::vcJumpRight, {2, 3}}};
    for (const Case& c : cases) {
        QTest::mousePress(&Button(c.which), Qt::LeftButton, {}, Centre());
        // Keys count from 1. Checking the whole range shows that a button holds no key besides its
        // own.
        for (int k = 1; k <= VirtualKeyCount; ++k)
            EXPECT_EQ(Held(k), std::find(c.keys.begin(), c.keys.end(), k) != c.keys.end())
                << "button " << c.which << ", key " << k;
        // Released off the button: the keys go up all the same.
        QTest::mouseRelease(&Button(c.which), Qt::LeftButton, {}, QPoint(200, 15));
        for (int k = 1; k <= VirtualKeyCount; ++k)
            EXPECT_FALSE(Held(k)) << "button " << c.which << " released, key " << k;
    }
}

TEST_F(ViewerButtons, ALatchingCtrlHoldsItsKeyUntilClickedAgainOrTheKeyboardsCtrlGoesUp)
{
    Start();
    TDexButton& ctrl = Button(C::vcCtrl);
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, Centre());
    EXPECT_FALSE(Held(8)) << "a plain Ctrl button lets go at the release";

    ctrl.SetStaysPressed(true);
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, Centre());
    EXPECT_TRUE(ctrl.IsPressed());
    EXPECT_TRUE(Held(8)) << "latched";
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, Centre());
    EXPECT_FALSE(ctrl.IsPressed());
    EXPECT_FALSE(Held(8)) << "the second click lets go";

    // Latched once more, so that key 8 is already held by the button when the keyboard's Ctrl
    // arrives.
    QTest::mouseClick(&ctrl, Qt::LeftButton, {}, Centre());
    ASSERT_TRUE(Held(8));
    Key(QEvent::KeyPress, Qt::Key_Control, {}, Qt::ControlModifier);
    Key(QEvent::KeyRelease, Qt::Key_Control);
    EXPECT_FALSE(Held(8));
    EXPECT_FALSE(ctrl.IsPressed()) << "the keyboard's Ctrl un-presses the button";
}

TEST_F(ViewerButtons, AButtonThatGoesAwayIsForgotten)
{
    Start();
    // Deleting a child also removes it from `host`, so it is not deleted twice.
    delete buttons[C::vcLeft];
    buttons[C::vcLeft] = nullptr;
    EXPECT_EQ(viewer.Controls().Get(C::vcLeft), nullptr);
    // A key-down script for key 1 would make the left button show, so this load has to cope with
    // the empty place. Setting null there afterwards must work as well.
    ASSERT_TRUE(viewer.LoadFromFile(WriteScene(QStringLiteral("left.gmf"), {{TSceneScripts::KeyDown(1), "d"}})));
    viewer.Controls().Set(C::vcLeft, nullptr);
}

}  // namespace
}  // namespace kv::test
