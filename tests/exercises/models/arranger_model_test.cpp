/*
 * Loads put-in-order lists from a data text, works them by taps, hints and moves, and checks
 * order, targets, score and state. Most tests load with shuffling off, so that the lines start in
 * the text's order and can be compared one by one. The list is read back by index, its texts and
 * its targets apart. Done and Answer end the exercise in different states, and ReDo opens it
 * again; what a tap may do depends on that state and on whether a host callback is set.
 */
#include "exercises/models/arranger/exercise_arranger_model.h"

#include "model_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The model loaded from the text without shuffling.
std::unique_ptr<TExerciseArrangerModel> Loaded(QStringView text, const QRectF& region = QRectF(0, 0, 300, 400))
{
    auto model = std::make_unique<TExerciseArrangerModel>(region);
    // Loading shuffles by default, so the flag must be off before the text is set; afterwards the
    // order would already be changed.
    model->AutoShuffle = false;
    model->SetDataBuffer(text);
    return model;
}

QStringList Texts(const TYolListModel& model)
{
    QStringList texts;
    for (int i = 0; i < model.Count(); ++i)
        texts << model.GetItem(i);
    return texts;
}

// A target is the line's place counted from 1, while the list's own index counts from 0; a target
// of 0 means that the line has none.
QList<int32_t> Targets(const TYolListModel& model)
{
    QList<int32_t> targets;
    for (int i = 0; i < model.Count(); ++i)
        targets << model.GetItemData(i);
    return targets;
}

void Tap(TExerciseArrangerModel& model, int i)
{
    // The row's rectangle is read at the time of the tap, so after a move the tap still lands on
    // whichever line now stands at index i.
    model.DoTapped(Qt::NoModifier, 100, float(model.GetItemRect(i).center().y()));
}

TEST(ArrangerModel, TheDataTextGivesLinesAndTargets)
{
    struct TCase {
        const char* why;
        QString text;
        QStringList lines;
        QList<int32_t> targets;
    };
    // Each target must lie between 1 and the number of lines, or it becomes 0. With three lines,
    // "x", 4 and -1 all give 0. In "2,1\x" the comma splits first, which leaves "1\x" as the
    // second target; that is no number, so only the 2 survives.
    const TCase cases[] = {
        {"without targets the text's order", u"A\r\nB\r\nC"_qs, {u"A"_qs, u"B"_qs, u"C"_qs}, {1, 2, 3}},
        {"targets after the backslash", u"A\r\nB\r\nC\\1,3,2"_qs, {u"A"_qs, u"B"_qs, u"C"_qs}, {1, 3, 2}},
        {"a line break after the backslash", u"A\nB\\\r\n2,1"_qs, {u"A"_qs, u"B"_qs}, {2, 1}},
        {"targets may stand a line each", u"A\nB\\2\r\n1"_qs, {u"A"_qs, u"B"_qs}, {2, 1}},
        {"too few targets leave the rest without", u"A\nB\nC\\2,1"_qs, {u"A"_qs, u"B"_qs, u"C"_qs}, {2, 1, 0}},
        {"a target that is not a number, out of range or negative",
         u"A\nB\nC\\x,4,-1"_qs,
         {u"A"_qs, u"B"_qs, u"C"_qs},
         {0, 0, 0}},
        {"too many targets", u"A\nB\\1,2,3,4"_qs, {u"A"_qs, u"B"_qs}, {1, 2}},
        {"empty lines and trailing blanks left out", u"A\r\n\r\nB  \r\n\r\n"_qs, {u"A"_qs, u"B"_qs}, {1, 2}},
        {"a second backslash spoils the target it stands in", u"A\nB\\2,1\\x"_qs, {u"A"_qs, u"B"_qs}, {2, 0}},
        {"nothing but blanks", u" \r\n "_qs, {}, {}},
        {"only targets", u"\\1,2"_qs, {}, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto model = Loaded(c.text);
        EXPECT_EQ(Texts(*model), c.lines);
        EXPECT_EQ(Targets(*model), c.targets);
    }
}

TEST(ArrangerModel, ShufflingAlwaysChangesTheOrder)
{
    // Lists of 0 and 1 lines have a single order and must come back unchanged; from 2 lines on,
    // each shuffle must give another order.
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE(n);
        QStringList lines;
        for (int i = 0; i < n; ++i)
            lines << QString::number(i);
        auto model = Loaded(lines.join(u'\n'));
        for (int round = 0; round < 50; ++round) {
            // Taken anew in each round, because a shuffle is compared with the order just before
            // it, not with the loaded one. Two lines therefore swap every time.
            const QStringList before = Texts(*model);
            model->Shuffle();
            const QStringList after = Texts(*model);
            if (n >= 2)
                EXPECT_NE(after, before) << "round " << round;
            else
                EXPECT_EQ(after, before) << "one line has nowhere to go";
            // Sorting both sides takes the order out of the comparison, so a line lost or doubled
            // by the shuffle still shows.
            QStringList sorted = after;
            sorted.sort();
            QStringList all = lines;
            all.sort();
            EXPECT_EQ(sorted, all) << "every line still there once";
        }
    }
}

TEST(ArrangerModel, LoadingShufflesAndNumbersFromTheStart)
{
    // Built without the helper, which would turn shuffling off. Two lines have just one other
    // order, so the result B, A is certain although the shuffle is random.
    auto model = std::make_unique<TExerciseArrangerModel>(QRectF(0, 0, 300, 400));
    // Set before loading, so that the rows are numbered 5 and 6 by their place after the shuffle,
    // not by their place in the text.
    model->StartNumber = 5;
    model->SetDataBuffer(u"A\nB"_qs);
    EXPECT_EQ(Texts(*model), QStringList({u"B"_qs, u"A"_qs}));
    EXPECT_EQ(model->GetListItem(0)->Number, 5);
    EXPECT_EQ(model->GetListItem(1)->Number, 6);
    EXPECT_GT(model->GetListItem(1)->Height, 0) << "laid out";
    EXPECT_TRUE(model->EnableUpdated());
}

TEST(ArrangerModel, ScoresCountTheLinesAtTheirTargets)
{
    struct TCase {
        const char* why;
        QString text;
        int hints;
        float score;
    };
    // The score is the lines in place less the hints, divided by all lines. Three right with one
    // hint give (3 - 1) / 3; with targets 1,3,2 only A is in place, which gives 1 / 3.
    const TCase cases[] = {
        {"all in place", u"A\nB\nC"_qs, 0, 1.0f},
        {"one hint taken", u"A\nB\nC"_qs, 1, 2.0f / 3},
        {"one line out of place", u"A\nB\nC\\1,3,2"_qs, 0, 1.0f / 3},
        {"a line without a target is never right", u"A\nB\nC\\1,2"_qs, 0, 2.0f / 3},
        // Hints subtracted from no line right go no lower than 0.
        {"two hints and nothing right", u"A\nB\\2,1"_qs, 2, 0.0f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto model = Loaded(c.text);
        for (int h = 0; h < c.hints; ++h) {
            // A hint acts on the current line, and the hint or move of the round before may have
            // made another one current.
            model->SetItemIndex(-1);
            model->SetItemIndex(0);
            // A hint on a line at its place still counts; the lines that
            // a hint put in place are swapped back.
            model->Hint();
            // With targets 2,1 the hint turns A, B into B, A, where both lines are right. Moving
            // index 0 to 1 gives A, B again, so Done finds nothing right to set against the two
            // hints.
            if (c.text == u"A\nB\\2,1")
                model->MoveItem(0, 1);
        }
        EXPECT_EQ(model->HintCount(), c.hints);
        EXPECT_FLOAT_EQ(model->Done(), c.score);
        EXPECT_EQ(model->Status(), TExerciseState::esDone);
    }
    auto empty = Loaded(u""_qs);
    // With no lines there is no count to divide by: Done gives 0, and the exercise stays open.
    EXPECT_EQ(empty->Done(), 0);
    EXPECT_EQ(empty->Status(), TExerciseState::esDoing) << "an empty list is not marked";
}

TEST(ArrangerModel, AHintMovesTheCurrentLineToItsTarget)
{
    // A has target 4, which is index 3. Taking it out moves B, C and D up by one, so a single hint
    // puts all four lines in place.
    auto model = Loaded(u"A\nB\nC\nD\\4,1,2,3"_qs);
    model->SetItemIndex(0);
    model->Hint();
    EXPECT_EQ(Texts(*model), QStringList({u"B"_qs, u"C"_qs, u"D"_qs, u"A"_qs}));
    EXPECT_EQ(model->ItemIndex(), 3) << "the moved line stays current";
    EXPECT_TRUE(model->GetSelected(3));
    EXPECT_EQ(model->SelCount(), 1);
    // The list is in order by now, so the second hint moves nothing but is counted; the third is
    // refused.
    model->SetItemIndex(0);
    model->Hint();
    model->SetItemIndex(1);
    model->Hint();
    EXPECT_EQ(model->HintCount(), 2) << "no more than two";
    EXPECT_FALSE(model->CanHint());
}

TEST(ArrangerModel, BrokenTargetsNeitherLoopNorMoveOutOfTheList)
{
    struct TCase {
        const char* why;
        QString text;
        QStringList answer;
    };
    // The answer sorts by target, keeps the current order among equal ones and puts lines without
    // a target last. For 2,2,1 the hint first gives B, A, C; C with target 1 then goes to the
    // front, and B stays before A.
    const TCase cases[] = {
        {"a valid order", u"A\nB\nC\\3,1,2"_qs, {u"B"_qs, u"C"_qs, u"A"_qs}},
        {"a shared target: the hint put A after B", u"A\nB\nC\\2,2,1"_qs, {u"C"_qs, u"B"_qs, u"A"_qs}},
        {"a missing target goes last", u"A\nB\nC\\0,2,1"_qs, {u"C"_qs, u"B"_qs, u"A"_qs}},
        {"no valid target at all", u"A\nB\\x,9"_qs, {u"A"_qs, u"B"_qs}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        auto model = Loaded(c.text);
        model->SetItemIndex(0);
        model->Hint();
        EXPECT_EQ(model->Count(), int(c.answer.size()));
        model->Answer();
        EXPECT_EQ(Texts(*model), c.answer);
        EXPECT_EQ(model->Status(), TExerciseState::esAnswered);
    }
}

TEST(ArrangerModel, MarkedLinesShowTheirColours)
{
    auto model = Loaded(u"A\nB\nC\\1,3,2"_qs);
    // Three different values for right, solution and wrong, in this order, so that each check
    // below can tell which one a line was given.
    model->SetTextColors(0x00000001, 0x00000002, 0x00000003);
    model->Done();
    EXPECT_EQ(model->GetListItem(0)->TextColor, 0x00000001u) << "right";
    EXPECT_EQ(model->GetListItem(1)->TextColor, 0x00000003u) << "wrong";
    test::SavePicture(*model, u"arranger_done"_qs);
    // The answer reorders the lines to A, C, B, so index 1 now holds C, not the B that was marked
    // wrong.
    model->Answer();
    EXPECT_EQ(model->GetListItem(1)->TextColor, 0x00000002u) << "the solution";
    model->ReDo();
    EXPECT_EQ(model->GetListItem(1)->TextColor, clListNone) << "the list's own colour again";
}

TEST(ArrangerModel, DoneAfterTheAnswerScoresNothingAndRedoShuffles)
{
    auto model = Loaded(u"A\nB\nC"_qs);
    // Once the solution is shown, its order earns nothing: Done gives 0 and leaves the state at
    // esAnswered.
    model->Answer();
    EXPECT_EQ(model->Done(), 0);
    EXPECT_EQ(model->Status(), TExerciseState::esAnswered);
    // Shuffles even though the helper turned off shuffling on load. The list stands at A, B, C
    // here, and a shuffle never keeps the order, so the last check cannot fail by chance.
    model->ReDo();
    EXPECT_EQ(model->Status(), TExerciseState::esDoing);
    EXPECT_NE(Texts(*model), QStringList({u"A"_qs, u"B"_qs, u"C"_qs}));
}

TEST(ArrangerModel, ATapOnTheCurrentLinePicksItAndTheNextTapDropsIt)
{
    auto model = Loaded(u"A\nB\nC\nD\nE\nF"_qs);
    QStringList events;
    QImage floating;
    model->OnCreateDragger = [&](TExerciseArrangerModel&, float dx, float dy, const QImage& picture) {
        events << QStringLiteral("show %1 %2").arg(dx).arg(dy);
        floating = picture;
    };
    model->OnHideDragger = [&](TExerciseArrangerModel&) { events << u"hide"_qs; };
    Tap(*model, 1);
    EXPECT_EQ(model->ItemIndex(), 1) << "a first tap makes the line current";
    EXPECT_TRUE(events.isEmpty());
    const QImage before = test::DrawModel(*model);
    Tap(*model, 1);
    EXPECT_EQ(events, QStringList{u"show 225 200"_qs});
    ASSERT_FALSE(floating.isNull());
    floating.save(test::OutputPath(u"arranger_floating.png"_qs));
    EXPECT_EQ(floating.devicePixelRatio(), model->DibCanvas().ScaleFactor());
    EXPECT_EQ(model->CurrentDrag(), 1);

    // The other lines show arrows where their numbers stood; the picked one
    // shows neither.
    const QImage during = test::DrawModel(*model);
    test::SavePicture(*model, u"arranger_picked"_qs);
    const float s = model->DibCanvas().ScaleFactor();
    const QRect numbers(0, 0, int(22 * s), int(6 * 44 * s));
    EXPECT_NE(during.copy(numbers), before.copy(numbers));
    // Row 1 starts 44 units down and its number column is 22 wide, both scaled to picture pixels.
    const QRect picked(0, int(44 * s), int(22 * s), int(44 * s));
    const QImage row = during.copy(picked);
    const QRgb bar = ColorToAlphaColor(model->HighlightBarColor);
    // Two pixel rows at the top and bottom are left out, so that just the inside of the row has to
    // be plain bar colour.
    for (int y = 2; y < row.height() - 2; ++y)
        for (int x = 0; x < row.width(); ++x)
            ASSERT_EQ(row.pixel(x, y), bar) << "no number on the picked line at " << x << "," << y;

    events.clear();
    // B leaves index 1 and takes index 4, the row tapped; C, D and E each move up by one, and F
    // stays.
    Tap(*model, 4);
    EXPECT_EQ(Texts(*model), QStringList({u"A"_qs, u"C"_qs, u"D"_qs, u"E"_qs, u"B"_qs, u"F"_qs}));
    EXPECT_EQ(events, QStringList{u"hide"_qs});
    EXPECT_EQ(model->ItemIndex(), 4);
    EXPECT_TRUE(model->GetSelected(4)) << "the line dropped, not the one pushed aside";
    EXPECT_EQ(model->SelCount(), 1);
    EXPECT_EQ(model->CurrentDrag(), -1);
}

TEST(ArrangerModel, APickDroppedBesideTheLinesClearsTheCurrentLine)
{
    auto model = Loaded(u"A\nB"_qs);
    // The callback does nothing but has to be set, as no line can be picked without it.
    model->OnCreateDragger = [](TExerciseArrangerModel&, float, float, const QImage&) {};
    Tap(*model, 0);
    Tap(*model, 0);
    ASSERT_EQ(model->CurrentDrag(), 0);
    // Below both rows but still inside the region, which is 400 high: the pick ends without a
    // move.
    model->DoTapped(Qt::NoModifier, 100, 390);
    EXPECT_EQ(model->CurrentDrag(), -1);
    EXPECT_EQ(model->ItemIndex(), -1);
    EXPECT_EQ(Texts(*model), QStringList({u"A"_qs, u"B"_qs}));
}

TEST(ArrangerModel, NoPickWithoutAHostOrOnceMarked)
{
    auto model = Loaded(u"A\nB"_qs);
    Tap(*model, 0);
    Tap(*model, 0);
    EXPECT_EQ(model->CurrentDrag(), -1) << "no host to float the picture";
    int shown = 0;
    model->OnCreateDragger = [&](TExerciseArrangerModel&, float, float, const QImage&) { ++shown; };
    // From here on a host is present, so it is the marked state alone that keeps the taps from
    // picking a line.
    model->Done();
    Tap(*model, 0);
    Tap(*model, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(model->ItemIndex(), 1) << "taps still choose the current line";
}

}  // namespace
}  // namespace kv
