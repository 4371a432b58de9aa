/*
 * Checks the fields a learner answers in, which are typed edits, tick boxes and choice lists, and
 * the list that passes presses on to them. Checking a field locks it, showing its answer takes its
 * mark to 0, and Reset opens it for another try. The list makes the pressed field current and asks
 * the host for an editing control through OnCreateControl. When the field is left, its text is
 * copied back and OnDeleteControl tells the host to take the control away.
 */
#include "exercises/models/fields/exercise_check.h"
#include "exercises/models/fields/exercise_edit.h"
#include "exercises/models/fields/exercise_edit_list.h"
#include "exercises/models/fields/exercise_list.h"

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_canvas_control.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// (20, 20) lies inside this box, while (5, 5) and (500, 500) lie outside.
const QRectF Box(10, 10, 100, 20);

// An editing control that only holds its text.
class TFakeControl : public IDibCanvasControl {
public:
    QImage* GetCanvasBitmap() override { return nullptr; }
    QString GetText() const override { return FText; }
    void SetText(const QString& text) override { FText = text; }
    QString FText;
};

TEST(AnswerFields, ATypedAnswerMatchesAnyOfItsAlternatives)
{
    struct TCase {
        const char* why;
        QString answer, typed;
        bool right;
    };
    // A backslash, doubled in C++, separates the alternatives, so the first answer accepts ten or
    // 10. Empty text is right for an empty answer here, whereas SameAnswerText gives false for
    // that same pair, so one can't stand in for the other.
    const TCase cases[] = {
        {"the first alternative, capital and full stop", u"ten\\10"_qs, u"Ten."_qs, true},
        {"the second alternative", u"ten\\10"_qs, u"10"_qs, true},
        {"neither", u"ten\\10"_qs, u"eleven"_qs, false},
        {"nothing typed for an answer", u"ten"_qs, u""_qs, false},
        {"nothing typed and nothing expected", u""_qs, u""_qs, true},
        {"something typed and nothing expected", u""_qs, u"ten"_qs, false},
        {"a Vietnamese capital folds as the script names do", u"Đúng"_qs, u"đúng"_qs, true},
        {"a number's decimal comma counts", u"2,5\\2.5"_qs, u"25"_qs, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs a new field, since Check leaves the field read-only.
        TExerciseEdit field(Box);
        field.SetAnswer(c.answer);
        field.SetText(c.typed);
        EXPECT_EQ(field.Check(), c.right);
        EXPECT_EQ(field.Status(), c.right ? TExerciseStatus::exNormal : TExerciseStatus::exWrong);
        EXPECT_EQ(field.Color(), c.right ? field.NormalColor : field.WrongColor);
        EXPECT_TRUE(field.ReadOnly()) << "a checked field takes no more typing";
    }
}

TEST(AnswerFields, ShowingTheAnswerShowsTheFirstAlternativeAndStopsCounting)
{
    struct TCase {
        QString answer, shown;
    };
    // A leading backslash does not make an empty first alternative: the text \10 is shown whole.
    const TCase cases[] = {{u"ten\\10"_qs, u"ten"_qs}, {u"\\10"_qs, u"\\10"_qs}, {u"ten"_qs, u"ten"_qs}};
    for (const TCase& c : cases) {
        TExerciseEdit field(Box);
        field.SetAnswer(c.answer);
        field.DoAnswer();
        EXPECT_EQ(field.Text(), c.shown);
        EXPECT_EQ(field.Mark(), 0);
        EXPECT_EQ(field.Status(), TExerciseStatus::exAnswered);
        EXPECT_EQ(field.Color(), field.AnswerColor);
        field.Reset();
        EXPECT_EQ(field.Text(), u""_qs);
        EXPECT_EQ(field.Mark(), 1);
        EXPECT_FALSE(field.ReadOnly());
    }
}

TEST(AnswerFields, CheckBoxesStepThroughTheirValues)
{
    struct TCase {
        TExerciseCheckMode mode;
        std::vector<int> values;  // after each press
    };
    // From 0, normal mode goes on between 1 and 2 and does not come back to 0, three-state passes
    // through 0 again, and an option stays ticked however often it is pressed.
    const TCase cases[] = {
        {TExerciseCheckMode::cmNormal, {1, 2, 1, 2}},
        {TExerciseCheckMode::cmThreeState, {1, 2, 0, 1}},
        {TExerciseCheckMode::cmOption, {1, 1, 1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TExerciseCheck box(Box);
        box.SetMode(c.mode);
        int repaints = 0;
        box.OnRepaint = [&](TExerciseCommonEdit&) { ++repaints; };
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_TRUE(box.MouseDown(20, 20));
            EXPECT_EQ(box.CheckValue(), c.values[i]) << "press " << i + 1;
        }
        // An option pressed again asks for a repaint even though its value stays 1, so there is at
        // least one repaint for each press.
        EXPECT_GE(repaints, int(c.values.size()));
        EXPECT_FALSE(box.MouseDown(5, 5)) << "outside";
        EXPECT_FALSE(box.RequireControl());
    }
}

TEST(AnswerFields, CheckBoxesAreMarkedByTheirMode)
{
    struct TCase {
        TExerciseCheckMode mode;
        QString answer;
        uint8_t value;
        bool right;
    };
    // A box left at 0 is right for the answer 0 in three-state mode but not in normal mode. An
    // option with the answer 2 is right when unticked, and one with the answer 0 is right neither
    // ticked nor unticked. Text that is no number, such as x, counts as 0.
    const TCase cases[] = {
        {TExerciseCheckMode::cmNormal, u"2"_qs, 2, true},     {TExerciseCheckMode::cmNormal, u"0"_qs, 0, false},
        {TExerciseCheckMode::cmOption, u"2"_qs, 0, true},     {TExerciseCheckMode::cmOption, u"2"_qs, 1, false},
        {TExerciseCheckMode::cmOption, u"1"_qs, 1, true},     {TExerciseCheckMode::cmOption, u"0"_qs, 0, false},
        {TExerciseCheckMode::cmOption, u"0"_qs, 1, false},    {TExerciseCheckMode::cmThreeState, u"0"_qs, 0, true},
        {TExerciseCheckMode::cmThreeState, u"x"_qs, 0, true},
    };
    for (const TCase& c : cases) {
        TExerciseCheck box(Box);
        box.SetMode(c.mode);
        box.SetAnswer(c.answer);
        box.SetCheckValue(c.value);
        EXPECT_EQ(box.Check(), c.right) << int(c.mode) << " " << c.answer.toStdString() << " " << int(c.value);
        EXPECT_TRUE(box.ReadOnly());
    }
}

TEST(AnswerFields, TheRepairBoxShowsWhileTheBoxHoldsTwo)
{
    TExerciseCheck box(Box);
    TExerciseEdit repair(Box.translated(0, 30));
    box.RepairBox = &repair;
    repair.SetText(u"corrected"_qs);
    box.MouseDown(20, 20);  // 1
    EXPECT_FALSE(repair.Visible());
    EXPECT_EQ(repair.Text(), u""_qs) << "cleared at 1";
    box.MouseDown(20, 20);  // 2
    EXPECT_TRUE(repair.Visible());
    box.Reset();
    EXPECT_FALSE(repair.Visible());
    box.SetAnswer(u"2"_qs);
    // Showing the answer sets the box to 2, which brings the repair field back just as the second
    // press did.
    box.DoAnswer();
    EXPECT_EQ(box.CheckValue(), 2);
    EXPECT_TRUE(repair.Visible());
    EXPECT_EQ(box.Mark(), 0);
}

TEST(AnswerFields, ChoosingAnOptionUnticksItsGroupOnly)
{
    TExerciseEditList list;
    std::vector<TExerciseCheck*> boxes;
    const int groups[] = {3, 3, 3, 4};
    for (int i = 0; i < 4; ++i) {
        auto box = std::make_unique<TExerciseCheck>(QRectF(0, i * 30, 20, 20));
        box->SetMode(TExerciseCheckMode::cmOption);
        box->GroupID = groups[i];
        // Set directly and before the box joins the list, the value clears no neighbour, so the
        // boxes can start ticked together.
        box->SetCheckValue(1);
        // The list will own the box, so this pointer is taken before the move and holds only as
        // long as the list keeps the box.
        boxes.push_back(box.get());
        list.Add(std::move(box));
    }
    // The second box covers y from 30 to 50. It is ticked already, so its group is cleared by the
    // press itself and not by a change of value.
    ASSERT_TRUE(list.MouseDown(5, 35));  // the second box
    EXPECT_EQ(boxes[0]->CheckValue(), 0);
    EXPECT_EQ(boxes[1]->CheckValue(), 1);
    EXPECT_EQ(boxes[2]->CheckValue(), 0);
    EXPECT_EQ(boxes[3]->CheckValue(), 1) << "another group";
}

TEST(AnswerFields, AChoiceListTakesItsItemsAndIsCaseSensitive)
{
    TExerciseList field(Box);
    // Once C++ has read the escapes, a single backslash divides items and a backtick marks the
    // answer without becoming part of it. The doubled backslash before c adds no empty item.
    field.SetItemText(u"a\\`b\\\\c"_qs);
    EXPECT_EQ(field.Items(), QStringList({u"a"_qs, u"b"_qs, u"c"_qs}));
    EXPECT_EQ(field.Answer(), u"b"_qs);
    field.SetText(u"B"_qs);
    EXPECT_FALSE(field.Check()) << "chosen, not typed: the exact item counts";
    field.Reset();
    field.SetText(u"b"_qs);
    EXPECT_TRUE(field.Check());
    field.DoAnswer();
    EXPECT_EQ(field.Text(), u"b"_qs);
}

TEST(AnswerFields, ThePressedFieldBecomesCurrentWithTheHostsControl)
{
    TExerciseEditList list;
    auto owned = std::make_unique<TExerciseEdit>(Box);
    // The reference is taken before the move, since owned is null afterwards.
    TExerciseEdit& field = *owned;
    list.Add(std::move(owned));
    field.SetText(u"old"_qs);
    TFakeControl control;
    std::vector<QString> events;
    list.OnCreateControl = [&](TExerciseEditList&, TExerciseCommonEdit& item) {
        events.push_back(u"create"_qs);
        // The list only announces that a control is wanted. The host attaches its own one here and
        // must detach it again in OnDeleteControl.
        item.SetControl(&control);
    };
    list.OnDeleteControl = [&](TExerciseEditList&, TExerciseCommonEdit& item) {
        events.push_back(u"delete"_qs);
        item.SetControl(nullptr);
    };
    ASSERT_TRUE(list.MouseDown(20, 20));
    ASSERT_TRUE(list.MouseUp(20, 20));
    EXPECT_EQ(list.ActiveItem(), &field);
    EXPECT_EQ(control.FText, u"old"_qs) << "the field's text goes into the control";
    control.FText = u"typed"_qs;
    // This press hits no field, yet the typed text has to be fetched before the control is gone,
    // as nothing could be read after SetControl(nullptr).
    list.MouseDown(500, 500);  // a press anywhere ends it
    EXPECT_EQ(list.ActiveItem(), nullptr);
    EXPECT_EQ(field.Text(), u"typed"_qs) << "and the control's text comes back";
    EXPECT_EQ(events, std::vector<QString>({u"create"_qs, u"delete"_qs}));
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.Items(1), nullptr);
    EXPECT_EQ(list.Items(0), &field);
}

TEST(AnswerFields, AReadOnlyFieldTooLongToShowStillTakesAPress)
{
    TExerciseEditList list;
    auto owned = std::make_unique<TExerciseEdit>(Box);
    TExerciseEdit& field = *owned;
    list.Add(std::move(owned));
    field.SetReadOnly(true);
    EXPECT_FALSE(list.MouseDown(20, 20)) << "a read-only field that fits takes nothing";
    // Drawn once with a text wider than its region.
    TDibCanvas canvas;
    canvas.SetCanvasSize(400, 100);
    ASSERT_TRUE(canvas.BeginScene());
    // 60 letters in a width of 100 leave fewer than 2 units for each, too little to fit. Read-only
    // does not stop SetText, only the learner.
    field.SetText(QString(60, u'w'));
    field.DrawContent(canvas, QPointF());
    canvas.EndScene();
    ASSERT_GT(field.TextWidth(), Box.width());
    bool created = false;
    list.OnCreateControl = [&](TExerciseEditList&, TExerciseCommonEdit&) { created = true; };
    EXPECT_TRUE(list.MouseDown(20, 20));
    EXPECT_TRUE(list.MouseUp(20, 20));
    EXPECT_TRUE(created) << "it gets a control to scroll in";
}

TEST(AnswerFields, AHintRevealsTheCurrentField)
{
    TExerciseEditList list;
    auto owned = std::make_unique<TExerciseEdit>(Box);
    TExerciseEdit& field = *owned;
    field.SetAnswer(u"ten\\10"_qs);
    list.Add(std::move(owned));
    EXPECT_FALSE(list.DoHint()) << "no current field";
    // No OnCreateControl is set, so a field can be current and reveal its answer without a
    // control.
    list.SetCurrent(&field);
    EXPECT_TRUE(list.DoHint());
    EXPECT_EQ(field.Text(), u"ten"_qs);
    EXPECT_EQ(list.ActiveItem(), nullptr);
}

TEST(AnswerFields, ClearingTellsTheHostOfEveryField)
{
    TExerciseEditList list;
    list.Add(std::make_unique<TExerciseEdit>(Box));
    list.Add(std::make_unique<TExerciseCheck>(Box));
    int deleted = 0;
    // Neither field was given a control, yet each one is announced, so a host must cope with the
    // call for a field it made nothing for.
    list.OnDeleteControl = [&](TExerciseEditList&, TExerciseCommonEdit&) { ++deleted; };
    list.Clear();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace kv
