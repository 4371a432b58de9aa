#include "course_spots.h"
#include "shuffled_lines.h"
#include "window/program_on_display.h"
#include "window/window_play.h"

#include "app/window/main_layout.h"
#include "sample_course/course_keyboard_keys.h"
#include "sample_course/course_keyboards.h"
#include "sample_course/course_layout.h"
#include "sample_course/exercise_records.h"
#include "test_support.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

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
                          << ", " << last.Bar.y() << ") " << last.Bar.width() << " wide, " << last.Filled
                          << " filled";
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
            return still && NearColour(screen.pixel(face), KeyFace) &&
                NearColour(screen.pixel(ground), KeyboardGround);
        });
    }

    // Presses the keys that type `text`.
    void TypeOnKeyboard(const QString& text)
    {
        for (const QChar c : text)
            ASSERT_TRUE(program.ClickWindow(Key(QString(c)).center())) << QString(c).toStdString();
    }

    // A tap and a pause after it, so that two taps are never taken as one
    // double tap.
    void Tap(QPoint at)
    {
        ASSERT_TRUE(program.Click(at));
        QTest::qWait(400);
    }

    // Types a word into the field at `at` on the letter keyboard, then Enter.
    void TypeInto(QPoint at, const QString& word)
    {
        ASSERT_NO_FATAL_FAILURE(Tap(at));
        ASSERT_TRUE(WaitForKeyboard()) << "the letter keyboard did not slide in";
        ASSERT_NO_FATAL_FAILURE(TypeOnKeyboard(word));
        ASSERT_TRUE(program.ClickWindow(Key(u"#13"_qs).center()));
        QTest::qWait(400);
    }

    // A tap on the page away from everything: the keyboard goes away.
    void PutTheKeyboardAway()
    {
        ASSERT_NO_FATAL_FAILURE(Tap(QPoint(course::SceneWidth - 160, course::SceneHeight - 60)));
    }

    // The number keyboard where the window shows it once it has slid in:
    // its picture half as large again, centred along the window's bottom.
    QRect NumberKey(const QString& name) const
    {
        constexpr double Scale = 1.5;
        const QSize window = program.Window().size();
        const QPoint origin(int((window.width() - course::NumberKeyboardWidth * Scale) / 2),
                            window.height() - int(course::NumberKeyboardHeight * Scale));
        for (const course::TKey& key : course::NumberKeys()) {
            if (key.Name == name)
                return {origin + (QPointF(key.Rect.topLeft()) * Scale).toPoint(),
                        (QSizeF(key.Rect.size()) * Scale).toSize()};
        }
        ADD_FAILURE() << "no number key " << name.toStdString();
        return {};
    }

    // Presses a number key once the number keyboard has come to rest.
    void PressNumber(const QString& name)
    {
        const QRect key = NumberKey(name);
        const QPoint face = program.Window().topLeft() + key.topLeft() + QPoint(8, 8);
        ASSERT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
            return NearColour(screen.pixel(face), KeyFace);
        })) << "the number keyboard did not slide in";
        ASSERT_TRUE(program.ClickWindow(key.center()));
        QTest::qWait(400);
    }

    // Ticks each shape coloured one half with a tap and crosses each other
    // one with two.
    void MarkTheShapes()
    {
        for (int shape = 0; shape < 4; ++shape) {
            for (int times = shape % 2 == 0 ? 1 : 2; times > 0; --times)
                ASSERT_NO_FATAL_FAILURE(Tap(course::ShapeBoxRect(shape).center()));
        }
    }

    // Goes on to the holder's next exercise.
    void Next() { ASSERT_NO_FATAL_FAILURE(Tap(course::NextButtonRect.center())); }

    // Checks the current exercise, which makes `done` right answers.
    void Check(int done, const char* shot)
    {
        ASSERT_NO_FATAL_FAILURE(Tap(course::CheckButtonRect.center()));
        ExpectResults(done, shot);
    }

    // Waits until the screen shows something `read` makes out, kept in `seen`;
    // when `expected` is not empty, until it shows that.
    bool ReadScreen(const std::function<std::vector<int>(const QImage&, const TScenePlace&)>& read,
                    const std::vector<int>& expected, std::vector<int>& seen) const
    {
        const TScenePlace onScreen = [this](const QRect& r) { return program.OnScreen(r); };
        return TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
            seen = read(screen, onScreen);
            return !seen.empty() && (expected.empty() || seen == expected);
        });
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
    EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage& screen) {
        return KeyboardPart(screen) == KeyboardPart(opened);
    })) << "the keyboard did not slide away after Enter";
    Shot("window_lesson5_keyboard_away.png");
}

// The shapes' exercise answered as its instruction says, by taps in the
// window: one on the box under each shape coloured one half (a tick), two
// under each of the others (a cross). It counts as right.
TEST_F(ExerciseLessonWindow, TheShapesTickedAndCrossedAsTheInstructionSaysCountRight)
{
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(course::Lesson5ButtonRect, Lesson5Spots()));
    for (int k = 1; k < course::rkComplex; ++k)
        ASSERT_NO_FATAL_FAILURE(Next());
    ASSERT_NO_FATAL_FAILURE(MarkTheShapes());
    Shot("window_lesson5_shapes_marked.png");
    ASSERT_TRUE(program.Click(course::CheckButtonRect.center()));
    EXPECT_TRUE(program.WaitForColours({{MarkPlate(course::HolderMarkRect), course::MarkRightFill}}))
        << "the shapes ticked and crossed are not marked right";
    ExpectResults(1, "window_lesson5_shapes_right.png");
}

// Every exercise of the lesson answered as its instruction says, by taps,
// drags and keys in the real window: the results bar reads every question
// done. The put-in-order lines and the readings to connect are shuffled
// each time the lesson opens; the test finds each on the screen by its bar
// or its colour.
TEST_F(ExerciseLessonWindow, EveryExerciseAnsweredAsItsInstructionSaysFillsTheResultsBar)
{
    ASSERT_NO_FATAL_FAILURE(OpenFromMenu(course::Lesson5ButtonRect, Lesson5Spots()));
    ExpectResults(0, "window_lesson5_all_start.png");
    // The list and the answer field beside the holder.
    ASSERT_NO_FATAL_FAILURE(Tap(course::ListItemRect(course::ListRightItem).center()));
    ExpectResults(1, "window_lesson5_all_list.png");
    ASSERT_NO_FATAL_FAILURE(TypeInto(course::AnswerFieldRect.center(), QLatin1String(course::RightTypedAnswer)));
    ExpectResults(2, "window_lesson5_all_answer.png");

    // "Tap a blank, type the missing word, then Enter".
    const char* words[] = {"hai", "ba"};
    for (size_t k = 0; k < std::size(words); ++k)
        ASSERT_NO_FATAL_FAILURE(TypeInto(course::FillingBlankPoints[k], QLatin1String(words[k])));
    ASSERT_NO_FATAL_FAILURE(PutTheKeyboardAway());
    ASSERT_NO_FATAL_FAILURE(Check(3, "window_lesson5_all_filling.png"));

    // "Choose the right answer".
    ASSERT_NO_FATAL_FAILURE(Next());
    for (const QPoint right : course::ChoiceRightPoints)
        ASSERT_NO_FATAL_FAILURE(Tap(right));
    ASSERT_NO_FATAL_FAILURE(Check(4, "window_lesson5_all_choice.png"));

    // "Tick the true statements, cross the false ones": a tap crosses, a
    // second ticks; the first and third are true.
    ASSERT_NO_FATAL_FAILURE(Next());
    for (int statement = 0; statement < 4; ++statement) {
        for (int times = statement % 2 == 0 ? 2 : 1; times > 0; --times)
            ASSERT_NO_FATAL_FAILURE(Tap(course::CheckerBoxPoint(statement)));
    }
    ASSERT_NO_FATAL_FAILURE(Check(5, "window_lesson5_all_checker.png"));

    // "Put them from the smallest: tap a fraction twice, then its new place".
    ASSERT_NO_FATAL_FAILURE(Next());
    std::vector<int> lines;
    ASSERT_TRUE(ReadScreen(QuartersOnLines, {}, lines)) << "the lines' bars cannot be told apart";
    Shot("window_lesson5_all_arranger_shuffled.png");
    for (int place = 0; place < 4; ++place) {
        const int at = int(std::find(lines.begin(), lines.end(), place + 1) - lines.begin());
        if (at == place)
            continue;
        for (const int line : {at, at, place})
            ASSERT_NO_FATAL_FAILURE(Tap(course::ArrangerLineRect(line).center()));
        std::vector<int> moved = lines;
        moved.erase(moved.begin() + at);
        moved.insert(moved.begin() + place, place + 1);
        ASSERT_TRUE(ReadScreen(QuartersOnLines, moved, lines))
            << "the line of " << place + 1 << "/4 did not move from line " << at << " to line " << place;
    }
    ASSERT_NO_FATAL_FAILURE(Check(6, "window_lesson5_all_arranger.png"));

    // "Connect each fraction to its reading": a line dragged from knob to knob.
    ASSERT_NO_FATAL_FAILURE(Next());
    std::vector<int> readings;
    ASSERT_TRUE(ReadScreen(ReadingRows, {}, readings)) << "the readings' colours cannot be told apart";
    for (size_t row = 0; row < readings.size(); ++row) {
        ASSERT_TRUE(program.Drag(course::ConnectorLeftKnob(int(row)), course::ConnectorRightKnob(readings[row])));
        QTest::qWait(400);
    }
    ASSERT_NO_FATAL_FAILURE(Check(7, "window_lesson5_all_connector.png"));

    // "Below 1 or above 1": a tap in the column of each row's answer.
    ASSERT_NO_FATAL_FAILURE(Next());
    const int columns[] = {0, 1, 0, 1};
    for (int row = 0; row < int(std::size(columns)); ++row)
        ASSERT_NO_FATAL_FAILURE(Tap(course::MultiCheckPoint(row, columns[row])));
    ASSERT_NO_FATAL_FAILURE(Check(8, "window_lesson5_all_multicheck.png"));

    // "Tap once to tick the shapes coloured one half, twice to cross the others".
    ASSERT_NO_FATAL_FAILURE(Next());
    ASSERT_NO_FATAL_FAILURE(MarkTheShapes());
    ASSERT_NO_FATAL_FAILURE(Check(9, "window_lesson5_all_shapes.png"));

    // "Tap the shape coloured one quarter": the tap is the answer.
    ASSERT_NO_FATAL_FAILURE(Next());
    ASSERT_NO_FATAL_FAILURE(Tap(course::HotRegionRightRect.center()));
    ExpectResults(10, "window_lesson5_all_hot_region.png");

    // "Tap each number for its question, answer in the field below", on
    // the window's number keyboard.
    ASSERT_NO_FATAL_FAILURE(Next());
    const char* replies[] = {"5", "2", "3"};
    for (size_t k = 0; k < std::size(replies); ++k) {
        ASSERT_NO_FATAL_FAILURE(Tap(course::QuestionButtonRects[k].center()));
        ASSERT_NO_FATAL_FAILURE(Tap(course::ReplyFieldRect.center()));
        ASSERT_NO_FATAL_FAILURE(PressNumber(QLatin1String(replies[k])));
    }
    ASSERT_NO_FATAL_FAILURE(PutTheKeyboardAway());
    ASSERT_NO_FATAL_FAILURE(Check(11, "window_lesson5_all_questions.png"));

    // "Drag each fraction under its shape".
    ASSERT_NO_FATAL_FAILURE(Next());
    for (int shape = 0; shape < 3; ++shape) {
        ASSERT_TRUE(program.Drag(course::PicMatchButtonAt(shape) + QPoint(22, 13),
                                 course::PicMatchTargetRect(shape).center()));
        QTest::qWait(400);
    }
    ASSERT_NO_FATAL_FAILURE(Check(12, "window_lesson5_all_right.png"));
}

}  // namespace
}  // namespace kv::test
