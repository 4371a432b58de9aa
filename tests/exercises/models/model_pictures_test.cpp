/*
 * Checks that the tick, knob and mark strips appear where the models place them, and saves
 * pictures of the exercises before and after Done. The first tests look at the strips themselves
 * and at the rule that a host's strip replaces the built-in one while it exists. The others follow
 * one path: fill a model from a data text, click into regions of its content, draw it, and look
 * for ink in the regions the model reports. Drawing comes after the clicks, so that the pixels
 * show the new state.
 */
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "exercises/models/resources/exercise_strips.h"

#include "model_test_support.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Something is drawn in that rectangle of the model's content.
bool InkAt(const TExerciseModel& model, const QImage& picture, const QRectF& content)
{
    // Content units become view units by taking off the origin, then pixels by the scale: at scale
    // 2 and origin 0, a region 20 wide at 10 covers 40 pixels from 20. The picture must therefore
    // come from a draw at the model's present origin.
    const float scale = model.DibCanvas().ScaleFactor();
    const QRectF view = content.translated(-model.Origin());
    const QRect pixels(qFloor(view.left() * scale), qFloor(view.top() * scale), qCeil(view.width() * scale),
                       qCeil(view.height() * scale));
    return !test::PaintedBounds(picture.copy(pixels), 100).isEmpty();
}

TEST(ExerciseStrips, TheProgramDrawsItsOwnStrips)
{
    const TExerciseStrips& own = ExerciseStrips();
    struct TCase {
        // A reference, so the checks run on the shared strip itself.
        const TDEXImage& strip;
        int frames, size;
    };
    const TCase cases[] = {
        {own.dexCheck, 4, 20}, {own.dexQA, 3, 20}, {own.dexConnect, 2, 16}, {own.dexWrong, 1, 20}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.strip.objectName().toStdString());
        EXPECT_EQ(c.strip.Count(), c.frames);
        EXPECT_EQ(c.strip.Width(), c.size) << "units, at scale 2";
        EXPECT_EQ(c.strip.Height(), c.size);
        const QImage pixels = c.strip.CreateNewBitmap();
        // The frames lie side by side at two pixels a unit: 4 frames of 20 units make 160 by 40
        // pixels. The cuts below rely on this size, so a mismatch ends the test.
        ASSERT_EQ(pixels.size(), QSize(c.frames * c.size * 2, c.size * 2));
        for (int f = 0; f < c.frames; ++f) {
            const QImage frame = pixels.copy(f * c.size * 2, 0, c.size * 2, c.size * 2);
            EXPECT_FALSE(test::PaintedBounds(frame, 100).isEmpty()) << "frame " << f << " shows";
            // Each frame is compared with the ones before it, which covers every pair once, 6
            // pairs for 4 frames. Two equal frames would make two states look alike.
            for (int g = 0; g < f; ++g)
                EXPECT_NE(frame, pixels.copy(g * c.size * 2, 0, c.size * 2, c.size * 2))
                    << "frames " << g << " and " << f << " differ";
        }
        EXPECT_TRUE(pixels.save(test::OutputPath(u"exercise_strip_"_qs + c.strip.objectName() + u".png"_qs)));
    }
}

TEST(ExerciseStrips, AHostsStripIsDrawnWhileItLives)
{
    TStripRef ref(TExerciseStrip::Knobs);
    EXPECT_EQ(&ref.Get(), &ExerciseStrips().dexConnect);
    auto given = test::MakeStrip(2, 10);
    // Set tells whether the strip changed, so giving the same one again returns false.
    EXPECT_TRUE(ref.Set(given.get()));
    EXPECT_EQ(&ref.Get(), given.get());
    EXPECT_FALSE(ref.Set(given.get())) << "the same strip again";
    // The strip is destroyed without telling the reference, which must notice by itself and fall
    // back to the built-in knobs.
    given.reset();
    EXPECT_EQ(ref.Given(), nullptr) << "the host's strip went";
    EXPECT_EQ(&ref.Get(), &ExerciseStrips().dexConnect);
}

TEST(ModelPictures, MultipleChoiceShowsItsTicks)
{
    TQAExerciseModel model(QRectF(0, 0, 420, 330));
    model.TextColor = 0x00402010;
    // Each question is followed by the number of its right answer, counted from 1, and then its
    // answers: 2 picks the 4 out of 7, 4 and 9.
    model.SetDataText(
        u"Số nào là số chẵn?\\2\\7\r\n4\r\n9\\Chọn phép tính đúng:\\1\\12 + 8 = 20\r\n12 + 8 = 21\\"_qs);
    model.WaitUpdateTick();
    test::DrawModel(model);
    const QPointF tick = model.GetItem(0)->Answers[0].CheckRegion.center();
    // Clicks the 7, a wrong answer, so the picture after Done shows a mistake.
    ASSERT_TRUE(model.MouseDown(float(tick.x()), float(tick.y())));
    QImage picture = test::DrawModel(model);
    for (const TQAAnswerItem& answer : model.GetItem(0)->Answers)
        EXPECT_TRUE(InkAt(model, picture, answer.CheckRegion)) << "every answer has its tick";
    EXPECT_TRUE(test::SavePicture(model, u"exercise_multiple_choice"_qs));
    model.Done();
    EXPECT_TRUE(test::SavePicture(model, u"exercise_multiple_choice_done"_qs));
}

TEST(ModelPictures, TrueOrFalseShowsItsBoxes)
{
    TExerciseCheckerModel model(QRectF(0, 0, 420, 200));
    // The leading number is the right answer, 2 for a true statement and 1 for a false one.
    model.SetDataText(u"2\\Số 10 là số chẵn.\r\n1\\Số 7 là số chẵn.\r\n2\\Một nửa của 8 là 4."_qs);
    // The third box is left alone, so the ink check below also covers a box nobody has clicked.
    for (int i = 0; i < 2; ++i) {
        const QPointF box = model.GetItem(i)->ButtonRng.center();
        model.MouseDown(float(box.x()), float(box.y()));
    }
    const QImage picture = test::DrawModel(model);
    for (int i = 0; i < model.Count(); ++i)
        EXPECT_TRUE(InkAt(model, picture, model.GetItem(i)->ButtonRng)) << "box " << i << " shows, empty or not";
    EXPECT_TRUE(test::SavePicture(model, u"exercise_true_or_false"_qs));
    model.Done();
    const QImage done = test::DrawModel(model);
    const QRectF row = model.GetItem(0)->Region;
    // Looks only at the left edge of the row, as wide as the 20 units of the wrong mark; one click
    // on the first statement leaves it answered wrongly.
    EXPECT_TRUE(InkAt(model, done, QRectF(0, row.top(), 20, row.height()))) << "the wrong mark";
    EXPECT_TRUE(test::SavePicture(model, u"exercise_true_or_false_done"_qs));
}

TEST(ModelPictures, TheConnectorShowsItsKnobsAndLines)
{
    TExerciseMatcherModel model(QRectF(0, 0, 420, 200));
    // The list 2,3,1 gives the right partner of each left item, counted from 1: 3 + 4 belongs to
    // the second, 7, and 9 − 1 to the first, 8.
    model.SetDataText(u"3 + 4\r\n2 × 5\r\n9 − 1\\2,3,1\r\n8\r\n7\r\n10"_qs);
    for (int i = 0; i < 2; ++i) {
        const QPointF from = model.LeftItem(i)->ButtonRgn.center();
        const QPointF to = model.RightItem(i)->ButtonRgn.center();
        // A line is drawn by pressing on a left knob and releasing on a right one. Joining equal
        // rows makes both lines wrong and leaves the third pair open.
        model.MouseDown(float(from.x()), float(from.y()));
        model.MouseUp(float(to.x()), float(to.y()));
    }
    // Connections count from 0, unlike the list in the data text.
    ASSERT_EQ(model.LeftItem(1)->CurrentConnect, 1);
    const QImage picture = test::DrawModel(model);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(InkAt(model, picture, model.LeftItem(i)->ButtonRgn)) << "left knob " << i;
        EXPECT_TRUE(InkAt(model, picture, model.RightItem(i)->ButtonRgn)) << "right knob " << i;
    }
    EXPECT_TRUE(test::SavePicture(model, u"exercise_connector"_qs));
    model.Done();
    EXPECT_TRUE(test::SavePicture(model, u"exercise_connector_done"_qs));
}

TEST(ModelPictures, TheMultiCheckTableShowsItsCells)
{
    for (const auto style : {TExerciseMultiCheckStyle::mcOptions, TExerciseMultiCheckStyle::mcChecks}) {
        const bool options = style == TExerciseMultiCheckStyle::mcOptions;
        TExerMultiCheckModel model(QRectF(0, 0, 420, 220));
        model.Style = style;
        // The first line holds the headings, split by tabs. In the rows, the digits before the
        // backslash mark the right columns: 10 means the first, 01 the second.
        model.SetDataText(u"Phép tính\tĐúng\tSai\r\n10\\5 + 5 = 10\r\n01\\6 × 2 = 13\r\n10\\9 − 4 = 5"_qs);
        const TExerMultiCheckItem& first = *model.GetItem(0);
        // The answer columns start after the sentence, so half a column further is the middle of
        // the first cell.
        model.MouseDown(model.SentenceWidth() + model.ColumnWidth() / 2.0f, float(first.Region.center().y()));
        const QImage picture = test::DrawModel(model);
        // One of the two cells was clicked and the other not, and both must show something.
        for (int j = 0; j < 2; ++j) {
            const QRectF cell(model.SentenceWidth() + j * model.ColumnWidth(), first.Region.top(),
                              model.ColumnWidth(), first.Region.height());
            EXPECT_TRUE(InkAt(model, picture, cell)) << "cell " << j;
        }
        const QString name = options ? u"exercise_multi_check_options"_qs : u"exercise_multi_check"_qs;
        EXPECT_TRUE(test::SavePicture(model, name));
        model.Done();
        EXPECT_TRUE(test::SavePicture(model, name + u"_done"_qs));
    }
}

}  // namespace
}  // namespace kv
