/*
 * Reads question texts into TQAExerciseModel, lays them out, clicks answer ticks and checks
 * choices, scores, hints and layout. A question is written as its text, the number of the correct
 * answer and the answer lines, with a backslash after each part. Ready takes a text through
 * reading, layout and drawing, and only then can Choose hit a tick. Correct counts answers from 1,
 * with 0 for none, whereas CurrentSelect counts from 0, with -1 for none. Done, Answer and ReDo
 * move the exercise between doing, marked and solved, which decides whether clicks and hints still
 * work.
 */
#include "exercises/models/choice/qa_exercise_model.h"

#include "model_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Laid out and drawn once, so that the ticks take clicks.
void Ready(TQAExerciseModel& model, QStringView text)
{
    model.SetDataText(text);
    // SetDataText only asks for a layout, and this call carries it out. It comes before drawing,
    // so that the ticks are drawn at their new places.
    model.WaitUpdateTick();
    test::DrawModel(model);
}

// A click in the middle of the tick of that answer.
bool Choose(TQAExerciseModel& model, int question, int answer)
{
    // CheckRegion is in content coordinates, so the origin is taken off. The result tells whether
    // a tick took the click; a question scrolled out of view has to be brought in first.
    const QPointF at = model.GetItem(question)->Answers[size_t(answer)].CheckRegion.center() - model.Origin();
    return model.MouseDown(float(at.x()), float(at.y()));
}

// The correct numbers 1, 2, 1, 2 count from 1, so as choices they are 0, 1, 0, 1.
const QString FourQuestions = u"one\\1\\a\r\nb\\two\\2\\a\r\nb\\three\\1\\a\r\nb\\four\\2\\a\r\nb\\"_qs;

TEST(QAExerciseModel, ReadsQuestionsCorrectNumbersAndAnswerLines)
{
    struct TCase {
        const char* why;
        QString text;
        std::vector<std::vector<QString>> answers;
        std::vector<int> correct;
        int logLines;
    };
    // A correct number that cannot be read, or is above 65535, becomes 0 and is logged. One beyond
    // the answers is logged too but kept, as the 3 with two answers shows. A question without
    // answers gets 0 and no log line.
    const TCase cases[] = {
        {"the example", u"Which is four?\\2\\7\r\n4\r\n9\\"_qs, {{u"7"_qs, u"4"_qs, u"9"_qs}}, {2}, 0},
        {"text after the last backslash is no question", u"Q\\1\\a\\left over"_qs, {{u"a"_qs}}, {1}, 0},
        {"empty answer lines are skipped", u"Q\\1\\\r\na\r\n\r\nb\r\n\\"_qs, {{u"a"_qs, u"b"_qs}}, {1}, 0},
        {"a question without its answers", u"Q\\1\\"_qs, {{}}, {0}, 0},
        {"a correct number that is not a number", u"Q\\two\\a\\"_qs, {{u"a"_qs}}, {0}, 1},
        {"a correct number beyond 16 bits", u"Q\\70000\\a\\"_qs, {{u"a"_qs}}, {0}, 1},
        {"a correct number beyond the answers", u"Q\\3\\a\r\nb\\"_qs, {{u"a"_qs, u"b"_qs}}, {3}, 1},
        {"two questions", u"A\\1\\x\\B\\2\\y\r\nz\\"_qs, {{u"x"_qs}, {u"y"_qs, u"z"_qs}}, {1, 2}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Created anew for each case and before the model, so the line count belongs to this text
        // alone.
        test::TExerciseLog log;
        TQAExerciseModel model(QRectF(0, 0, 400, 300));
        model.SetDataText(c.text);
        ASSERT_EQ(model.Count(), int(c.answers.size()));
        for (int q = 0; q < model.Count(); ++q) {
            const TQAQuestionItem& question = *model.GetItem(q);
            std::vector<QString> answers;
            for (const TQAAnswerItem& a : question.Answers)
                answers.push_back(a.Content);
            EXPECT_EQ(answers, c.answers[size_t(q)]);
            EXPECT_EQ(question.Correct, c.correct[size_t(q)]);
        }
        EXPECT_EQ(log.Lines.size(), c.logLines) << log.Lines.join(u'\n').toStdString();
    }
}

TEST(QAExerciseModel, NarrowAnswersStandInTwoColumns)
{
    TQAExerciseModel model(QRectF(0, 0, 600, 400));
    // An answer as wide as the threshold, by this canvas's own measure.
    QString wide = u"x"_qs;
    // Adds one letter at a time until the measured width reaches 600 / 2 - 20 = 280, which gives a
    // text just at the limit in whatever font is in use.
    for (;;) {
        // Set up afresh in each pass, because dtoCalculate writes the measured size back into the
        // rectangle.
        QRectF r(0, 0, 600, 0);
        model.DibCanvas().DrawFormatText(r, wide, dtoWordBreak | dtoCalculate);
        if (r.width() >= 600 / 2 - 20)
            break;
        wide += u'x';
    }
    struct TCase {
        const char* why;
        QString answers;
        bool autoColumns;
        bool twoColumns;
    };
    const TCase cases[] = {
        {"all narrow", u"a\r\nb\r\nc"_qs, true, true},
        {"one as wide as half the width less 20", u"a\r\n"_qs + wide, true, false},
        {"columns switched off", u"a\r\nb"_qs, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The model serves all cases, so the switch is set before Ready lays the new text out.
        model.AutoColumns = c.autoColumns;
        Ready(model, u"Q\\1\\"_qs + c.answers + u"\\"_qs);
        const TQAQuestionItem& question = *model.GetItem(0);
        // In two columns the second answer starts at half of 600 and shares its top with the
        // first; in one column it starts at 0 on a line below.
        EXPECT_EQ(question.Answers[1].Region.left(), c.twoColumns ? 300 : 0);
        EXPECT_EQ(question.Answers[1].Region.top() == question.Answers[0].Region.top(), c.twoColumns);
    }
}

TEST(QAExerciseModel, AClickOnATickChoosesItsAnswer)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    test::TRecordingHost host(model);
    Ready(model, u"Q\\2\\7\r\n4\r\n9\\"_qs);
    EXPECT_FALSE(model.CanDone()) << "nothing chosen yet";
    // Loading and drawing raise events too; they are dropped here so that the later Take shows the
    // click alone.
    host.Take();
    ASSERT_TRUE(Choose(model, 0, 1));
    EXPECT_EQ(model.GetItem(0)->CurrentSelect, 1);
    EXPECT_TRUE(model.Choosen());
    EXPECT_TRUE(model.CanDone());
    EXPECT_EQ(host.Take(), QStringList({u"refresh"_qs, u"changed"_qs}));
    EXPECT_FALSE(model.MouseDown(399, 299)) << "no tick there";
    // Marking closes the exercise: the next click returns false and the earlier choice stays.
    model.Done();
    EXPECT_FALSE(Choose(model, 0, 2)) << "marked answers take no clicks";
    EXPECT_EQ(model.GetItem(0)->CurrentSelect, 1);
}

TEST(QAExerciseModel, ScoresWithHintsStayWithinZeroAndOne)
{
    struct TCase {
        const char* why;
        std::vector<int> chosen;  // per question, -1 for none
        int hints;                // on the first questions, after choosing
        float score;
    };
    // The correct answers are 0, 1, 0, 1.
    const TCase cases[] = {
        {"all right", {0, 1, 0, 1}, 0, 1},
        {"two right", {0, 1, 1, 0}, 0, 0.5f},
        {"all right, one by a hint", {1, 1, 0, 1}, 1, 0.75f},
        {"only the two hinted right", {1, 0, 1, 0}, 2, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TQAExerciseModel model(QRectF(0, 0, 400, 300));
        Ready(model, FourQuestions);
        for (int q = 0; q < 4; ++q) {
            if (c.chosen[size_t(q)] >= 0) {
                // Four questions may not fit into 300 units, so each is scrolled to the top and
                // drawn before its tick is clicked.
                model.SetOrigin(QPointF(0, model.GetItem(q)->Region.top()));
                test::DrawModel(model);
                ASSERT_TRUE(Choose(model, q, c.chosen[size_t(q)]));
            }
            // The hint follows the choice at once and overrides it: in the third case question 0
            // holds the wrong answer 1 until the hint corrects it.
            if (q < c.hints)
                model.Hint();
        }
        EXPECT_EQ(model.HintCount(), c.hints);
        EXPECT_FLOAT_EQ(model.Done(), c.score);
    }
}

TEST(QAExerciseModel, DoneAfterTheSolutionScoresThePupilsChoices)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    Ready(model, u"Q\\2\\a\r\nb\\"_qs);
    ASSERT_TRUE(Choose(model, 0, 0));  // wrong
    model.Answer();
    EXPECT_EQ(model.Status(), TExerciseState::esAnswered);
    EXPECT_EQ(model.GetItem(0)->CurrentSelect, 0) << "the choice stays behind the solution";
    // The pupil chose answer 0 where 1 is correct, so the solution on show must not lift the
    // score.
    EXPECT_FLOAT_EQ(model.Done(), 0);
    EXPECT_TRUE(model.GetItem(0)->IsWrong);
    model.Hint();
    EXPECT_EQ(model.HintCount(), 0) << "a hint after marking changes nothing";
    EXPECT_EQ(model.GetItem(0)->CurrentSelect, 0);
}

TEST(QAExerciseModel, RedoKeepsTheHintsTaken)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    Ready(model, FourQuestions);
    ASSERT_TRUE(Choose(model, 0, 0));
    model.Hint();
    model.Hint();
    EXPECT_FALSE(model.CanHint()) << "two hints at the most";
    model.ReDo();
    // Hints outlive the restart while the choices go back to -1, so ReDo cannot be used to win
    // more hints.
    EXPECT_EQ(model.HintCount(), 2);
    EXPECT_EQ(model.GetItem(0)->CurrentSelect, -1);
    EXPECT_EQ(model.Status(), TExerciseState::esDoing);
}

TEST(QAExerciseModel, AQuestionWithoutACorrectAnswerIsRightLeftAlone)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    Ready(model, u"Q\\0\\a\r\nb\\"_qs);
    // Correct is 0 and nothing is chosen, which agree, so the question counts as right. Any
    // choice, as below, makes it wrong.
    EXPECT_FLOAT_EQ(model.Done(), 1);
    model.ReDo();
    test::DrawModel(model);
    ASSERT_TRUE(Choose(model, 0, 1));
    EXPECT_FLOAT_EQ(model.Done(), 0);
}

TEST(QAExerciseModel, LayoutRequestsWithin25msCollapseIntoOne)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    test::TRecordingHost host(model);
    // This and the two setters below each ask for a layout, and all three requests wait for the
    // same tick.
    model.SetDataText(u"Q\\1\\a\\"_qs);
    model.SetIndent(60);
    model.SetNumberWidth(30);
    EXPECT_TRUE(model.RelayoutPending());
    host.Take();
    model.WaitUpdateTick();
    // A layout reports the scroll bar, so one scroll event stands for one layout. The filter
    // matches part of the text, so the values in the event do not matter.
    EXPECT_EQ(host.Take().filter(u"scroll"_qs).size(), 1);
    model.WaitUpdateTick();
    EXPECT_TRUE(host.Take().isEmpty()) << "nothing is owed any more";
}

TEST(QAExerciseModel, QuestionsAreNumberedWhenThereAreSeveral)
{
    struct TCase {
        QString text;
        bool always;
        bool numbered;
    };
    const TCase cases[] = {
        {u"Q\\1\\a\\"_qs, false, false}, {u"Q\\1\\a\\"_qs, true, true}, {u"Q\\1\\a\\R\\1\\a\\"_qs, false, true}};
    for (const TCase& c : cases) {
        TQAExerciseModel model(QRectF(0, 0, 400, 300));
        model.SetAlwaysShowNumber(c.always);
        Ready(model, c.text);
        const QImage& picture = model.GetItem(0)->FCacheBm;
        const float scale = model.DibCanvas().ScaleFactor();
        // The cached picture is in pixels, so units are multiplied by the scale factor. The area
        // is the number column less 4 units and one line high; paint inside it means that a number
        // was drawn.
        const QRect numbers(0, 0, qRound((model.NumberWidth() - 4) * scale), qRound(model.LineHeight() * scale));
        EXPECT_EQ(!test::PaintedBounds(picture.copy(numbers), 64).isEmpty(), c.numbered)
            << c.text.toStdString() << " always " << c.always;
    }
}

TEST(QAExerciseModel, TheDefaultTicksMakeRoomForThemselves)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    EXPECT_EQ(model.CheckBitmap(), nullptr) << "the host gave none";
    // The line height follows the tick plus 2 units, 20 + 2 here and 40 + 2 below. Only a lower
    // limit is checked here, as the font may need more.
    EXPECT_GE(model.LineHeight(), 22) << "20-unit ticks and 2";
    const auto big = test::MakeStrip(3, 40);
    model.SetCheckBitmap(big.get());
    EXPECT_EQ(model.LineHeight(), 42);
    EXPECT_EQ(model.Indent(), 56);
}

}  // namespace
}  // namespace kv
