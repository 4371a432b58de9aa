/*
 * Checks the exercise in which left items are joined to right items by dragged lines, working on
 * the model alone. The tests feed text to SetDataText, drag lines with a shared helper and read
 * back Correct and CurrentConnect, which are zero-based indices into the right column. Text has to
 * be loaded before a drag, since the helper takes its points from the knobs of the loaded items. A
 * recording host and an exercise log are added where a test counts notifications or log lines.
 */
#include "exercises/models/connector/exercise_matcher_model.h"

#include "model_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Left items stand before the backslash, the one-based answer line right after it, and the right
// items below. The answers 2,1 become the zero-based Correct values 1 and 0, so sun belongs to day
// and moon to night. The line break before the backslash adds no third left item.
const QString SunAndMoon = u"sun\r\nmoon\r\n\\2,1\r\nnight\r\nday"_qs;

// A line dragged from the knob of left item i to the knob of right item j
// (or to `to` in view coordinates when j is -1).
void Drag(TExerciseMatcherModel& model, int i, int j, QPointF to = {})
{
    // Knob rectangles and mouse positions differ by Origin(), so it is subtracted at both ends.
    // Without that, the press would miss the knob whenever the origin is not zero.
    const QPointF from = model.LeftItem(i)->ButtonRgn.center() - model.Origin();
    if (j >= 0)
        to = model.RightItem(j)->ButtonRgn.center() - model.Origin();
    model.MouseDown(float(from.x()), float(from.y()));
    model.MouseMove(float(to.x()), float(to.y()));
    model.MouseUp(float(to.x()), float(to.y()));
}

TEST(ConnectorModel, ColumnWidthsFollowTheFixedWidths)
{
    struct TCase {
        int32_t left, right;
        float leftWidth, rightWidth;
    };
    // Region 300 wide, 80 between the columns; 50 is raised to 80, and the
    // two shrink by 8 until they fit with 8 to spare.
    const TCase cases[] = {{0, 0, 110, 110}, {200, 0, 192, 12}, {200, 200, 104, 104}, {50, 0, 72, 132}};
    // For {200, 0} the right column gets 300 - 80 - 200 = 20. The total of 300 is over 292, so one
    // step gives 192 and 12. {200, 200} starts at a total of 480 and loses 16 a step, so twelve
    // steps give 104 and 104. {50, 0} starts as 80 and 140 and takes one step. With nothing fixed,
    // 110 and 110 stay as they are, although they fill the 300 too.
    for (const TCase& c : cases) {
        TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
        model.SetDataText(SunAndMoon);
        model.SetFixedLeftWidth(c.left);
        model.SetFixedRightWidth(c.right);
        EXPECT_EQ(model.LeftWidth(), c.leftWidth) << c.left << " and " << c.right;
        EXPECT_EQ(model.RightWidth(), c.rightWidth) << c.left << " and " << c.right;
    }
}

TEST(ConnectorModel, FixedWidthsHaveALowerLimitButPackedOnesDoNot)
{
    TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
    model.SetFixedLeftWidth(50);
    EXPECT_EQ(model.FixLeftWidth(), 80);
    // A negative width ends as 0, the value for a column that is not fixed, and is not raised to
    // 80.
    model.SetFixedLeftWidth(-5);
    EXPECT_EQ(model.FixLeftWidth(), 0);
    // The low word is the left width, 0x0032 = 50, and the high word the right one, 0x0064 = 100.
    model.SetOption(0x00640032);
    EXPECT_EQ(model.FixLeftWidth(), 50);
    EXPECT_EQ(model.FixRightWidth(), 100);
}

TEST(ConnectorModel, ReadsBothColumnsAndTheAnswerLine)
{
    struct TCase {
        const char* why;
        QString text;
        std::vector<QString> left, right;
        std::vector<int> correct;
        int logLines;
    };
    // In the third case the one entry 3 gives a the index 2, while b has no entry and stays at 0.
    // A missing entry is not logged, but an entry that is no number gives -1 and one log line.
    const TCase cases[] = {
        {"the example", SunAndMoon, {u"sun"_qs, u"moon"_qs}, {u"night"_qs, u"day"_qs}, {1, 0}, 0},
        {"no backslash, no exercise", u"sun\r\nmoon"_qs, {}, {}, {}, 0},
        {"an item without an entry keeps the first",
         u"a\r\nb\\3\r\nx\r\ny\r\nz"_qs,
         {u"a"_qs, u"b"_qs},
         {u"x"_qs, u"y"_qs, u"z"_qs},
         {2, 0},
         0},
        {"an entry that is no number", u"a\\x\r\ny"_qs, {u"a"_qs}, {u"y"_qs}, {-1}, 1},
        {"nothing after the backslash", u"a\\"_qs, {u"a"_qs}, {}, {0}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        test::TExerciseLog log;
        TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
        model.SetDataText(c.text);
        // The counts are asserted first because the loops below use them to index the expected
        // vectors.
        ASSERT_EQ(model.LeftCount(), int(c.left.size()));
        ASSERT_EQ(model.RightCount(), int(c.right.size()));
        for (int i = 0; i < model.LeftCount(); ++i) {
            EXPECT_EQ(model.LeftItem(i)->Sentence, c.left[size_t(i)]);
            EXPECT_EQ(model.LeftItem(i)->Correct, c.correct[size_t(i)]);
        }
        for (int j = 0; j < model.RightCount(); ++j)
            EXPECT_EQ(model.RightItem(j)->Sentence, c.right[size_t(j)]);
        EXPECT_EQ(log.Lines.size(), c.logLines);
    }
}

TEST(ConnectorModel, ALineFromKnobToKnobConnects)
{
    TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
    test::TRecordingHost host(model);
    model.SetDataText(SunAndMoon);
    EXPECT_EQ(model.ButtonBitmap(), nullptr) << "the host gave none";
    ASSERT_FALSE(model.LeftItem(0)->ButtonRgn.isEmpty()) << "the program's own knobs take the lines";
    EXPECT_FALSE(model.CanDone());
    // Take() hands over what was recorded so far and clears it, so the count below covers the drag
    // alone.
    host.Take();
    Drag(model, 0, 1);
    EXPECT_EQ(model.LeftItem(0)->CurrentConnect, 1);
    EXPECT_EQ(model.RightCurrentIndex(), 1);
    EXPECT_EQ(host.Take().count(u"changed"_qs), 1);
    // One line out of two possible ones is enough for CanDone().
    EXPECT_TRUE(model.CanDone());
    EXPECT_EQ(model.MouseMove(float(model.LeftItem(1)->ButtonRgn.center().x()),
                              float(model.LeftItem(1)->ButtonRgn.center().y())),
              1)
        << "a knob is hot";
}

TEST(ConnectorModel, TheHostsKnobsAreLaidOutAtOnce)
{
    TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
    model.SetDataText(SunAndMoon);
    EXPECT_EQ(model.LeftItem(0)->ButtonRgn.width(), 16);
    // The setter gets a raw pointer, and the strip stays owned by the test. The knob rectangles
    // have to change in the same call, or a drag would still start from the old 16 wide area. The
    // row height of 38 is the knob's 30 plus 8.
    const auto knobs = test::MakeStrip(2, 30);
    model.SetButtonBitmap(knobs.get());
    EXPECT_EQ(model.LeftItem(0)->ButtonRgn.width(), 30) << "a line starts on the knob that is drawn";
    EXPECT_GE(model.LeftItem(0)->Height, 38) << "a row holds its knob";
}

TEST(ConnectorModel, ALineLetGoBesideTheKnobsTakesTheOldOneAway)
{
    TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
    test::TRecordingHost host(model);
    model.SetDataText(SunAndMoon);
    Drag(model, 0, 1);
    host.Take();
    const QRectF day = model.RightItem(1)->Region;
    // Two units inside the right edge is still on the item but off its knob, so the release
    // connects nothing.
    Drag(model, 0, -1, QPointF(day.right() - 2, day.center().y()));
    EXPECT_EQ(model.LeftItem(0)->CurrentConnect, -1);
    EXPECT_EQ(host.Take().count(u"changed"_qs), 1) << "the pupil's answer changed";
    EXPECT_FALSE(model.CanDone());
    Drag(model, 1, -1, QPointF(150, 10));
    EXPECT_EQ(host.Take().count(u"changed"_qs), 0) << "nothing was connected, nothing changed";
}

TEST(ConnectorModel, TheShuffleMovesAnswersAndLinesWithTheirItems)
{
    const QStringList unshuffled = {u"d"_qs, u"c"_qs, u"b"_qs, u"a"_qs};
    const QString answers[] = {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    int moved = 0;
    // A shuffle may by chance give back the order it started from, so six seeds are tried and one
    // changed order among them is enough.
    for (quint32 seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        TExerciseMatcherModel model(QRectF(0, 0, 300, 300));
        // The answers 4,3,2,1 lead one to a, two to b, three to c and four to d. Correct and
        // CurrentConnect are indices, so both must be renumbered when the right items move. One
        // right line of four gives the 0.25 below.
        model.SetDataText(u"one\r\ntwo\r\nthree\r\nfour\\4,3,2,1\r\nd\r\nc\r\nb\r\na"_qs);
        Drag(model, 0, 0);  // one to "d": wrong
        Drag(model, 1, 2);  // two to "b": right
        QRandomGenerator random(seed);
        model.Shuffle(random);
        QStringList order;
        for (int j = 0; j < model.RightCount(); ++j)
            order << model.RightItem(j)->Sentence;
        moved += order != unshuffled ? 1 : 0;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(model.RightItem(model.LeftItem(i)->Correct)->Sentence, answers[i]);
        EXPECT_EQ(model.RightItem(model.LeftItem(0)->CurrentConnect)->Sentence, u"d"_qs);
        EXPECT_EQ(model.RightItem(model.LeftItem(1)->CurrentConnect)->Sentence, u"b"_qs);
        EXPECT_FLOAT_EQ(model.Done(), 0.25f);
    }
    EXPECT_GT(moved, 0) << "the right column is put in another order";

    TExerciseMatcherModel one(QRectF(0, 0, 300, 300));
    one.SetDataText(u"x\\1\r\ny"_qs);
    QRandomGenerator random(1);
    one.Shuffle(random);
    EXPECT_EQ(one.RightItem(0)->Sentence, u"y"_qs);
}

TEST(ConnectorModel, ScoresWithHintsStayWithinZeroAndOne)
{
    const QString three = u"a\r\nb\r\nc\\1,2,3\r\nA\r\nB\r\nC"_qs;
    TExerciseMatcherModel model(QRectF(0, 0, 300, 300));
    model.SetDataText(three);
    // Two hints, then the hinted lines taken away again.
    for (int i = 0; i < 2; ++i) {
        // Hint() works on the current item, so the index is set first. The drag to an empty spot
        // then removes the hinted line, but the hint still counts against the score.
        model.SetCurrentIndex(i);
        model.Hint();
        Drag(model, i, -1, QPointF(150, 5));
    }
    EXPECT_FALSE(model.CanHint());
    EXPECT_FLOAT_EQ(model.Done(), 0) << "-2 / 3 is no score";
    model.ReDo();
    EXPECT_EQ(model.HintCount(), 0) << "this model forgets its hints";
    model.SetCurrentIndex(0);
    model.Hint();
    Drag(model, 1, 1);
    Drag(model, 2, 2);
    // Three right lines less one hint make 2 of 3.
    EXPECT_FLOAT_EQ(model.Done(), 2 / 3.0f);
}

TEST(ConnectorModel, DoneAfterTheSolutionScoresThePupilsLines)
{
    TExerciseMatcherModel model(QRectF(0, 0, 300, 200));
    model.SetDataText(SunAndMoon);
    Drag(model, 0, 0);  // wrong
    // Answer() must not write the solution into CurrentConnect. If it did, Done() would find both
    // lines right and return 1 where 0 is due.
    model.Answer();
    EXPECT_EQ(model.LeftItem(0)->CurrentConnect, 0) << "the line stays behind the solution";
    Drag(model, 1, 0);
    EXPECT_EQ(model.LeftItem(1)->CurrentConnect, -1) << "no lines while the solution is shown";
    EXPECT_FLOAT_EQ(model.Done(), 0);
    model.SetCurrentIndex(1);
    EXPECT_EQ(model.CurrentIndex(), 1) << "items are still selected";
    model.Hint();
    EXPECT_EQ(model.LeftItem(1)->CurrentConnect, -1) << "a hint after marking changes nothing";
}

}  // namespace
}  // namespace kv
