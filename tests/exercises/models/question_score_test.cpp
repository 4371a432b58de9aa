/*
 * Looks questions up by the numbers written on buttons and scores the pupil's replies to them. A
 * caption leads through NamedQuestion to a question in the list, whose CurrentAnswer ScoreCaptions
 * compares with the accepted answers. ShowAnswers and ClearReplies write to that same
 * CurrentAnswer, so scoring reflects whatever was set last.
 */
#include "exercises/models/questioner/question_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Questions 1 to 3 with one accepted answer each: "một", "hai", "ba".
TExerQuestionList ThreeQuestions()
{
    TExerQuestionList list;
    for (const QString& answer : {u"một"_qs, u"hai"_qs, u"ba"_qs}) {
        auto item = std::make_unique<TExerQuestionItem>();
        item->AddAnswer(answer);
        // The list takes ownership, so the item is filled before and not used after this.
        list.Add(std::move(item));
    }
    return list;
}

TEST(QuestionScore, CaptionsNameQuestionsByNumber)
{
    const TExerQuestionList list = ThreeQuestions();
    struct TCase {
        QString caption;
        int question;  // 0-based, -1 for none
    };
    // Captions are 1-based digits: 03 is question 3, index 2. A sign, a space, a letter or a
    // number too large for 32 bits names no question.
    const TCase cases[] = {{u"1"_qs, 0},    {u"3"_qs, 2},           {u"03"_qs, 2}, {u"0"_qs, -1},
                           {u"4"_qs, -1},   {u"-1"_qs, -1},         {u"x"_qs, -1}, {u" 2"_qs, -1},
                           {QString(), -1}, {u"99999999999"_qs, -1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(list.NamedQuestion(c.caption), c.question < 0 ? nullptr : list.GetQuestion(c.question));
    }
}

TEST(QuestionScore, EveryButtonNamingAQuestionCounts)
{
    TExerQuestionList list = ThreeQuestions();
    list.GetQuestion(0)->CurrentAnswer = u"Một."_qs;  // right, leniently
    list.GetQuestion(2)->CurrentAnswer = u"bốn"_qs;   // wrong
    // Two buttons name question 3; "0", "x" and "9" name none.
    const QStringList captions = {u"1"_qs, u"3"_qs, u"3"_qs, u"0"_qs, u"x"_qs, u"9"_qs};
    // Wrong has one entry per caption, not per question. Question 3 counts twice, so 1 of 3 is
    // right; captions that name no question are neither counted nor wrong.
    const TQuestionerScore score = ScoreCaptions(list, captions);
    EXPECT_EQ(score.Counted, 3);
    EXPECT_EQ(score.Correct, 1);
    EXPECT_EQ(score.Wrong, std::vector<bool>({false, true, true, false, false, false}));
    EXPECT_FLOAT_EQ(score.Score(), 1.0f / 3);
    EXPECT_EQ(ScoreCaptions(list, {u"x"_qs}).Score(), 0) << "nothing counted";

    // An empty reply is wrong.
    EXPECT_EQ(ScoreCaptions(list, {u"2"_qs}).Wrong, std::vector<bool>{true});
}

TEST(QuestionScore, TheSolutionAndRedoTouchTheReplies)
{
    TExerQuestionList list = ThreeQuestions();
    // A fourth question without accepted answers, whose reply ShowAnswers must empty rather than
    // leave.
    list.Add(std::make_unique<TExerQuestionItem>());
    list.GetQuestion(3)->CurrentAnswer = u"x"_qs;
    list.ShowAnswers();
    EXPECT_EQ(list.GetQuestion(1)->CurrentAnswer, u"hai"_qs);
    EXPECT_TRUE(list.GetQuestion(3)->CurrentAnswer.isEmpty()) << "no accepted answer";
    // Clears the reply of question 2 alone; x names no question and is passed over.
    list.ClearReplies({u"2"_qs, u"x"_qs});
    EXPECT_TRUE(list.GetQuestion(1)->CurrentAnswer.isEmpty());
    EXPECT_EQ(list.GetQuestion(0)->CurrentAnswer, u"một"_qs) << "named by no button";
}

}  // namespace
}  // namespace kv
