/*
 * Plays a pupil at a list of statements with tick boxes and checks how statuses, reading, scores
 * and layout respond. The tests load statements with SetDataText, press through PressBox and
 * PressText, and then read an item's Status or the score from Done. Order matters in them: a hint
 * goes to the statement pressed last, and once Answer or Done has run, presses and hints no longer
 * alter the pupil's boxes. Tests that count or scroll attach a recording host before they load the
 * data.
 */
#include "exercises/models/checker/exercise_checker_model.h"

#include "model_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A press on the box of that statement.
void PressBox(TExerciseCheckerModel& model, int index)
{
    // Item rectangles are kept in content coordinates while MouseDown takes a point in the view,
    // so the origin is subtracted. Without that, presses would miss as soon as the content is
    // scrolled.
    const QPointF at = model.GetItem(index)->ButtonRng.center() - model.Origin();
    model.MouseDown(float(at.x()), float(at.y()));
}

// Pressing the text makes that statement the one the next Hint works on.
void PressText(TExerciseCheckerModel& model, int index)
{
    const QPointF at = model.GetItem(index)->Region.center() - model.Origin();
    model.MouseDown(float(at.x()), float(at.y()));
}

const QString ThreeStatements = u"1\\Trời màu xanh.\r\n2\\Lửa lạnh.\r\n0\\Một cộng một là ba."_qs;

TEST(CheckerModel, ABoxStepsThroughItsStatuses)
{
    struct TCase {
        int statusNumber;
        std::vector<int> statuses;  // after each press
    };
    // With one status a box goes between 2 and empty. With two it starts empty, then alternates 1
    // and 2 and never returns to empty. With three it runs 1, 2, empty and round again. A number
    // of 0 acts like 2, and 7 acts like 3.
    const TCase cases[] = {
        {1, {2, 0, 2, 0}}, {2, {1, 2, 1, 2}}, {0, {1, 2, 1, 2}}, {3, {1, 2, 0, 1}}, {7, {1, 2, 0, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.statusNumber);
        TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
        test::TRecordingHost host(model);
        model.SetStatusNumber(c.statusNumber);
        model.SetDataText(ThreeStatements);
        // Drops the calls recorded during the load, so the count below covers the four presses
        // alone.
        host.Take();
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            PressBox(model, 1);
            EXPECT_EQ(model.GetItem(1)->Status, c.statuses[i]) << "press " << i + 1;
        }
        EXPECT_EQ(host.Take().count(u"changed"_qs), 4);
    }
}

TEST(CheckerModel, ReadsOneStatementALine)
{
    test::TExerciseLog log;
    TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
    // Only the first backslash separates the number from the sentence, so the last line keeps its
    // second one. A line without a number gets answer 0 silently, while "x" and 300 also give 0
    // but are logged.
    model.SetDataText(u"1\\Đúng\r\n\r\nno box number\nx\\a text\r300\\big\r2\\a \\ inside"_qs);
    struct TCase {
        QString sentence;
        int answer;
    };
    const TCase cases[] = {
        {u"Đúng"_qs, 1}, {u"no box number"_qs, 0}, {u"a text"_qs, 0}, {u"big"_qs, 0}, {u"a \\ inside"_qs, 2}};
    ASSERT_EQ(model.Count(), int(std::size(cases))) << "the empty line is skipped";
    for (int i = 0; i < model.Count(); ++i) {
        EXPECT_EQ(model.GetItem(i)->Sentence, cases[i].sentence);
        EXPECT_EQ(model.GetItem(i)->Answer, cases[i].answer) << cases[i].sentence.toStdString();
    }
    EXPECT_EQ(log.Lines.size(), 2) << "for x and for 300";
}

TEST(CheckerModel, CanBeMarkedOnceABoxIsPressed)
{
    TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
    model.SetDataText(ThreeStatements);
    EXPECT_FALSE(model.CanDone());
    PressBox(model, 0);
    EXPECT_TRUE(model.CanDone());
    model.SetStatusNumber(3);
    // ReDo empties the box pressed above, so the next check rests on the three statuses and not on
    // that press.
    model.ReDo();
    EXPECT_TRUE(model.CanDone()) << "with three statuses an empty box is an answer";
    model.Done();
    EXPECT_FALSE(model.CanDone());
}

TEST(CheckerModel, ScoresWithHintsStayWithinZeroAndOne)
{
    struct TCase {
        const char* why;
        std::vector<int> presses;  // on each statement's box
        std::vector<int> hinted;   // statements hinted, before the presses
        float score;
    };
    // Expected 1, 2, 0; with two statuses a press gives 1, two give 2.
    const TCase cases[] = {
        {"all right", {1, 2, 0}, {}, 1},
        {"the last box pressed", {1, 2, 1}, {}, 2 / 3.0f},
        {"one right by a hint", {0, 2, 0}, {0}, 2 / 3.0f},
        {"two hints, then changed", {1, 1, 1}, {0, 1}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
        model.SetDataText(ThreeStatements);
        // A hinted statement stays in the total but earns nothing: in the third case the other two
        // are right, giving 2 of 3. In the last case two hints and a wrong third box stop at 0 and
        // do not go negative.
        for (int h : c.hinted) {
            PressText(model, h);
            model.Hint();
        }
        for (int i = 0; i < 3; ++i)
            for (int p = 0; p < c.presses[size_t(i)]; ++p)
                PressBox(model, i);
        EXPECT_FLOAT_EQ(model.Done(), c.score);
    }
}

TEST(CheckerModel, DoneAfterTheSolutionScoresThePupilsBoxes)
{
    TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
    model.SetDataText(ThreeStatements);
    PressBox(model, 0);  // 1: right
    model.Answer();
    EXPECT_EQ(model.GetItem(1)->Status, 0) << "the pupil's box stays behind the solution";
    PressBox(model, 1);
    EXPECT_EQ(model.GetItem(1)->Status, 0) << "the solution takes no presses";
    // Box 0 was pressed right and box 2 is rightly empty, but box 1 is empty where 2 is expected:
    // 2 of 3. Showing the solution neither fills in boxes nor costs points.
    EXPECT_FLOAT_EQ(model.Done(), 2 / 3.0f);
    PressText(model, 1);
    model.Hint();
    EXPECT_EQ(model.HintCount(), 0) << "a hint after marking changes nothing";
    EXPECT_EQ(model.GetItem(1)->Status, 0);
}

TEST(CheckerModel, EmptyDataIsNoExercise)
{
    TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
    model.SetDataText(u""_qs);
    EXPECT_EQ(model.ExerciseHeight(), 0);
    // With no statements Done returns 0 instead of dividing by zero, and the exercise is not
    // marked as done.
    EXPECT_EQ(model.Done(), 0);
    EXPECT_EQ(model.Status(), TExerciseState::esDoing);
}

TEST(CheckerModel, BoxesStandRightOfTheStatements)
{
    TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
    model.SetDataText(ThreeStatements);
    EXPECT_EQ(model.BoxSize(), 30) << "the default 20-unit boxes fit the default size";
    const TExerCheckerItem& first = *model.GetItem(0);
    // The statements end at 400 - 30 - 24 = 346. The box then starts at 346 + 8 + 5 = 359, where 5
    // is half of what a 30-unit box has over its 20-unit picture.
    const float right = 400 - 30 - 24;
    EXPECT_EQ(first.Region.right(), right);
    EXPECT_EQ(first.ButtonRng.left(), right + 8 + (30 - 20) / 2);
    EXPECT_EQ(first.ButtonRng.width(), 30);
    EXPECT_GE(first.Region.height(), 30) << "a row is at least a box high";
    EXPECT_EQ(model.GetItem(1)->Region.top(), first.Region.bottom() + model.ItemDistance());
    const auto big = test::MakeStrip(4, 32);
    model.SetCheckBitmap(big.get());
    EXPECT_EQ(model.BoxSize(), 36) << "grown to hold the host's boxes";
    model.SetCheckBitmap(nullptr);
    EXPECT_EQ(model.BoxSize(), 36) << "and never shrunk";
}

TEST(CheckerModel, EveryLayoutScrollsBackToTheTop)
{
    // Three rows of at least 30 units cannot fit in a view 60 high, which gives the scrolling
    // below room to happen.
    TExerciseCheckerModel model(QRectF(0, 0, 400, 60));
    test::TRecordingHost host(model);
    model.SetDataText(ThreeStatements);
    ASSERT_GT(model.ExerciseHeight(), 60);
    model.SetOrigin(QPointF(0, 20));
    EXPECT_EQ(model.Origin().y(), 20);
    PressBox(model, 1);
    EXPECT_EQ(model.GetItem(1)->Status, 1) << "a press finds its box with the content scrolled";
    model.SetFont(TCanvasFont{u"Arial"_qs, 14, {}});
    EXPECT_EQ(model.Origin().y(), 0);
}

}  // namespace
}  // namespace kv
