/*
 * Checks the caps that the exercise models put on their text: how many items, how long a text or
 * statement, how tall a question's picture and how many columns a table may have. Apart from the
 * line-splitting table at the start, each test builds text that goes past a limit, passes it to
 * SetDataText and reads back what was kept. A TExerciseLog made before the load collects the log
 * lines, so a cut that goes unreported fails as well.
 */
#include "exercises/models/base/data_text.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(BoundedData, LinesSplitAtEveryKindOfBreak)
{
    struct TCase {
        QString text;
        QStringList lines;
    };
    // A break ends a line and does not open another: "a\r\n" is one line, and "\n" alone is one
    // empty line. "\r\n" counts as a single break, or the third case would give an empty line
    // between a and b.
    const TCase cases[] = {
        {u""_qs, {}},
        {u"a"_qs, {u"a"_qs}},
        {u"a\r\nb\rc\nd"_qs, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}},
        {u"a\r\n"_qs, {u"a"_qs}},
        {u"a\n\nb"_qs, {u"a"_qs, u""_qs, u"b"_qs}},
        {u"\n"_qs, {u""_qs}},
    };
    for (const TCase& c : cases) {
        QStringList lines;
        for (QStringView line : DataLines(c.text))
            lines << line.toString();
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
    }
}

TEST(BoundedData, ListsTakeAtMostTheirBoundAndSaySo)
{
    QString questions, statements, rows = u"S\tA"_qs;
    for (int i = 0; i < MaxDataItems + 50; ++i) {
        questions += u"Q\\1\\a\\"_qs;
        statements += u"1\\s\r\n"_qs;
        rows += u"\r\n1\\s"_qs;
    }
    test::TExerciseLog log;
    TQAExerciseModel choice(QRectF(0, 0, 300, 200));
    choice.SetDataText(questions);
    EXPECT_EQ(choice.Count(), MaxDataItems);
    TExerciseCheckerModel checker(QRectF(0, 0, 300, 200));
    checker.SetDataText(statements);
    EXPECT_EQ(checker.Count(), MaxDataItems);
    TExerMultiCheckModel table(QRectF(0, 0, 300, 200));
    table.SetDataText(rows);
    EXPECT_EQ(table.Count(), MaxDataItems);
    // Each list drops 50 items but logs only once, so three models make three lines.
    EXPECT_EQ(log.Lines.size(), 3) << "one line a list";
}

TEST(BoundedData, HugeTextsAreCutWithALogLine)
{
    // One word wider than any line costs its layout far more than its
    // length; a statement of it is cut first.
    test::TExerciseLog log;
    QString text = u"1\\"_qs + QString(MaxItemTextLength + 10, u'x');
    // The run of y is as long as the whole text may be, so the cut falls inside it and the third
    // statement is lost. What remains of the run is still too long for one statement and is cut
    // again.
    text += u"\r\n"_qs + QString(MaxDataTextLength, u'y') + u"\r\n2\\beyond the bound"_qs;
    TExerciseCheckerModel model(QRectF(0, 0, 300, 200));
    model.SetDataText(text);
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(model.GetItem(0)->Sentence, QString(MaxItemTextLength, u'x'));
    EXPECT_EQ(model.GetItem(1)->Sentence.size(), MaxItemTextLength);
    EXPECT_EQ(log.Lines.size(), 3) << "the whole text and both long statements";
}

TEST(BoundedData, AQuestionsPictureIsCutAtItsGreatestSize)
{
    QString answers;
    for (int i = 0; i < 150; ++i)
        answers += u"answer "_qs + QString::number(i) + u"\r\n"_qs;
    test::TExerciseLog log;
    TQAExerciseModel model(QRectF(0, 0, 200, 200));
    model.SetDataText(u"Q\\1\\"_qs + answers + u"\\"_qs);
    model.WaitUpdateTick();
    const TQAQuestionItem& question = *model.GetItem(0);
    // Region is in units and the cached picture in pixels, hence the scale factor. If the question
    // came out no taller than 4096 pixels, the next check would prove nothing.
    ASSERT_GT(question.Region.height() * model.DibCanvas().ScaleFactor(), 4096);
    EXPECT_EQ(question.FCacheBm.height(), 4096);
    EXPECT_EQ(log.Lines.size(), 1);
}

TEST(BoundedData, ColumnsOfATableAreAsManyAsARowHasMarks)
{
    QString titles = u"S"_qs;
    for (int i = 0; i < 60; ++i)
        titles += u"\tc"_qs;
    test::TExerciseLog log;
    TExerMultiCheckModel table(QRectF(0, 0, 2000, 200));
    table.SetDataText(titles);
    // The text has 61 columns. One is the statement column, and the rest are held to the marks one
    // row can store.
    EXPECT_EQ(table.Header().size(), TExerMultiCheckItem::MaxMarks + 1);
    EXPECT_EQ(log.Lines.size(), 1);
}

}  // namespace
}  // namespace kv
