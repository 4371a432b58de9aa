#include "app/main_window.h"

#include "app/data_module.h"
#include "app/start_up.h"
#include "course/course_fixture.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "scene/viewer/dg_viewer.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

namespace kv::test {
namespace {

// The window on a course folder of the test's own, offscreen.
struct MainWindowStart : TCourseFixture {
    void Spoil(const char* name, const QByteArray& bytes)
    {
        QFile f(File(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // As the program starts: the data folder first, then the window.
    bool StartUp(const QString& folder = {})
    {
        data = std::make_unique<TMainDataObj>(folder.isEmpty() ? Folder() : folder);
        data->DataModuleCreate();
        window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
        window->resize(800, 600);
        return window->StartUp();
    }
    std::unique_ptr<TMainDataObj> data;
    std::unique_ptr<TMainFrm> window;
};

TEST_F(MainWindowStart, TheStartScenePlaysInTheViewer)
{
    ASSERT_TRUE(StartUp()) << window->MessageText().toStdString();
    EXPECT_TRUE(window->AppStarted());
    EXPECT_TRUE(window->MessageText().isEmpty());
    ASSERT_NE(window->Viewer(), nullptr);
    TDGPlayer& player = window->Viewer()->Player();
    EXPECT_TRUE(player.Active());
    EXPECT_NE(player.MainScene().GetObjectName(u"Lesson1Button"), nullptr);
    EXPECT_TRUE(player.MainScene().AutoCheckFileSecurity());
}

struct TStartFailure {
    const char* name;
    const char* file;
    QByteArray bytes;  // empty: the file is removed
    const QString& message;
    bool viewerMade;
};

TEST_F(MainWindowStart, AStepThatFailsShowsItsMessageAndStopsThere)
{
    const TStartFailure cases[] = {
        {"start scene missing", course::MenuScene, {}, TMainFrm::SceneMessage, true},
        {"start scene cut short", course::MenuScene, QByteArray("korvadelmist Animation"), TMainFrm::SceneMessage, true},
        {"a resource pack that is none", "GUI.rsf", QByteArray(20000, 'z'), TMainFrm::ResourceMessage, false},
    };
    for (const TStartFailure& c : cases) {
        SCOPED_TRACE(c.name);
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

// A course folder named with a typo: the program must not make an empty
// course there and play it, but say which folder it did not find.
TEST_F(MainWindowStart, ANamedCourseFolderThatIsNotThereIsAnErrorWithItsPath)
{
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
        EXPECT_NE(terminal.find(("no course folder at " + named + u'/').toStdString()), std::string::npos)
            << terminal;
        EXPECT_EQ(window->Viewer(), nullptr);
        EXPECT_EQ(QFileInfo(named).isFile(), c.fileInItsPlace);
        EXPECT_FALSE(QFileInfo(named).isDir());
        QFile::remove(named);
    }
}

// The window's activation changing while it is not the active window: what
// the platform reports when another window takes the focus.
void Deactivate(QWidget& window)
{
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(&window, &change);
}

TEST_F(MainWindowStart, LosingTheFocusPausesTheLessonOnlyOnceItPlays)
{
    data = std::make_unique<TMainDataObj>(Folder());
    window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
    Deactivate(*window);
    ASSERT_TRUE(window->StartUp());
    EXPECT_FALSE(window->Viewer()->Pausing());
    Deactivate(*window);
    EXPECT_TRUE(window->Viewer()->Pausing());
}

}  // namespace
}  // namespace kv::test
