#include "start/main_window_fixture.h"

#include <QVariantAnimation>

namespace kv::test {
namespace {

using KeyboardHiding = TMainWindowFixture;

// The window's keyboard is there only while the pupil types into a field:
// once the pupil turns the exercise page, clicks away from the field or goes
// back to the menu, it goes, and no longer covers the lesson's own buttons.
TEST_F(KeyboardHiding, TheKeyboardGoesWhenNoFieldHasTheFocus)
{
    struct TCase {
        const char* name;
        QPointF click;
        bool menu;
    };
    const TCase cases[] = {
        {"the next exercise page", QRectF(course::NextButtonRect).center(), false},
        {"a click beside the field", QRectF(course::ExerciseTaskRect).center(), false},
        {"back to the menu", QRectF(course::BackButtonRect).center(), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_TRUE(PlayExerciseLesson());
        ClickScene(QRectF(course::AnswerFieldRect).center());
        auto* panel = Part<QWidget>("ltKeyboard");
        auto* slide = Part<QVariantAnimation>("aniKeyboard");
        ASSERT_TRUE(panel->isVisible()) << "the field did not ask for the keyboard";
        slide->setCurrentTime(slide->duration());
        ClickScene(c.click);
        for (int i = 0; i < 3; ++i)
            Tick();
        slide->setCurrentTime(slide->duration());
        EXPECT_FALSE(panel->isVisible());
        EXPECT_EQ(window->Viewer()->Player().MainScene().SceneFilename.endsWith(QLatin1String(course::MenuScene)),
                  c.menu);
        if (c.menu)
            continue;
        // The field kept its focus: a press on it brings the keyboard back.
        ClickScene(QRectF(course::AnswerFieldRect).center());
        EXPECT_TRUE(panel->isVisible());
    }
}

}  // namespace
}  // namespace kv::test
