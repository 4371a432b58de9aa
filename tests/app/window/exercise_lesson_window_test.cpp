#include "course_spots.h"
#include "window/program_on_display.h"
#include "window/window_play.h"

#include "app/window/main_layout.h"
#include "sample_course/course_keyboard_keys.h"
#include "sample_course/course_layout.h"
#include "sample_course/exercise_records.h"
#include "test_support.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// The colours of the letter keyboard's picture: its ground and its keys.
constexpr QRgb KeyboardGround = 0xFFD8DCE3;
constexpr QRgb KeyFace = 0xFFFFFFFF;
// The answer field's text.
constexpr QRgb TypedText = 0xFF000000;

// The results bar as the screen shows it in the bars above the viewer:
// where its progress bar stands and how many pixels of it are filled.
struct TResultsSeen {
    QRect Bar;
    int Filled = 0;
};

// The exercise lesson played by a pupil's presses in the real window.
struct ExerciseLessonWindow : WindowPlay {
    // The progress bar is the rows that hold a long run of its colours; the
    // caption's letters over it and the edges of the letters beside it,
    // smoothed, have some of those colours too, but only in short runs.
    // Where the window has a tool bar the results bar stands at its right
    // end, the progress bar 85 × 32 at (97, 11) of it; its trough there is
    // hardly told from the bar's dark fill, so the place is taken as it is.
    TResultsSeen ResultsOnScreen(const QImage& screen) const
    {
        constexpr int LongRun = 60, CaptionHeight = 32;
        const QRect window = program.Window();
        const int viewerTop = program.OnScreen(QPoint(0, 0)).y();
        TResultsSeen seen;
        const bool inToolBar = ComputeMainLayout(QSizeF(window.size()), CaptionHeight, false).ToolBarHeight > 0;
        if (inToolBar)
            seen.Bar = QRect(window.right() + 1 - 189 + 97, window.top() + CaptionHeight + 11, 85, 32);
        for (int y = window.top(); y < viewerTop && !inToolBar; ++y) {
            int run = 0;
            for (int x = window.left(); x <= window.right() + 1; ++x) {
                const QRgb c = x <= window.right() ? screen.pixel(x, y) : 0;
                if (NearColour(c, ResultsTroughColour) || NearColour(c, ResultsDoneColour)) {
                    ++run;
                    continue;
                }
                if (run >= LongRun)
                    seen.Bar |= QRect(x - run, y, run, 1);
                run = 0;
            }
        }
        // A row above the centred caption's letters.
        const int row = seen.Bar.top() + 3;
        for (int x = seen.Bar.left(); x <= seen.Bar.right() && !seen.Bar.isEmpty(); ++x)
            seen.Filled += NearColour(screen.pixel(x, row), ResultsDoneColour);
        return seen;
    }

    // Waits until the results bar shows `done` of the lesson's questions
    // filled, as the window fills it; the screen is kept under `shot`.
    void ExpectResults(int done, const char* shot)
    {
        // The whole table holds one exercise of every kind.
        const int questions = course::rkPicMatcher + course::ExerciseLessonOwnQuestions;
        const double percent = int(ResultsFromValue(questions * 1000 + done).Percent);
        TResultsSeen last;
        const bool seen = TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
            last = ResultsOnScreen(screen);
            const int filled = int(last.Bar.width() * percent / 100);
            if (last.Bar.width() < 80 || std::abs(last.Filled - filled) > 2)
                return false;
            screen.save(OutputPath(QLatin1String(shot)));
            return true;
        });
        EXPECT_TRUE(seen) << "the results bar does not show " << done << " done: its bar seen at (" << last.Bar.x()
                          << ", " << last.Bar.y() << ") " << last.Bar.width() << " wide, " << last.Filled << " filled";
    }

    // Where the window shows the lower-case letter keyboard once it has slid
    // in: its picture, at its own size, centred along the window's bottom.
    QRect KeyboardOnWindow() const
    {
        const QSize window = program.Window().size();
        return {(window.width() - course::LetterKeyboardWidth) / 2, window.height() - course::LetterKeyboardHeight,
                course::LetterKeyboardWidth, course::LetterKeyboardHeight};
    }

    QRect Key(const QString& name) const
    {
        for (const course::TKey& key : course::LetterKeys(false)) {
            if (key.Name == name)
                return key.Rect.translated(KeyboardOnWindow().topLeft());
        }
        ADD_FAILURE() << "no key " << name.toStdString();
        return {};
    }

    QImage KeyboardPart(const QImage& screen) const
    {
        return screen.copy(KeyboardOnWindow().translated(program.Window().topLeft()));
    }

    // Waits until the keyboard has come to rest where it slides in: a key's
    // face and the ground beside the second row where they stand at rest,
    // and the same picture twice running.
    bool WaitForKeyboard() const
    {
        const QPoint origin = program.Window().topLeft();
        const QPoint face = origin + Key(u"q"_qs).topLeft() + QPoint(8, 8);
        const QPoint ground = origin + Key(u"a"_qs).topLeft() - QPoint(12, -12);
        QImage before;
        return TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
            const QImage now = KeyboardPart(screen);
            const bool still = now == before;
            before = now;
            return still && NearColour(screen.pixel(face), KeyFace) && NearColour(screen.pixel(ground), KeyboardGround);
        });
    }

    // Presses the keys that type `text`, then Enter.
    void TypeOnKeyboard(const QString& text)
    {
        for (const QChar c : text)
            ASSERT_TRUE(program.ClickWindow(Key(QString(c)).center())) << QString(c).toStdString();
    }
};

// A wrong fraction picked in the list, then the answer typed on the
// window's letter keyboard: each shows its mark, the keyboard slides in for
// the field and away after Enter, and the results bar counts the right one.
// The letter keyboard has no tone marks (its keys are plain letters, and the
// field takes each key as the character it names), and the answer the field
// asks for needs none.
TEST_F(ExerciseLessonWindow, AWrongPickAndARightAnswerTypedOnTheKeyboardAreMarkedAndCounted)
{
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(course::Lesson5ButtonRect, Lesson5Spots()));
    ExpectResults(0, "window_lesson5.png");
    const QImage opened = TProgramOnDisplay::Screenshot();

    ASSERT_TRUE(program.Click(course::ListItemRect(course::ListWrongItem).center()));
    EXPECT_TRUE(program.WaitForColours({{MarkPlate(course::ListMarkRect), course::MarkWrongFill}}))
        << "the wrong pick is not marked wrong";
    ExpectResults(0, "window_lesson5_list_wrong.png");

    ASSERT_TRUE(program.Click(course::AnswerFieldRect.center()));
    ASSERT_TRUE(WaitForKeyboard()) << "the letter keyboard did not slide in";
    Shot("window_lesson5_keyboard.png");
    ASSERT_NO_FATAL_FAILURE(TypeOnKeyboard(QLatin1String(course::RightTypedAnswer)));
    const QRect field = program.OnScreen(course::AnswerFieldRect);
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        // The three letters: some 25 of the pixels counted (the caret is red).
        if (CountColour(screen, field, TypedText) < 15)
            return false;
        screen.save(OutputPath(QStringLiteral("window_lesson5_typed.png")));
        return true;
    })) << "the typed answer does not show in the field";

    ASSERT_TRUE(program.ClickWindow(Key(u"#13"_qs).center()));
    EXPECT_TRUE(program.WaitForColours({{MarkPlate(course::AnswerMarkRect), course::MarkRightFill}}))
        << "the typed answer is not marked right";
    ExpectResults(1, "window_lesson5_answer_right.png");
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen(
        [&](const QImage& screen) { return KeyboardPart(screen) == KeyboardPart(opened); }))
        << "the keyboard did not slide away after Enter";
    Shot("window_lesson5_keyboard_away.png");
}

// The shapes' exercise answered as its instruction says, by taps in the
// window: one on the box under each shape coloured one half (a tick), two
// under each of the others (a cross). It counts as right.
TEST_F(ExerciseLessonWindow, TheShapesTickedAndCrossedAsTheInstructionSaysCountRight)
{
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(course::Lesson5ButtonRect, Lesson5Spots()));
    // A pause after each tap, so that two taps are never taken as one double tap.
    const auto tap = [&](QPoint at) {
        ASSERT_TRUE(program.Click(at));
        QTest::qWait(400);
    };
    for (int k = 1; k < course::rkComplex; ++k)
        ASSERT_NO_FATAL_FAILURE(tap(course::NextButtonRect.center()));
    for (int shape = 0; shape < 4; ++shape) {
        for (int times = shape % 2 == 0 ? 1 : 2; times > 0; --times)
            ASSERT_NO_FATAL_FAILURE(tap(course::ShapeBoxRect(shape).topLeft() + QPoint(12, 12)));
    }
    Shot("window_lesson5_shapes_marked.png");
    ASSERT_TRUE(program.Click(course::CheckButtonRect.center()));
    EXPECT_TRUE(program.WaitForColours({{MarkPlate(course::HolderMarkRect), course::MarkRightFill}}))
        << "the shapes ticked and crossed are not marked right";
    ExpectResults(1, "window_lesson5_shapes_right.png");
}

}  // namespace
}  // namespace kv::test
