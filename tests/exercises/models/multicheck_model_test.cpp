/*
 * Feeds exercise texts to TExerMultiCheckModel, plays the pupil's clicks and reads back rows,
 * scores and host events. The text starts with a header line of tab-separated titles, and each
 * further line is a row of expected marks, a backslash and a sentence. Clicks reach the model
 * through MouseDown in view coordinates and end up in the Status of a row, from which Check and
 * Done judge it. Style has to be set before SetDataText, because rows take it over while they are
 * read. The tests share no state, since each builds its own models.
 */
#include "exercises/models/multicheck/exer_multi_check_model.h"

#include "model_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A click on cell j of row i.
void Click(TExerMultiCheckModel& model, int i, int j)
{
    // Row regions are in content coordinates but MouseDown takes view coordinates, so the scroll
    // origin comes off y. The row must also be in view below the header, or the header takes the
    // click.
    const TExerMultiCheckItem& row = *model.GetItem(i);
    // The half column aims at the middle of the cell. In a 300-unit view with two columns of 28,
    // cell 1 gives 244 + 28 + 14 = 286.
    const float x = model.SentenceWidth() + j * model.ColumnWidth() + model.ColumnWidth() / 2.0f;
    model.MouseDown(x, float(row.Region.center().y() - model.Origin().y()));
}

TEST(MultiCheckModel, TheHeaderSetsTheColumns)
{
    struct TCase {
        const char* why;
        int cell;  // the host's cell pictures, 0 for none
        int32_t columnWidth;
        float sentenceWidth;
    };
    // A column is the cell picture plus 8 units: 16 + 8 = 24 and 20 + 8 = 28. Three titles make
    // two mark columns, because the first title heads the sentences, so 300 - 48 = 252 and 300 -
    // 56 = 244 units remain for the text.
    const TCase cases[] = {
        {"16-unit cells from the host", 16, 24, 300 - 2 * 24},
        {"the program's own 20-unit cells", 0, 28, 300 - 2 * 28},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TExerMultiCheckModel model(QRectF(0, 0, 300, 200));
        const auto strip = test::MakeStrip(3, c.cell ? c.cell : 1);
        if (c.cell)
            model.SetBitmapQA(strip.get());
        model.SetDataText(u"A\tB\tC\r\n10\\first"_qs);
        EXPECT_EQ(model.Header(), QStringList({u"A"_qs, u"B"_qs, u"C"_qs}));
        EXPECT_EQ(model.ColumnWidth(), c.columnWidth);
        EXPECT_EQ(model.SentenceWidth(), c.sentenceWidth);
        EXPECT_GT(model.HeaderHeight(), 8);
        EXPECT_GE(model.GetItem(0)->Region.top(), model.HeaderHeight()) << "rows start under the header";
    }
}

TEST(MultiCheckModel, AWideTitleWidensEveryColumn)
{
    TExerMultiCheckModel model(QRectF(0, 0, 400, 200));
    model.SetDataText(u"Câu\tĐúng\tKhông đúng lắm"_qs);
    TDibCanvas& canvas = model.DibCanvas();
    canvas.SetFont(model.HeaderFont());
    // Measured with the model's own canvas and header font, so the expected width holds whichever
    // fonts the machine has. Titles break between words, so one word sets the width, and the
    // 20-unit cell is the lower limit.
    const int word = qRound(canvas.TextWidth(u"Không"));
    EXPECT_EQ(model.ColumnWidth(), std::max(word, 20) + 8) << "the widest word of any title";
}

TEST(MultiCheckModel, RowsAreRightWhenEveryCellIsAsExpected)
{
    struct TCase {
        const char* why;
        TExerciseMultiCheckStyle style;
        QString row;
        std::vector<int> clicks;  // cells, in order
        bool right;
    };
    // The digits before the backslash are the expected cells. With mcOptions a click moves the
    // single mark, so clicks 0 and 2 on 101 leave a mark on cell 2 alone. With mcChecks the clicks
    // 0, 1, 1, 2 set cell 1 and take it back, which leaves 101 with every cell touched.
    const TCase cases[] = {
        {"one mark a row", TExerciseMultiCheckStyle::mcOptions, u"010\\s"_qs, {1}, true},
        {"the mark moved", TExerciseMultiCheckStyle::mcOptions, u"010\\s"_qs, {1, 2}, false},
        {"two marks cannot be made one by one", TExerciseMultiCheckStyle::mcOptions, u"101\\s"_qs, {0, 2}, false},
        {"checks cell by cell", TExerciseMultiCheckStyle::mcChecks, u"101\\s"_qs, {0, 1, 1, 2}, true},
        {"a cell never clicked is wrong even when not to be marked",
         TExerciseMultiCheckStyle::mcChecks,
         u"101\\s"_qs,
         {0, 2},
         false},
        {"a row without marks is right", TExerciseMultiCheckStyle::mcChecks, u"no backslash"_qs, {}, true},
        {"a row whose backslash comes first has no marks",
         TExerciseMultiCheckStyle::mcChecks,
         u"\\s"_qs,
         {0},
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        TExerMultiCheckModel model(QRectF(0, 0, 300, 200));
        model.Style = c.style;
        // Three titles after S give cells 0 to 2 a column each, so every click in the table lands
        // on a cell.
        model.SetDataText(u"S\tA\tB\tC\r\n"_qs + c.row);
        for (int cell : c.clicks)
            Click(model, 0, cell);
        EXPECT_EQ(model.GetItem(0)->Check(), c.right);
    }
}

TEST(MultiCheckModel, RowsKeepTheStyleTheyWereReadWith)
{
    TExerMultiCheckModel model(QRectF(0, 0, 300, 200));
    model.SetDataText(u"S\tA\tB\r\n11\\s"_qs);
    // Set after reading, so it must not reach the row already there; that row changes style when
    // the text is read again below.
    model.Style = TExerciseMultiCheckStyle::mcChecks;
    Click(model, 0, 0);
    Click(model, 0, 1);
    // Status tells a cell that lost its mark (2) from one never touched (0). The click on cell 1
    // took the mark from cell 0, which went from 1 to 2.
    EXPECT_EQ(model.GetItem(0)->Status[0], 2) << "still one mark a row";
    model.SetDataText(u"S\tA\tB\r\n11\\s"_qs);
    Click(model, 0, 0);
    Click(model, 0, 1);
    // 11 needs both marks at once, which is possible only if the new rows were read as mcChecks.
    EXPECT_TRUE(model.GetItem(0)->Check());
}

TEST(MultiCheckModel, ACellClickIsAChangeOfTheAnswers)
{
    TExerMultiCheckModel model(QRectF(0, 0, 300, 200));
    test::TRecordingHost host(model);
    model.SetDataText(u"S\tA\tB\r\n10\\first\r\n01\\second"_qs);
    // Drops the events that loading caused, so the next Take holds those of the click alone.
    host.Take();
    Click(model, 1, 1);
    EXPECT_EQ(host.Take(), QStringList({u"refresh"_qs, u"changed"_qs}));
    const TExerMultiCheckItem& row = *model.GetItem(0);
    // The middle of the row lies in the sentence, left of the mark columns, so this press selects
    // without marking. Nothing is scrolled, so content and view coordinates agree.
    model.MouseDown(float(row.Region.center().x()), float(row.Region.center().y()));
    EXPECT_EQ(model.CurItem(), 0);
    EXPECT_EQ(host.Take(), QStringList({u"refresh"_qs})) << "selecting a row changes no answer";
}

TEST(MultiCheckModel, ClicksFindTheirRowsWithTheTableScrolled)
{
    QString text = u"S\tA\tB"_qs;
    for (int i = 0; i < 12; ++i)
        text += u"\r\n10\\row "_qs + QString::number(i);
    TExerMultiCheckModel model(QRectF(0, 0, 300, 150));
    model.SetDataText(text);
    model.SetOrigin(QPointF(0, 40));
    // Twelve rows must be taller than the 150-unit view; otherwise the origin could be held back
    // and the sums with 40 below would be off.
    ASSERT_EQ(model.Origin().y(), 40);
    // View y under the header is content y + 40.
    const float y = model.HeaderHeight() + 10;
    const float x = model.SentenceWidth() + model.ColumnWidth() / 2.0f;
    model.MouseDown(x, y);
    for (int i = 0; i < model.Count(); ++i) {
        // Taking the row's own left edge as x leaves y alone to decide, so the one row under the
        // pointer expects a mark and the others expect none.
        const bool hit = model.GetItem(i)->Region.contains(QPointF(model.GetItem(i)->Region.left(), y + 40));
        EXPECT_EQ(model.GetItem(i)->Status[0], hit ? 1 : 0) << "row " << i;
    }
    // Clears the mark just made, so any mark found after the header click would be new.
    model.ReDo();
    model.MouseDown(x, model.HeaderHeight() / 2);
    for (int i = 0; i < model.Count(); ++i)
        EXPECT_EQ(model.GetItem(i)->Status[0], 0) << "the header lies over the rows under it";
    model.MouseDown(4, y);
    EXPECT_EQ(model.CurItem(), -1) << "the number column selects nothing";
}

TEST(MultiCheckModel, ScoresWithHintsStayWithinZeroAndOne)
{
    TExerMultiCheckModel model(QRectF(0, 0, 300, 300));
    model.SetDataText(u"S\tA\tB\r\n10\\a\r\n01\\b\r\n10\\c\r\n01\\d"_qs);
    Click(model, 0, 0);
    Click(model, 1, 1);
    model.SetCurItem(2);
    model.Hint();
    // The score is rows right less hints, over all rows: (3 - 1) / 4 = 0.5.
    EXPECT_FLOAT_EQ(model.Done(), 0.5f) << "three right, one by a hint";
    model.ReDo();
    EXPECT_EQ(model.HintCount(), 1) << "hints stay";
    Click(model, 0, 0);
    Click(model, 1, 1);
    // The hint taken before ReDo still costs: (2 - 1) / 4 = 0.25.
    EXPECT_FLOAT_EQ(model.Done(), 0.25f);
    model.ReDo();
    model.SetCurItem(3);
    model.Hint();
    // (1 - 2) / 4 would be negative, so the score is held at 0.
    EXPECT_FLOAT_EQ(model.Done(), 0) << "one right, two hints";
    TExerMultiCheckModel empty(QRectF(0, 0, 300, 300));
    // Without rows there is nothing to divide by; Done gives 0 and leaves the exercise unmarked.
    EXPECT_EQ(empty.Done(), 0);
    EXPECT_EQ(empty.Status(), TExerciseState::esDoing);
}

TEST(MultiCheckModel, DoneAfterTheSolutionScoresThePupilsMarks)
{
    TExerMultiCheckModel model(QRectF(0, 0, 300, 300));
    model.SetDataText(u"S\tA\tB\r\n10\\a\r\n01\\b"_qs);
    Click(model, 0, 0);
    model.Answer();
    Click(model, 1, 1);
    EXPECT_EQ(model.GetItem(1)->Status[1], 0) << "no marks while the solution is shown";
    // Row 0 was marked rightly before Answer and row 1 never was, so 1 of 2 is right. The solution
    // on show must not count as the pupil's work.
    EXPECT_FLOAT_EQ(model.Done(), 0.5f);
    model.SetCurItem(1);
    model.Hint();
    EXPECT_EQ(model.HintCount(), 0) << "a hint after marking changes nothing";
}

TEST(MultiCheckModel, ARowKeepsAtMost51Marks)
{
    test::TExerciseLog log;
    TExerMultiCheckModel model(QRectF(0, 0, 300, 300));
    model.SetDataText(u"S\tA\r\n"_qs + QString(60, u'1') + u"\\long"_qs);
    // Of the 60 marks the first 51 are kept, and the cut is reported in a single log line.
    EXPECT_EQ(model.GetItem(0)->FMaxAnswer, 51);
    EXPECT_EQ(log.Lines.size(), 1);
}

TEST(MultiCheckModel, ALineBreakAtTheEndAddsNoRow)
{
    TExerMultiCheckModel model(QRectF(0, 0, 300, 300));
    model.SetDataText(u"S\tA\r\n1\\a\r\n\r\n"_qs);
    EXPECT_EQ(model.Count(), 2) << "the empty line between counts, the closing break does not";
}

}  // namespace
}  // namespace kv
