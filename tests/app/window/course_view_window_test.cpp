#include "course_spots.h"
#include "window/course_lessons.h"
#include "window/program_on_display.h"
#include "window/window_play.h"

#include "app/window/main_layout.h"
#include "sample_course/course_layout.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

constexpr int CaptionHeight = 32;

// The course played in the real window, looked at where the window cuts the
// scene off.
struct CourseView : WindowPlay {
    // The part of the viewer the window shows.
    QRect ShownViewer() const
    {
        return program.OnScreen(QRect(0, 0, course::SceneWidth, course::SceneHeight)) & program.Window();
    }

    // A band along each side of what the window shows holds only the
    // background, whose colours change smoothly: a text, picture or plate
    // the window cuts through shows as a sharp step from one pixel to the
    // next. Empty when there is none; otherwise where the first one is.
    static QString CutAtTheSides(const QImage& screen, const QRect& shown)
    {
        constexpr int Band = 4;
        for (const int first : {shown.left(), shown.right() - Band + 1}) {
            for (int y = shown.top() + 1; y <= shown.bottom(); ++y) {
                for (int x = first; x < first + Band; ++x) {
                    const QRgb here = screen.pixel(x, y);
                    if (!NearColour(here, screen.pixel(x, y - 1)) || !NearColour(here, screen.pixel(first, y)))
                        return QStringLiteral("(%1, %2) shows %3").arg(x).arg(y).arg(here, 8, 16);
                }
            }
        }
        return {};
    }

    // Waits until the sides of the window show the background only.
    void ExpectWholeContent(const char* shot)
    {
        QString cut;
        const bool whole = TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
            cut = CutAtTheSides(screen, ShownViewer());
            return cut.isEmpty();
        });
        Shot(shot);
        EXPECT_TRUE(whole) << "the window cuts through the scene's content at its side: " << cut.toStdString();
    }

    // The box of the pie's coloured quarters: three quarters that reach
    // the pie's left, right, top and bottom.
    QRect PieOnScreen() const
    {
        const QImage screen = TProgramOnDisplay::Screenshot();
        const QRect picture = program.OnScreen(course::LessonPictureRect);
        QRect box;
        for (int y = picture.top(); y <= picture.bottom(); ++y) {
            for (int x = picture.left(); x <= picture.right(); ++x) {
                if (NearColour(screen.pixel(x, y), course::PieFill))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
};

// Every scene of the course, at the size of the display: what a pupil must
// see stands inside the window, and the pie of the first lesson is round.
TEST_F(CourseView, EveryScenesContentIsInsideTheWindowAndThePieIsRound)
{
    ASSERT_NO_FATAL_FAILURE(StartOnMenu());
    const QString size = QStringLiteral("%1x%2").arg(program.Window().width()).arg(program.Window().height());
    const auto shot = [&](const char* name) {
        return QStringLiteral("window_%1_%2.png").arg(size, QLatin1String(name));
    };
    ExpectWholeContent(qPrintable(shot("menu")));
    for (const TCourseLesson& lesson : CourseLessons()) {
        SCOPED_TRACE(lesson.name);
        ASSERT_TRUE(program.Click(lesson.button.center()));
        ASSERT_TRUE(program.WaitForColours(lesson.spots)) << "the lesson did not open";
        ExpectWholeContent(qPrintable(shot(lesson.name)));
        if (lesson.button == course::Lesson1ButtonRect) {
            const QRect pie = PieOnScreen();
            ASSERT_FALSE(pie.isEmpty());
            EXPECT_NEAR(double(pie.width()) / pie.height(), 1.0, 0.02)
                << "the pie is " << pie.width() << " × " << pie.height() << " on the screen";
        }
        ASSERT_TRUE(program.Click(course::BackButtonRect.center()));
        ASSERT_TRUE(program.WaitForColours(MenuSpots())) << "the lesson did not lead back";
    }
}

// The review's three pages, opened with the window's tool buttons where
// the window has a tool bar to use (1024 × 768), else with the lesson's own
// buttons (1280 × 800), and the way back to the menu.
TEST_F(CourseView, TheReviewOpensItsPagesByTheWindowsToolButtonsWhereTheWindowHasThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(course::Lesson6ButtonRect, Lesson6Spots()));
    const TMainLayout layout = ComputeMainLayout(QSizeF(program.Window().size()), CaptionHeight, false);
    // The tool bar's three buttons, 102 × 44 each, in a row centred in the
    // bar under the caption: several ways, explanation, remember.
    const QPoint tools((program.Window().width() - 318) / 2, CaptionHeight + (int(layout.ToolBarHeight) - 44) / 2);
    const int toolX[] = {108, 0, 216};
    for (const int page : {2, 3, 1}) {
        SCOPED_TRACE(page);
        const size_t k = size_t(page - 1);
        if (layout.UseToolButtons)
            ASSERT_TRUE(program.ClickWindow(tools + QPoint(toolX[k] + 51, 22)));
        else
            ASSERT_TRUE(program.Click(course::OwnToolRects[k].center()));
        EXPECT_TRUE(program.WaitForColours({{PlateMargin(course::ToolPageRect), course::ToolPageFills[k]}}))
            << "the page did not open";
        Shot(qPrintable(QStringLiteral("window_lesson6_page%1_%2.png").arg(page).arg(program.Window().width())));
    }
    ASSERT_TRUE(program.Click(course::BackButtonRect.center()));
    EXPECT_TRUE(program.WaitForColours(MenuSpots())) << "the review did not lead back";
}

}  // namespace
}  // namespace kv::test
