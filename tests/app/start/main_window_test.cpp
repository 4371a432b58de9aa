/*
 * Drives the whole main window on a course folder of the test's own: start-up and its failures,
 * the splash, pausing with the focus, the layout, the tool items and the on-screen keyboards.
 * Tests call the fixture's StartUp, or build data module and window by hand where something must
 * be set or sent before the start. Little is left to real time: animations are set to their end,
 * timers have their timeout invoked and the clock is advanced by hand. Widgets are looked up by
 * object name, so renaming one in the window breaks the tests that ask for it.
 */
#include "start/main_window_fixture.h"

#include "app/data_module.h"
#include "app/start_up.h"
#include "course/course_fixture.h"
#include "sample_course/course_keyboard_keys.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "widgets/controls/dex_button.h"
#include "widgets/viewer/dg_viewer.h"

#include "app/display/display_sleep.h"
#include "exercises/controls/edit/dib_edit.h"
#include "exercises/controls/tracker/tracker_control.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "start/private_bus.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

namespace kv::test {
namespace {

using MainWindowStart = TMainWindowFixture;

TEST_F(MainWindowStart, TheStartScenePlaysInTheViewer)
{
    // The message is streamed so that a failed start names the step that stopped it.
    ASSERT_TRUE(StartUp()) << window->MessageText().toStdString();
    EXPECT_TRUE(window->AppStarted());
    EXPECT_TRUE(window->MessageText().isEmpty());
    ASSERT_NE(window->Viewer(), nullptr);
    TDGPlayer& player = window->Viewer()->Player();
    EXPECT_TRUE(player.Active());
    // An active player alone could be playing an empty scene; finding the button shows that the
    // menu's own objects were read.
    EXPECT_NE(player.MainScene().GetObjectName(u"Lesson1Button"), nullptr);
    EXPECT_TRUE(player.MainScene().AutoCheckFileSecurity());
}

// One damaged course and what the start makes of it. The viewer tells how far the start came: the
// pack is read before the viewer is made, so a bad pack leaves none, while a bad start scene is
// met only after it.
struct TStartFailure {
    const char* name;
    const char* file;
    QByteArray bytes;  // empty: the file is removed
    const QString& message;
    bool viewerMade;
};

TEST_F(MainWindowStart, AStepThatFailsShowsItsMessageAndStopsThere)
{
    // A start scene that is missing gives the same message as a missing pack; one that is there
    // but does not read gives SceneMessage.
    const TStartFailure cases[] = {
        {"start scene missing", course::MenuScene, {}, TMainFrm::ResourceMessage, true},
        {"start scene cut short", course::MenuScene, QByteArray("korvadelmist Animation"), TMainFrm::SceneMessage,
         true},
        {"a resource pack that is none", "GUI.rsf", QByteArray(20000, 'z'), TMainFrm::ResourceMessage, false},
        {"resource pack missing", "GUI.rsf", {}, TMainFrm::ResourceMessage, false},
    };
    for (const TStartFailure& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework calls SetUp once for the whole test. Calling it again gives the next
        // case a whole course instead of the one the last case damaged.
        SetUp();
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QFile::remove(File(c.file)));
        else
            Spoil(c.file, c.bytes);
        EXPECT_FALSE(StartUp());
        EXPECT_EQ(window->MessageText(), c.message);
        EXPECT_FALSE(window->AppStarted());
        EXPECT_EQ(window->Viewer() != nullptr, c.viewerMade);
    }
}

// The identity is the installer's setting: without it no scene is asked,
// and a course that answers otherwise is refused once its message is read.
TEST_F(MainWindowStart, TheStartSceneMustAnswerTheIdentityOfTheSettings)
{
    struct TCase {
        const char* name;
        std::optional<TMainFrm::TDataIdentity> identity;
        bool plays;
    };
    // The sample course's scenes answer no query of the host: 0.
    const TCase cases[] = {{"no setting", std::nullopt, true},
                           {"answered", TMainFrm::TDataIdentity{77, 0}, true},
                           {"answered otherwise", TMainFrm::TDataIdentity{77, 5}, false}};
    // The second case wants 0 from query 77 and gets 0, so it plays; the third wants 5, gets 0 and
    // is refused.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        data = std::make_unique<TMainDataObj>(Folder());
        window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
        // The identity has to be set between construction and StartUp, which is why the fixture's
        // StartUp is not used here.
        window->SetDataIdentity(c.identity);
        window->show();
        EXPECT_EQ(window->StartUp(), c.plays);
        EXPECT_EQ(window->AppStarted(), c.plays);
        if (c.plays)
            continue;
        EXPECT_EQ(window->MessageText(), TMainFrm::IdentityMessage);
        // A refused course leaves the window open with its message; only the OK closes it.
        window->MessageBox()->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        EXPECT_FALSE(window->isVisible());
    }
}

TEST(DataIdentity, BothSettingsOrNone)
{
    QTemporaryDir dir;
    struct TCase {
        const char* name;
        // An invalid QVariant stands for a setting that is not there: its key is then not written
        // at all, which differs from an empty value.
        QVariant id, value;
        std::optional<std::pair<int, int>> identity;
    };
    const TCase cases[] = {{"none", {}, {}, std::nullopt},
                           {"id alone", 7, {}, std::nullopt},
                           {"not a number", 7, QStringLiteral("five"), std::nullopt},
                           {"both", 7, -12, std::pair{7, -12}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own for each case, named after it, keeps the values of one case from being
        // read in the next.
        QSettings settings(dir.filePath(QLatin1String(c.name) + QStringLiteral(".ini")), QSettings::IniFormat);
        if (c.id.isValid())
            settings.setValue(QStringLiteral("DataIdentity/QueryId"), c.id);
        if (c.value.isValid())
            settings.setValue(QStringLiteral("DataIdentity/Grade5"), c.value);
        const auto identity = ReadDataIdentity(settings, 5);
        // Asserted, not expected: the values below may be read only if both sides agree that there
        // is an identity.
        ASSERT_EQ(identity.has_value(), c.identity.has_value());
        if (identity) {
            EXPECT_EQ(identity->QueryId, c.identity->first);
            EXPECT_EQ(identity->Value, c.identity->second);
        }
        // Only the key for grade 5 is ever written, so grade 4 has no identity even in the case
        // where the query id is there.
        EXPECT_FALSE(ReadDataIdentity(settings, 4).has_value());
    }
}

// The splash runs its pictures one after another; the pack is read once
// the badge is whole and the player made after the pictures rest and a wait.
TEST_F(MainWindowStart, TheSplashChainLoadsThePackThenStartsThePlayerAndFadesOnTheFirstFrame)
{
    // Built by hand because the splash, not StartUp, has to bring the window to its player here.
    data = std::make_unique<TMainDataObj>(Folder());
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
    window->resize(1024, 768);
    window->show();
    window->StartSplash();
    auto* splash = Part<QWidget>("panDemo");
    // The splash covers the work area below the 32-high caption bar: 768 - 32 = 736.
    EXPECT_EQ(splash->geometry(), QRect(0, 32, 1024, 736));
    // Setting an animation to its full duration ends it at once and lets its finished signal start
    // the next link. The check that it is running comes first, so the calls below also prove the
    // order of the chain: a link that was not started by the one before it fails by name.
    auto finish = [&](const char* name) {
        auto* animation = Part<QVariantAnimation>(name);
        ASSERT_EQ(animation->state(), QAbstractAnimation::Running) << name;
        animation->setCurrentTime(animation->duration());
    };
    finish("aniScale");
    finish("aniFeature");
    // Two links are done and there is still no viewer: the player must wait for the last picture
    // and for the timer.
    EXPECT_EQ(window->Viewer(), nullptr);
    finish("aniNew");
    auto* wait = Part<QTimer>("timeWait");
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->interval(), 1000);
    // QTimer's timeout is a private signal that other code cannot emit directly; invoking it by
    // name runs the connected slots without the wait of 1000 ms.
    QMetaObject::invokeMethod(wait, "timeout");
    ASSERT_NE(window->Viewer(), nullptr);
    EXPECT_TRUE(window->AppStarted());
    EXPECT_TRUE(Part<QWidget>("cmdBack")->isHidden());
    // Calling an empty callback would end the test program, so it is asserted first. The test then
    // calls it in place of the viewer's first frame, and that starts the fade.
    ASSERT_TRUE(window->Viewer()->OnFinishInit);
    window->Viewer()->OnFinishInit(window->Viewer());
    finish("aniFadeOut");
    EXPECT_FALSE(splash->isVisible());
}

TEST_F(MainWindowStart, TheSplashStopsWithTheInstallErrorWhenThePackIsMissing)
{
    ASSERT_TRUE(QFile::remove(File("GUI.rsf")));
    data = std::make_unique<TMainDataObj>(Folder());
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
    window->show();
    window->StartSplash();
    auto* scale = Part<QVariantAnimation>("aniScale");
    // The pack is read when this animation ends. Without a pack the chain breaks here, so
    // aniFeature never runs and no viewer is made.
    scale->setCurrentTime(scale->duration());
    EXPECT_EQ(window->MessageText(), TMainFrm::ResourceMessage);
    EXPECT_NE(Part<QVariantAnimation>("aniFeature")->state(), QAbstractAnimation::Running);
    EXPECT_EQ(window->Viewer(), nullptr);
}

// A broken install leaves the pupil nothing to do: the message says so and
// its OK closes the window.
TEST_F(MainWindowStart, AnInstallErrorClosesTheWindowOnItsOK)
{
    ASSERT_TRUE(QFile::remove(File("GUI.rsf")));
    // The start fails before the window is shown; the message box has to be there all the same
    // once it is.
    EXPECT_FALSE(StartUp());
    window->show();
    auto* box = Part<QMessageBox>("InstallError");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), TMainFrm::ResourceMessage);
    // A single button leaves no other choice than the one that closes the window.
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
    box->buttons()[0]->click();
    EXPECT_FALSE(window->isVisible());
}

// Whatever failed, the caption bar's close button leaves the full-screen window.
TEST_F(MainWindowStart, TheCaptionBarsCloseButtonAlwaysClosesTheWindow)
{
    Spoil(course::MenuScene, QByteArray("korvadelmist Animation"));
    EXPECT_FALSE(StartUp());
    window->show();
    auto* close = Part<TDexButton>("cmdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    // QRect::right() is left + width - 1, so a button flush with the edge of the 800-wide window
    // has 799 here.
    EXPECT_EQ(close->geometry().right(), window->width() - 1);
    // The message lies over the work area, below the caption bar.
    EXPECT_EQ(window->MessageBox()->geometry(), QRect(0, 32, 800, 568));
    auto* ok = window->MessageBox()->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isVisible());
    // The close button is clicked while the message still waits for its OK: the message must not
    // block it.
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

// A course folder named with a typo: the program must not make an empty
// course there and play it, but say which folder it did not find.
TEST_F(MainWindowStart, ANamedCourseFolderThatIsNotThereIsAnErrorWithItsPath)
{
    // Either way the named path is no folder. In the second case a plain file holds the name,
    // which a check for mere existence would take for a course.
    struct TCase {
        const char* name;
        bool fileInItsPlace;
    };
    const TCase cases[] = {{"missing", false}, {"a file in its place", true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString named = dir.filePath(QStringLiteral("Dta"));
        if (c.fileInItsPlace) {
            QFile f(named);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(StartUp(named));
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(window->MessageText(), TMainFrm::SceneMessage);
        // The path is told in the form DataFolder() gives it, with a slash at its end, even where
        // a file has the name.
        EXPECT_NE(terminal.find(("no course folder at " + named + u'/').toStdString()), std::string::npos)
            << terminal;
        EXPECT_EQ(window->Viewer(), nullptr);
        // What was at the path is left as it was: the file is still a file, and where nothing was,
        // nothing has been made.
        EXPECT_EQ(QFileInfo(named).isFile(), c.fileInItsPlace);
        EXPECT_FALSE(QFileInfo(named).isDir());
        // Removes the file of the second case; in the first there is nothing to remove and the
        // call does no harm.
        QFile::remove(named);
    }
}

// The window's activation changing while it is not the active window: what
// the platform reports when another window takes the focus.
void Deactivate(QWidget& window)
{
    QEvent change(QEvent::ActivationChange);
    // sendEvent delivers at once, without the event loop, so the caller can check the result on
    // its next line.
    QApplication::sendEvent(&window, &change);
}

TEST_F(MainWindowStart, LosingTheFocusPausesTheLessonOnlyOnceItPlays)
{
    data = std::make_unique<TMainDataObj>(Folder());
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
    // Sent before there is a viewer: the window must bear it, and must not keep it in mind and
    // pause the lesson once it starts.
    Deactivate(*window);
    ASSERT_TRUE(window->StartUp());
    EXPECT_FALSE(window->Viewer()->Pausing());
    Deactivate(*window);
    EXPECT_TRUE(window->Viewer()->Pausing());
}

TEST_F(MainWindowStart, SentToTheBackgroundTheLessonPausesThoughTheWindowStaysActive)
{
    ASSERT_TRUE(StartUp());
    // The signals are emitted by hand and the window's activation is not touched, so the pause can
    // come only from the application's state. Active goes first to show that not every change of
    // state pauses.
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(window->Viewer()->Pausing());
    Q_EMIT qApp->applicationStateChanged(Qt::ApplicationSuspended);
    EXPECT_TRUE(window->Viewer()->Pausing());
}

// Another window takes the focus and gives it back.
void Activate(QWidget& window)
{
    // Unlike Deactivate, this really changes Qt's active window, so isActiveWindow() is true
    // afterwards for a window that is shown.
    QApplication::setActiveWindow(&window);
}

TEST_F(MainWindowStart, ThePlayerResumesOnlyWhenTheResumeTimeHasPassed)
{
    ASSERT_TRUE(StartUp());
    window->show();
    Deactivate(*window);
    ASSERT_TRUE(window->Viewer()->Pausing());
    Activate(*window);
    ASSERT_TRUE(window->isActiveWindow());
    // Getting the focus back only starts Timer1; the lesson stays paused until that timer fires,
    // 100 ms later for the pupil and at once here.
    EXPECT_TRUE(window->Viewer()->Pausing());
    auto* timer = Part<QTimer>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 100);
    QMetaObject::invokeMethod(timer, "timeout");
    EXPECT_FALSE(window->Viewer()->Pausing());
}

// A window brought back from its minimised state fills its display again.
TEST_F(MainWindowStart, AnActivatedWindowIsFullScreenAtItsDisplaysCorner)
{
    data = std::make_unique<TMainDataObj>(Folder());
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
    // A place and size that are neither full screen nor at the corner, so that both must come from
    // the activation.
    window->setGeometry(120, 80, 400, 300);
    window->showNormal();
    // Leaves no window active. If this one already were, activating it below would change nothing
    // and no event would reach it.
    QApplication::setActiveWindow(nullptr);
    ASSERT_FALSE(window->isFullScreen());
    Activate(*window);
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_EQ(window->pos(), window->screen()->geometry().topLeft());
}

TEST_F(MainWindowStart, TheDisplayStaysAwakeWhileTheWindowIsActive)
{
    if (!TPrivateBus::Available())
        GTEST_SKIP() << "dbus-daemon is not installed, so no private bus can be started";
    TPrivateBus bus;
    // An assertion that fails inside Start returns from Start only; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(bus.Start());
    bus.OfferService();
    TDisplaySleep sleep(bus.Connect(QStringLiteral("program")));
    data = std::make_unique<TMainDataObj>(Folder());
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock, &sleep);
    window->show();
    Activate(*window);
    ASSERT_TRUE(bus.WaitForCalls(1));
    EXPECT_TRUE(bus.fake.Calls[0].startsWith(u"Inhibit"));
    // Waits until the cookie has arrived, so that losing the focus below gives back a cookie
    // already held rather than one still on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleep.KeepingDisplayOn(); }, 5000));
    QApplication::setActiveWindow(nullptr);
    ASSERT_TRUE(bus.WaitForCalls(2));
    EXPECT_EQ(bus.fake.Calls[1], QStringLiteral("UnInhibit 42"));
}

TEST_F(MainWindowStart, TheLayoutFramesTheViewerAndOffersTheToolButtonsWhereTheyFit)
{
    struct TCase {
        QSize size;
        bool toolBar, bottomBar, toolButtons;
    };
    // Below the caption bar 1280 x 720 leaves 1280 / 688 = 1.86, wider than 1.71875, so the viewer
    // takes the whole height and there are no bars. 1024 / 736 = 1.39 is narrower: the viewer is
    // about 596 high, the tool bar 60, and some 80 are left for the bottom bar.
    const TCase cases[] = {
        {{1280, 720}, false, false, false}, {{1024, 768}, true, true, true}, {{1920, 1080}, false, false, false}};
    ASSERT_TRUE(StartUp());
    window->show();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.size.width());
        window->resize(c.size);
        // The layout has fractions and widgets do not. toAlignedRect rounds outwards: at 1280 x
        // 720, x = -58.75 with width 1397.5 becomes x = -59 with width 1398, so no gap opens at an
        // edge.
        EXPECT_EQ(window->Viewer()->geometry(), window->Layout().Viewer.toAlignedRect());
        EXPECT_EQ(Part<QWidget>("panTop")->isVisible(), c.toolBar);
        EXPECT_EQ(Part<QWidget>("panBottom")->isVisible(), c.bottomBar);
        EXPECT_EQ(Part<QWidget>("ltTools")->isVisible(), c.toolButtons);
        EXPECT_EQ(window->UseToolButtons(), c.toolButtons);
    }
}

TEST_F(MainWindowStart, TheScenesEventsFillTheResultsBarAndShowAndHideTheToolItems)
{
    ASSERT_TRUE(StartUp());
    window->show();
    // In the tool bar where there is one, else in the caption bar: on top
    // and inside the window at every shape, shown again after a resize.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080), QSize(1024, 768)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        // Event 500 carries both numbers in one: 10003 is 10 * 1000 + 3, three done of ten, so the
        // label reads 3/10 and the bar 30.
        window->PlayerUserEvent(500, 10003);
        EXPECT_TRUE(Part<QWidget>("ltResults")->isVisible());
        const QLabel* caption = Part<QLabel>("lbPercent");
        // The label's position is relative to its parent, which may be either bar; contains and
        // childAt below need it in the window's coordinates.
        const QRect captionRect(caption->mapTo(window.get(), QPoint()), caption->size());
        EXPECT_TRUE(window->rect().contains(captionRect));
        // childAt gives the topmost widget at the point. isVisible() would still be true for a
        // label that lies under another widget.
        EXPECT_EQ(window->childAt(captionRect.center()), caption) << "covered";
    }
    const QLabel* done = Part<QLabel>("Label2");
    // A label cuts off text that is too long without any sign, so the width of its words is
    // measured with its own font.
    EXPECT_LE(done->fontMetrics().horizontalAdvance(done->text()), done->width()) << "its words are cut off";
    EXPECT_EQ(Part<QLabel>("lbPercent")->text(), QStringLiteral("3/10"));
    EXPECT_EQ(Part<QProgressBar>("percentBar")->value(), 30);
    // A total of 0 must give an empty bar and not a division by zero.
    window->PlayerUserEvent(500, 0);
    EXPECT_EQ(Part<QLabel>("lbPercent")->text(), QStringLiteral("0/0"));
    EXPECT_EQ(Part<QProgressBar>("percentBar")->value(), 0);

    const std::pair<int, const char*> items[] = {
        {1, "cmdExplains"}, {2, "cmdMultiple"}, {3, "cmdRemember"}, {4, "ltTools"}, {5, "ltResults"}};
    for (const auto& [item, name] : items) {
        SCOPED_TRACE(name);
        // Event 800 shows the item with the given number and event 900 hides it.
        window->PlayerUserEvent(800, item);
        // isHidden() looks at the widget's own state. isVisible() would also depend on its parents
        // and fail for an item whose bar is hidden.
        EXPECT_FALSE(Part<QWidget>(name)->isHidden());
        window->PlayerUserEvent(900, item);
        EXPECT_TRUE(Part<QWidget>(name)->isHidden());
    }
    // Item 6 is not in the table above; showing it must leave the back button hidden on the menu.
    window->PlayerUserEvent(800, 6);
    EXPECT_TRUE(Part<QWidget>("cmdBack")->isHidden());
}

// A phone gives the viewer the whole work height, has no bars and no tool
// buttons, and its numbers keyboard is no wider than the window.
TEST_F(MainWindowStart, APhoneGivesTheViewerTheWholeHeightAndANarrowerNumbersKeyboard)
{
    data = std::make_unique<TMainDataObj>(Folder());
    data->DataModuleCreate();
    // Set before the window is built on this data module, so that its start and first layout
    // already see a phone.
    data->SetPhoneDevice(true);
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
    window->resize(1024, 768);
    ASSERT_TRUE(window->StartUp());
    window->show();
    EXPECT_EQ(window->Viewer()->height(), 768 - 32);
    EXPECT_FALSE(Part<QWidget>("panTop")->isVisible());
    EXPECT_FALSE(Part<QWidget>("panBottom")->isVisible());
    EXPECT_FALSE(window->UseToolButtons());
    window->ShowCustomKeyboard(true);
    auto* slide = Part<QVariantAnimation>("aniKeyboard");
    slide->setCurrentTime(slide->duration());
    // The panel comes to rest 2 above the window's lower edge: y = 716, height 50, end at 766.
    // Without the phone setting the same keyboard is 75 high.
    EXPECT_EQ(Part<QWidget>("ltKeyboard")->geometry(), QRect(0, 768 - 50 - 2, 1024, 50));
    EXPECT_EQ(Part<QWidget>("kbNumber")->width(), 604);
}

// The window's viewer leaves multi-touch off: a finger on the window reaches
// the scene as the mouse does, and nothing of the window keeps it.
TEST_F(MainWindowStart, AFingerOnTheSceneOpensALessonLikeTheMouse)
{
    ASSERT_TRUE(StartUp());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TDGViewer& viewer = *window->Viewer();
    const QPointF inScene = QPointF(course::Lesson1ButtonRect.center());
    // Two steps: the scene's point is scaled to the viewer's size, then moved into the window's
    // coordinates, since the touch is sent to the window and has to find its way to the viewer.
    const QPoint onWindow = viewer.mapTo(window.get(),
                                         QPoint(int(inScene.x() * viewer.width() / course::SceneWidth),
                                                int(inScene.y() * viewer.height() / course::SceneHeight)));
    // Static, so that the device is registered with Qt once and stays for as long as the program
    // runs.
    static QPointingDevice* const finger = QTest::createTouchDevice();
    // The sequence is a temporary that sends its points when it is destroyed at the end of the
    // statement: press and release reach the window as two events, in this order.
    QTest::touchEvent(window.get(), finger).press(0, onWindow);
    QTest::touchEvent(window.get(), finger).release(0, onWindow);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Only the clock is moved and Tick is not called: the viewer must run its frames by
            // itself from the event loop that qWaitFor keeps going.
            clock.Advance(30);
            return viewer.Player().MainScene().SceneFilename.endsWith(QLatin1String(course::Lesson1Scene));
        },
        5000))
        << viewer.Player().MainScene().SceneFilename.toStdString();
}

// The tool and caption buttons are pictures of two looks at twice their
// size: the rest look, and the pressed one while the pupil holds a button down.
TEST_F(MainWindowStart, TheWindowsButtonsShowTheirPressedLookWhileHeld)
{
    ASSERT_TRUE(StartUp());
    window->resize(1024, 768);
    window->show();
    // Shows the three tool buttons, which the scene's events otherwise show and hide.
    for (int item = 1; item <= 3; ++item)
        window->PlayerUserEvent(800, item);
    const std::pair<const char*, QSize> buttons[] = {{"cmdBack", {66, 40}},      {"cmdExplains", {102, 44}},
                                                     {"cmdMultiple", {102, 44}}, {"cmdRemember", {102, 44}},
                                                     {"cmdMinimize", {40, 32}},  {"cmdClose", {40, 32}}};
    // Draws the button without the window's background onto a transparent picture, so that two
    // shots can differ only by the look of the button itself.
    auto look = [](QWidget& button) {
        QImage shot(button.size(), QImage::Format_ARGB32);
        shot.fill(Qt::transparent);
        button.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        return shot;
    };
    for (const auto& [name, size] : buttons) {
        SCOPED_TRACE(name);
        auto* button = Part<TDexButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GlyphCount(), 2);
        EXPECT_EQ(button->GlyphScale(), 2.0f);
        EXPECT_EQ(button->size(), size);
        const QImage rest = look(*button);
        button->SetIsPressed(true);
        const QImage pressed = look(*button);
        button->SetIsPressed(false);
        // Above the plates' middles, clear of the signs: the looks differ.
        const QPoint above(size.width() / 2, 6);
        EXPECT_NE(rest.pixel(above), pressed.pixel(above));
    }
    // The back button is hidden on the menu and is shown here for the picture. The two saved
    // pictures are for the eye; nothing compares them.
    Part<QWidget>("cmdBack")->show();
    Part<QWidget>("panTop")->grab().save(OutputPath(QStringLiteral("window_tool_bar.png")));
    Part<QWidget>("panCaption")->grab().save(OutputPath(QStringLiteral("window_caption_bar.png")));
}

TEST_F(MainWindowStart, TheKeyboardsSlideInAndOutAndTheShiftKeySwitchesCase)
{
    ASSERT_TRUE(StartUp());
    window->resize(1024, 768);
    window->show();
    auto* panel = Part<QWidget>("ltKeyboard");
    auto* slide = Part<QVariantAnimation>("aniKeyboard");
    auto* upper = Part<TTrackerControl>("kbUpper");
    auto* lower = Part<TTrackerControl>("kbLower");
    auto* number = Part<TTrackerControl>("kbNumber");
    // Ends the slide at once; the panel's resting place and its hiding are settled only when the
    // slide has run out.
    auto finishSlide = [&] { slide->setCurrentTime(slide->duration()); };

    window->ShowCustomKeyboard(false);
    EXPECT_TRUE(panel->isVisible());
    // The panel is shown first and starts just below the window, at y = 768, from where it slides
    // up to 768 - 233 = 535.
    EXPECT_EQ(panel->y(), 768);
    finishSlide();
    EXPECT_EQ(panel->geometry(), QRect(0, 768 - 233, 1024, 233));
    window->grab().save(OutputPath(QStringLiteral("window_keyboard_letters.png")));
    EXPECT_TRUE(lower->isVisible());
    EXPECT_FALSE(upper->isVisible());
    // The numbers keyboard waits while the letters are shown.
    window->ShowCustomKeyboard(true);
    EXPECT_FALSE(number->isVisible());
    // The shift key comes as the text "^" and changes which of the two letter keyboards is shown,
    // while the panel stays where it is.
    window->KeyboardHottrack(QStringLiteral("^"));
    EXPECT_TRUE(upper->isVisible());
    EXPECT_FALSE(lower->isVisible());

    // Event 100 puts the keyboard away. The panel stays visible while it slides out and is hidden
    // only at the end.
    window->PlayerUserEvent(100, 0);
    EXPECT_TRUE(panel->isVisible());
    finishSlide();
    EXPECT_FALSE(panel->isVisible());

    // The same request that was passed over while the letters were shown is met now that the panel
    // is hidden.
    window->ShowCustomKeyboard(true);
    finishSlide();
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(0, 768 - 75 - 2, 1024, 75));
    window->grab().save(OutputPath(QStringLiteral("window_keyboard_numbers.png")));
}

// The keys type into the scene's focused object: a press on one leaves the
// focus with the viewer, which would otherwise ask for the keyboard again
// when it got the focus back after the keyboard was put away.
TEST_F(MainWindowStart, APressOnAKeyLeavesTheFocusWithTheViewer)
{
    ASSERT_TRUE(StartUp());
    window->resize(1024, 768);
    window->show();
    auto* slide = Part<QVariantAnimation>("aniKeyboard");
    TDGViewer* viewer = window->Viewer();
    ASSERT_NE(viewer, nullptr);
    // The focus is given to the viewer first, so that the check after the press shows that it was
    // kept.
    viewer->setFocus();
    for (const bool isNumber : {false, true}) {
        SCOPED_TRACE(isNumber);
        window->ShowCustomKeyboard(isNumber);
        slide->setCurrentTime(slide->duration());
        auto* keys = Part<TTrackerControl>(isNumber ? "kbNumber" : "kbLower");
        ASSERT_TRUE(keys->isVisible());
        QTest::mouseClick(keys, Qt::LeftButton, {}, QPoint(20, 20));
        // The window's own focusWidget() answers even when the window is not the active one, which
        // QApplication's does not.
        EXPECT_EQ(window->focusWidget(), viewer);
        // The keyboard has to be away before the next round: the numbers would not be shown while
        // the letters still are.
        window->PlayerUserEvent(100, 0);
        slide->setCurrentTime(slide->duration());
    }
}

// The keyboards are keys on the screen, not places to type into: a press on
// one types into the scene's field and leaves the keyboard focus with the
// viewer, so that the desk's own keys still reach the field and Enter puts
// the keyboard away for good (the focus that went with the hidden keyboard
// would come back to the viewer and bring the keyboard back).
TEST_F(MainWindowStart, TheKeyboardsKeysTypeIntoTheFieldAndLeaveItTheFocus)
{
    ASSERT_TRUE(StartUp());
    window->resize(1024, 768);
    window->show();
    // QApplication::focusWidget(), used below, is null unless a window of the program is active.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    TDGViewer& viewer = *window->Viewer();
    TDGPlayer& player = viewer.Player();
    // One frame: the clock moves on by 30, the player works with the new time, then what it posted
    // to the window is delivered. In another order the window would lag a frame behind.
    const auto tick = [&] {
        clock.Advance(30);
        player.Tick();
        QCoreApplication::processEvents();
    };
    const auto click = [&](const QRect& sceneRect) {
        const QPointF at = QRectF(sceneRect).center();
        QTest::mouseClick(&viewer, Qt::LeftButton, {},
                          QPoint(int(at.x() * viewer.width() / course::SceneWidth),
                                 int(at.y() * viewer.height() / course::SceneHeight)));
        tick();
    };
    click(course::Lesson5ButtonRect);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            tick();
            return player.MainScene().SceneFilename.endsWith(QLatin1String(course::Lesson5Scene));
        },
        5000));
    tick();
    click(course::AnswerFieldRect);
    auto* panel = Part<QWidget>("ltKeyboard");
    auto* slide = Part<QVariantAnimation>("aniKeyboard");
    auto* lower = Part<TTrackerControl>("kbLower");
    ASSERT_TRUE(panel->isVisible()) << "the field did not ask for the keyboard";
    slide->setCurrentTime(slide->duration());
    viewer.setFocus();
    // Looks the key up by name in the sample course's lower-case layout and clicks the middle of
    // its rectangle. A name that is not there clicks nothing, and the checks of the text then
    // fail.
    const auto press = [&](const QString& name) {
        for (const course::TKey& key : course::LetterKeys(false)) {
            if (key.Name == name)
                QTest::mouseClick(lower, Qt::LeftButton, {}, key.Rect.center());
        }
        tick();
    };
    for (const char* key : {"h", "a", "i"})
        press(QLatin1String(key));
    EXPECT_EQ(QApplication::focusWidget(), &viewer);
    // Gives null both when there is no object of this name and when it is of another kind, so the
    // one assertion covers both.
    auto* answer = dynamic_cast<TDGObjTextfield*>(player.MainScene().GetObjectName(u"Answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Text(), QStringLiteral("hai"));
    // "#13" is the name of the Enter key: it hands in the answer, which shows AnswerRight, and
    // puts the keyboard away.
    press(QStringLiteral("#13"));
    EXPECT_TRUE(player.MainScene().GetObjectName(u"AnswerRight")->Visible());
    slide->setCurrentTime(slide->duration());
    // The keyboard would come back only with a later event, so some frames pass before the panel
    // is checked.
    for (int i = 0; i < 5; ++i)
        tick();
    EXPECT_FALSE(panel->isVisible()) << "the keyboard came back after Enter put it away";
}

}  // namespace
}  // namespace kv::test
