#include "start/main_window_fixture.h"

#include "sample_course/course_layout.h"

#include <QLabel>
#include <QPushButton>
#include <functional>

namespace kv::test {
namespace {

using LessonFailure = TMainWindowFixture;

// A lesson the menu asks for that is missing, cut short or made for another
// name: the pupil reads the data-file message with the lesson's name and
// why, the menu plays on behind it, and nothing closes.
TEST_F(LessonFailure, ALessonThatDoesNotOpenIsToldAndTheMenuPlaysOn)
{
    struct TCase {
        const char* name;
        std::function<void()> spoil;
        const char* why;
    };
    const TCase cases[] = {
        {"missing", [&] { ASSERT_TRUE(QFile::remove(File(course::Lesson1Scene))); }, ""},
        {"cut short",
         [&] {
             QFile f(File(course::Lesson1Scene));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() / 2));
         },
         ": byte "},
        {"made for another name",
         [&] {
             ASSERT_TRUE(QFile::remove(File(course::Lesson1Scene)));
             ASSERT_TRUE(QFile::copy(File(course::Lesson2Scene), File(course::Lesson1Scene)));
         },
         "does not match"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.spoil();
        ASSERT_TRUE(StartUp());
        window->show();
        TDGPlayer& player = window->Viewer()->Player();
        player.MainScene().SceneTask(stLoadScene, 0, 0, File(course::Lesson1Scene));
        for (int i = 0; i < 3; ++i)
            Tick();
        EXPECT_EQ(window->MessageText(), TMainFrm::SceneMessage);
        const QString detail = Part<QLabel>("lbSubMessage")->text();
        EXPECT_TRUE(detail.startsWith(QLatin1String(course::Lesson1Scene))) << detail.toStdString();
        EXPECT_TRUE(detail.contains(QLatin1String(c.why))) << detail.toStdString();
        EXPECT_TRUE(player.MainScene().SceneFilename.endsWith(QLatin1String(course::MenuScene)));
        EXPECT_TRUE(player.Active());
        window->MessageBox()->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        EXPECT_TRUE(window->MessageText().isEmpty());
        EXPECT_TRUE(window->isVisible()) << "the window closed";
    }
}

// A start scene made for another name would load and never start: it is
// told, as a start scene that does not read is.
TEST_F(LessonFailure, AStartSceneMadeForAnotherNameIsTold)
{
    ASSERT_TRUE(QFile::remove(File(course::MenuScene)));
    ASSERT_TRUE(QFile::copy(File(course::Lesson2Scene), File(course::MenuScene)));
    EXPECT_FALSE(StartUp());
    EXPECT_EQ(window->MessageText(), TMainFrm::SceneMessage);
    EXPECT_TRUE(Part<QLabel>("lbSubMessage")->text().contains(QStringLiteral("does not match")));
    EXPECT_FALSE(window->AppStarted());
}

// A lesson whose table's memo is cut short plays on with what it can show;
// the pupil reads the data-file message with the memo file's name and why.
TEST_F(LessonFailure, ALessonWhoseMemoIsCutShortIsToldAndPlaysOn)
{
    const std::pair<const char*, const char*> lessons[] = {{course::Lesson4Scene, "Lesson4.odm"},
                                                           {course::Lesson5Scene, "Lesson5.odm"}};
    for (const auto& [lesson, memo] : lessons) {
        SCOPED_TRACE(memo);
        SetUp();
        QFile f(File(memo));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(f.size() / 3));
        f.close();
        ASSERT_TRUE(StartUp());
        window->resize(1024, 768);
        window->show();
        TDGPlayer& player = window->Viewer()->Player();
        player.MainScene().SceneTask(stLoadScene, 0, 0, File(lesson));
        for (int i = 0; i < 10; ++i)
            Tick();
        EXPECT_TRUE(player.MainScene().SceneFilename.endsWith(QLatin1String(lesson)));
        EXPECT_TRUE(player.Active());
        EXPECT_EQ(window->MessageText(), TMainFrm::SceneMessage);
        const QString detail = Part<QLabel>("lbSubMessage")->text();
        EXPECT_TRUE(detail.startsWith(QLatin1String(memo))) << detail.toStdString();
    }
}

}  // namespace
}  // namespace kv::test
