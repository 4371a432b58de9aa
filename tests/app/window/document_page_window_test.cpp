#include "course_spots.h"
#include "window/program_on_display.h"
#include "window/window_play.h"

#include "sample_course/course_layout.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv::test {

// The reading page opened from the menu in the real window and swiped up by
// a real drag: the pie at the document's start scrolls out of its place.
TEST_F(WindowPlay, TheReadingPageOpensFromTheMenuAndScrollsByASwipe)
{
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(course::Lesson4ButtonRect, Lesson4Spots()));
    Shot("window_lesson4.png");
    const QRect document = program.OnScreen(course::DocumentRect);
    const QImage top = TProgramOnDisplay::Screenshot().copy(document);

    const QPoint low(course::DocumentRect.center().x(), course::DocumentRect.bottom() - 40);
    ASSERT_TRUE(program.Drag(low, {low.x(), course::DocumentRect.top() + 40}));
    const QPoint pie = program.OnScreen(InDocumentPie());
    ASSERT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        return !NearColour(screen.pixel(pie), course::PieFill) && screen.copy(document) != top;
    })) << "the swipe did not scroll the document";
    Shot("window_lesson4_swiped.png");

    ASSERT_TRUE(program.Click(course::BackButtonRect.center()));
    ASSERT_TRUE(program.WaitForColours(MenuSpots())) << "the reading page did not lead back";
}

}  // namespace kv::test
