/*
 * Feeds mouse, key and keyboard-shown events to a viewer and checks which scene scripts ran, which
 * virtual keys are held and how far the picture is shifted. The viewer is 640 by 400 units over a
 * scene of 320 by 200 pixels, so a scene pixel is two units wide and points must be halved to find
 * an object. Scripts that run leave their names in a shared list in order, which tests clear to
 * look only at what comes next. Virtual keys are asked for by number, from 1 up.
 */
#include "scene/scene/scene_scripts.h"
#include "widgets/controls/keyboard_support.h"
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/controls/yol_keyboard_control.h"
#include "widgets/viewer/viewer_fixture.h"

#include <QApplication>

namespace kv::test {
namespace {

using ViewerInput = TViewerFixture;

TEST_F(ViewerInput, PressesReachTheSceneInItsOwnPixels)
{
    Start();
    // Scene pixels (50, 20) to (60, 30) cover viewer units (100, 40) to (120, 60).
    Add(QStringLiteral("o"), QRect(50, 20, 10, 10));
    // Halved, the points are (50.5, 20.5), (49.5, 20.5) and (50.5, 30.5); only the first lies in
    // 50 to 60 by 20 to 30.
    const struct {
        const char* name;
        QPointF at;
        QStringList runs;
    } cases[] = {
        {"inside", {101, 41}, {QStringLiteral("down o"), QStringLiteral("up o")}},
        {"left of it in scene pixels, inside in units", {99, 41}, {}},
        {"below it", {101, 61}, {}},
    };
    for (const auto& c : cases) {
        runs.clear();
        Press(c.at);
        Release(c.at);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

TEST_F(ViewerInput, TheSecondPressOfADoubleClickAndItsReleaseStayAway)
{
    Start();
    // The object covers the whole scene, so a press that got through could not miss it.
    Add(QStringLiteral("o"), QRect(0, 0, 320, 200));
    Press({10, 10});
    Release({10, 10});
    runs.clear();
    // Qt sends this event in place of the second press. The release after it is dropped too, or
    // the object would get an up without its down.
    Mouse(QEvent::MouseButtonDblClick, {10, 10});
    Release({10, 10});
    EXPECT_EQ(runs, QStringList());
}

TEST_F(ViewerInput, AnEdgeTapHoldsItsKeyUntilTheRelease)
{
    Start();
    // Units (0, 0) to (80, 100): in the left strip.
    Add(QStringLiteral("corner"), QRect(0, 0, 40, 50));
    struct Case {
        const char* name;
        bool autoNavigate;
        QPointF at;
        int held;
    };
    // The strips are 88 units wide: below 88 on the left and above 640 - 88 = 552 on the right,
    // with both limits outside. The object's case also lies in the left strip, at scene pixel (5,
    // 25), but the object comes first. The other cases press at scene row 150, well below it.
    const Case cases[] = {
        {"left strip", true, {87.9, 300}, 1},
        {"just past it", true, {88, 300}, 0},
        {"right strip", true, {552.1, 300}, 2},
        {"just before it", true, {552, 300}, 0},
        {"an object took the press", true, {10, 50}, 0},
        {"without navigation", false, {10, 300}, 0},
    };
    for (const Case& c : cases) {
        viewer.SetAutoNavigate(c.autoNavigate);
        Press(c.at);
        // A held value of 0 matches neither key, so those cases check that both are up.
        for (int key : {1, 2})
            EXPECT_EQ(Held(key), key == c.held) << c.name << ", key " << key;
        Release(c.at);
        EXPECT_FALSE(Held(1) || Held(2)) << c.name;
    }
}

TEST_F(ViewerInput, AnUpwardSwipeOnBothAxesJumpsThatWay)
{
    Start({{TSceneScripts::KeyDown(1), QStringLiteral("left")},
           {TSceneScripts::KeyDown(2), QStringLiteral("right")},
           {TSceneScripts::KeyDown(3), QStringLiteral("up")}});
    viewer.SetAutoNavigate(true);
    struct Case {
        const char* name;
        QPointF from, to;
        QStringList runs;
    };
    // Ms between the press and the release: 100, fast enough to swipe.
    const Case cases[] = {
        {"up to the left", {400, 300}, {200, 100}, {QStringLiteral("left"), QStringLiteral("up")}},
        {"up to the right", {200, 300}, {400, 100}, {QStringLiteral("right"), QStringLiteral("up")}},
        {"down to the left", {400, 100}, {200, 300}, {}},
        {"up only", {300, 300}, {300, 100}, {}},
    };
    for (const Case& c : cases) {
        Press(c.from);
        clock.Advance(100);
        // Cleared after the press, so that only what the move and the release set off is compared.
        runs.clear();
        Mouse(QEvent::MouseMove, c.to);
        Release(c.to);
        EXPECT_EQ(runs, c.runs) << c.name;
    }
}

TEST_F(ViewerInput, TableKeysHoldTheirVirtualKeysAndOnlyTheVolumeStaysTheSystems)
{
    Start();
    struct Case {
        const char* name;
        int key;
        QString text;
        // The number of the one virtual key that must be down, or 0 for none; the loop below also
        // checks that no other is.
        int held;
        // Whether the viewer accepted the event. A and F5 are accepted though they hold no key;
        // the volume keys are left for the system to act on.
        bool taken;
    };
    const Case cases[] = {
        {"left", Qt::Key_Left, {}, 1, true},
        {"enter", Qt::Key_Return, QStringLiteral("\r"), 6, true},
        {"space, typed too", Qt::Key_Space, QStringLiteral(" "), 5, true},
        {"ctrl", Qt::Key_Control, {}, 8, true},
        {"a letter outside the table", Qt::Key_A, QStringLiteral("a"), 0, true},
        {"F5 outside the table", Qt::Key_F5, {}, 0, true},
        {"volume up", Qt::Key_VolumeUp, {}, 0, false},
        {"volume down", Qt::Key_VolumeDown, {}, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key(QEvent::KeyPress, c.key, c.text), c.taken) << c.name;
        for (int k = 1; k <= VirtualKeyCount; ++k)
            EXPECT_EQ(Held(k), k == c.held) << c.name << ", key " << k;
        Key(QEvent::KeyRelease, c.key, c.text);
        for (int k = 1; k <= VirtualKeyCount; ++k)
            EXPECT_FALSE(Held(k)) << c.name << " released, key " << k;
    }
}

TEST_F(ViewerInput, TypedCharactersReachTheSceneAsCharactersAndOtherKeysAsKeys)
{
    Start();
    // The script is added after Start, so it has to be attached before the keys below can reach
    // it.
    scene().Scripts().Set(smOnKeyPressed, engine.ParseMacroText(QStringLiteral("typed")));
    scene().AttachSceneScripts();
    QList<double> typed;
    // Value1 carries the character's code.
    steps[QStringLiteral("typed")] = [&](TScriptRun& run) { typed.append(run.Value1); };
    Key(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
    Key(QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
    Key(QEvent::KeyPress, Qt::Key_Backspace, QStringLiteral("\b"));
    Key(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
    // Escape's text is a control character: a key, not a character.
    Key(QEvent::KeyPress, Qt::Key_Escape, QStringLiteral("\x1b"));
    Key(QEvent::KeyPress, Qt::Key_Left);
    // Backspace and Enter come as characters 8 and 13 although their texts are control characters
    // as well; Escape and Left add nothing.
    EXPECT_EQ(typed, (QList<double>{'a', ' ', 8, 13}));
}

TEST_F(ViewerInput, TheHardwareBackKeyGoesBackAndHoldsNoKey)
{
    Start({{smOnGoBack, QStringLiteral("back")}});
    runs.clear();
    // Accepting the key keeps it from being passed on as unhandled.
    EXPECT_TRUE(Key(QEvent::KeyPress, Qt::Key_Back));
    EXPECT_EQ(runs, QStringList{QStringLiteral("back")});
    for (int k = 1; k <= VirtualKeyCount; ++k)
        EXPECT_FALSE(Held(k)) << "key " << k;
}

TEST_F(ViewerInput, AHeldKeysRepeatsLetItGoOnlyAtTheRealRelease)
{
    Start();
    Key(QEvent::KeyPress, Qt::Key_Up);
    // The last argument marks an automatic repeat: while a key stays down, Qt may send such
    // releases between repeated presses. Letting go on them would make the held key flicker.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&viewer, &repeat);
    EXPECT_TRUE(Held(3));
    Key(QEvent::KeyRelease, Qt::Key_Up);
    EXPECT_FALSE(Held(3));
}

TEST_F(ViewerInput, TheKeyboardShiftsThePictureAndThePointerAboveIt)
{
    Start();
    TViewerHitObject* field = Add(QStringLiteral("field"), QRect(10, 150, 40, 20));
    field->WantsKeys = true;
    viewer.show();
    viewer.activateWindow();
    viewer.setFocus();
    QCoreApplication::processEvents();
    // Without the focus the shift cannot be tried on this platform, so the test is skipped and not
    // failed.
    if (QApplication::focusWidget() != &viewer)
        GTEST_SKIP() << "the offscreen platform gave the viewer no focus";
    scene().SetFocus(field);
    // The field's bottom is at 170 scene pixels, 340 units; a keyboard from
    // 300 units down covers it by 40.
    const QPoint origin = viewer.mapToGlobal(QPoint(0, 0));
    viewer.KeyboardShown(QRect(origin.x(), origin.y() + 300, 640, 100));
    EXPECT_EQ(viewer.VKScroll(), -40);
    runs.clear();
    // With the picture 40 units up, this point falls on unit row 301, scene pixel (10.5, 150.5),
    // just inside the field. Unshifted it would be row 130.5 and miss.
    Press({21, 261});
    Release({21, 261});
    EXPECT_EQ(runs, (QStringList{QStringLiteral("down field"), QStringLiteral("up field")}));
    viewer.KeyboardShown(QRect(origin.x(), origin.y() + 360, 640, 40));
    EXPECT_EQ(viewer.VKScroll(), 0) << "a keyboard below the field moves nothing";
    // Shifted once more, so that hiding has something to undo.
    viewer.KeyboardShown(QRect(origin.x(), origin.y() + 300, 640, 100));
    viewer.KeyboardHidden();
    EXPECT_EQ(viewer.VKScroll(), 0);
}

TEST_F(ViewerInput, AFocusedFieldAsksTheHostsKeyboardOfItsKind)
{
    Start();
    viewer.SetUseCustomKeyboard(true);
    QStringList asked;
    viewer.OnCustomKeyboardShow = [&](QObject* sender, bool numbers) {
        EXPECT_EQ(sender, &viewer);
        asked.append(numbers ? QStringLiteral("numbers") : QStringLiteral("letters"));
    };
    viewer.OnCustomKeyboardHide = [&](QObject*) { asked.append(QStringLiteral("hide")); };
    TViewerHitObject* letters = Add(QStringLiteral("letters"), QRect(0, 0, 10, 10));
    TViewerHitObject* numbers = Add(QStringLiteral("numbers"), QRect(20, 0, 10, 10));
    TViewerHitObject* plain = Add(QStringLiteral("plain"), QRect(40, 0, 10, 10));
    letters->WantsKeys = true;
    // A field for numbers sets both flags: the first asks for a keyboard, the second chooses its
    // kind.
    numbers->WantsKeys = numbers->WantsNumbers = true;
    scene().SetFocus(letters);
    scene().SetFocus(numbers);
    scene().SetFocus(plain);
    scene().SetFocus(nullptr);
    // Going from one field to the other changes the kind with no hide between, and losing the
    // focus after the plain object brings no second hide.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("letters"), QStringLiteral("numbers"), QStringLiteral("hide")}));
}

TEST_F(ViewerInput, WithoutTheHostsKeyboardTheOnScreenOneComesOfTheFieldsKindAndGoes)
{
    Start();
    // The on-screen keyboard places itself in the active window, so the viewer has to be one
    // before a field gets the focus.
    Activate(viewer);
    TViewerHitObject* letters = Add(QStringLiteral("letters"), QRect(0, 0, 10, 10));
    TViewerHitObject* numbers = Add(QStringLiteral("numbers"), QRect(20, 0, 10, 10));
    letters->WantsKeys = true;
    numbers->WantsKeys = numbers->WantsNumbers = true;
    scene().SetFocus(letters);
    ASSERT_NE(OnScreenKeyboard(), nullptr);
    EXPECT_TRUE(OnScreenKeyboard()->IsVisible());
    EXPECT_EQ(OnScreenKeyboard()->CurrentType(), 0);
    scene().SetFocus(numbers);
    // The keyboard is already up and changes its layout for the new field.
    EXPECT_EQ(OnScreenKeyboard()->CurrentType(), 1);
    scene().SetFocus(nullptr);
    EXPECT_FALSE(OnScreenKeyboardVisible());
}

}  // namespace
}  // namespace kv::test
