#include "course_spots.h"
#include "window/course_lessons.h"
#include "window/program_on_display.h"
#include "window/sink_recorder.h"
#include "window/window_play.h"

#include "sample_course/course_layout.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The white panel of the window's message overlay.
constexpr QRgb MessagePanel = 0xFFFFFFFF;
// The splash's fill and the red of its grade banner.
constexpr QRgb SplashFill = 0xFF00333E;
constexpr QRgb SplashBanner = 0xFFE0533D;

TEST_F(WindowPlay, TheMenuOpensEachLessonAndTheLessonsComeBack)
{
    QString why;
    ASSERT_TRUE(program.Start(QStringLiteral(KV_TEST_COURSE_DIR), why)) << why.toStdString();
    // The caption bar is black across the top, with its close button.
    EXPECT_TRUE(program.WaitForWindowColour({4, 4}, 0xFF000000));
    ASSERT_TRUE(program.WaitForColours(MenuSpots())) << "no menu; terminal: " << program.Terminal().toStdString();
    Shot("window_menu.png");

    for (const TCourseLesson& lesson : CourseLessons()) {
        SCOPED_TRACE(lesson.name);
        ASSERT_TRUE(program.Click(lesson.button.center()));
        ASSERT_TRUE(program.WaitForColours(lesson.spots)) << "the lesson did not open";
        Shot((std::string("window_menu_to_") + lesson.name + ".png").c_str());
        ASSERT_TRUE(program.Click(course::BackButtonRect.center()));
        ASSERT_TRUE(program.WaitForColours(MenuSpots())) << "the lesson did not lead back";
    }
}

// Where the splash's banner rests, in window coordinates: its pictures' box
// (390 × 283, drawn twice as large) is centred in the work area under the
// caption bar, and the banner rests 219 down the box, its ribbon from 8 to 56
// of its height.
QPoint SplashBannerPoint(QSize window)
{
    constexpr int Caption = 32;
    const int boxLeft = window.width() / 2 - 390, boxTop = Caption + (window.height() - Caption) / 2 - 283;
    return {boxLeft + 2 * 40, boxTop + 2 * (219 + 32)};
}

// The splash comes first and takes what is pressed on it: the start scene
// that follows opens no lesson for a click on the splash.
TEST_F(WindowPlay, TheSplashComesFirstAndTheStartSceneFollowsIt)
{
    QString why;
    ASSERT_TRUE(program.Start(QStringLiteral(KV_TEST_COURSE_DIR), why)) << why.toStdString();
    EXPECT_TRUE(program.WaitForMiddleRowColour(SplashFill));
    ASSERT_TRUE(program.WaitForWindowColour(SplashBannerPoint(program.Window().size()), SplashBanner))
        << "the splash's banner did not come to rest; terminal: " << program.Terminal().toStdString();
    Shot("window_splash.png");
    ASSERT_TRUE(program.Click(course::Lesson1ButtonRect.center()));
    ASSERT_TRUE(program.WaitForColours(MenuSpots()))
        << "no menu after the splash; terminal: " << program.Terminal().toStdString();
    Shot("window_first_scene.png");
}

TEST_F(WindowPlay, TheLessonsChimeReachesTheSoundOutput)
{
    if (SkippedWithoutSound())
        return;
    ASSERT_NO_FATAL_FAILURE(StartOnMenu());
    QString why;
    TSinkRecorder recorder;
    ASSERT_TRUE(recorder.Start(why)) << why.toStdString();
    ASSERT_TRUE(program.Click(course::Lesson1ButtonRect.center()));
    ASSERT_TRUE(program.WaitForColours(Lesson1Spots()));
    // The chime lasts 0.7 s from the lesson's start.
    EXPECT_TRUE(recorder.HearsSound(1.5, why))
        << why.toStdString() << "; terminal: " << program.Terminal().toStdString();
}

// What is wrong with the start scene of a copied course.
struct TBrokenStart {
    const char* name;
    void (*spoil)(const QString& file);
    // The message plate in the window's middle, or the install dialog.
    bool inThePanel;
};

// A start scene that is there but does not read is told in the window's
// message panel; one that is not there is a broken install, told as a
// missing pack is.
TEST_F(WindowPlay, AStartSceneThatDoesNotOpenIsReportedInTheWindowAndOnTheTerminal)
{
    const TBrokenStart cases[] = {
        {"cut short",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.resize(300);
         },
         true},
        {"missing", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }, false},
        {"no scene at all",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4000, 'k'));
         },
         true},
    };
    const QString sceneMessage = QStringLiteral(
        "Không mở được file dữ liệu. Có thể do cài đặt hoặc tải bị lỗi. Bạn vui lòng tải và cài đặt lại.");
    const QString installMessage =
        QStringLiteral("Quá trình tải và cài đặt đã có lỗi. Bạn vui lòng gỡ bỏ ứng dụng và tải lại.");
    for (const TBrokenStart& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString course = dir.filePath(QStringLiteral("Data"));
        CopyCourse(course);
        c.spoil(QDir(course).filePath(QLatin1String(course::MenuScene)));
        TProgramOnDisplay broken;
        QString why;
        ASSERT_TRUE(broken.Start(course, why)) << why.toStdString();
        if (c.inThePanel) {
            EXPECT_TRUE(broken.WaitForMiddleRowColour(MessagePanel));
        }
        EXPECT_TRUE(broken.WaitForTerminal(c.inThePanel ? sceneMessage : installMessage))
            << broken.Terminal().toStdString();
        Shot(
            (std::string("window_start_") + QString::fromLatin1(c.name).replace(u' ', u'_').toStdString() + ".png")
                .c_str());
    }
}

}  // namespace
}  // namespace kv::test
