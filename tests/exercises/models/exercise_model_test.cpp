/*
 * Checks the behaviour shared by exercise models: origin, size, visibility, scroll range, marking,
 * repainting and text drawing. Tests drive either the base class or TTallModel, which has a
 * settable content height and counts layouts and scroll reports. A recording host lists the calls
 * the model makes to it, and Take() returns that list and empties it, so each check sees only what
 * happened since the last one.
 */
#include "exercises/models/base/exercise_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/fields/exercise_edit.h"
#include "graphics/draw/dib_context_test_support.h"
#include "recording_host.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A model whose content is a fixed number of units high, counting what the
// base asks of it.
class TTallModel : public TExerciseModel {
public:
    explicit TTallModel(const QRectF& region) : TExerciseModel(region) {}

    int32_t GetExerciseHeight() const override { return Content; }
    void UpdateControl() override { ++Layouts; }
    void UpdateScrollbar() override
    {
        ++Reports;
        ReportVerticalRange();
    }
    // Only y is passed on, so this model scrolls vertically whatever x is asked for.
    void SetOrigin(QPointF value) override { ScrollVertically(value.y()); }
    // Opens the marking to the tests. The hint count has to be set first, because Marked takes it
    // from the field.
    float Score(int right, int count, int hints)
    {
        FHintCount = hints;
        return Marked(right, count);
    }

    int32_t Content = 0;
    int Layouts = 0;
    int Reports = 0;
};

TEST(ExerciseModel, TheOriginMovesOnlyByHalfAUnitOrMore)
{
    TExerciseModel model(QRectF(0, 0, 100, 100));
    test::TRecordingHost host(model);
    model.SetOrigin(QPointF(10, 0));
    host.Take();
    model.SetOrigin(QPointF(10.4, 0));
    EXPECT_EQ(model.Origin(), QPointF(10, 0));
    EXPECT_TRUE(host.Take().isEmpty());
    // Measured from the stored 10, as 10.4 was dropped: a step of 0.6 is enough where 0.4 was not.
    model.SetOrigin(QPointF(10.6, 0));
    EXPECT_EQ(model.Origin(), QPointF(10.6, 0)) << "stored as asked, not rounded";
    EXPECT_EQ(host.Take(), QStringList({u"refresh"_qs, u"origin"_qs}));
}

TEST(ExerciseModel, TheRegionIsItsSizeAlone)
{
    TTallModel model(QRectF(50, 60, 200, 100));
    EXPECT_EQ(model.Width(), 200);
    EXPECT_EQ(model.DibCanvas().CanvasWidth(), 20) << "descendants size the canvas";
    // Only the position differs from the region given at construction, so no layout follows.
    model.Resize(QRectF(5, 5, 200, 100));
    EXPECT_EQ(model.Layouts, 0) << "the same size elsewhere is no change";
    model.Resize(QRectF(0, 0, 300, 100));
    EXPECT_EQ(model.Layouts, 1);
    const float scale = model.DibCanvas().ScaleFactor();
    EXPECT_EQ(model.DibCanvas().CanvasWidth(), qRound(300 * scale));
}

TEST(ExerciseModel, AHiddenModelLaysOutWhenItIsShown)
{
    TTallModel model(QRectF(0, 0, 200, 100));
    test::TRecordingHost host(model);
    model.SetVisible(false);
    EXPECT_EQ(model.DibCanvas().CanvasWidth(), 256) << "a hidden model keeps a small canvas";
    // A size change while hidden is only remembered: no layout runs and the host hears nothing
    // until the model is shown.
    model.Resize(QRectF(0, 0, 300, 150));
    EXPECT_EQ(model.Layouts, 0);
    EXPECT_TRUE(host.Take().isEmpty());
    model.SetVisible(true);
    EXPECT_EQ(model.Layouts, 1);
    EXPECT_EQ(model.Reports, 1);
    EXPECT_EQ(host.Count(u"refresh"_qs), 1);
    model.SetVisible(false);
    model.SetVisible(true);
    EXPECT_EQ(model.Layouts, 1) << "the layout was owed once";
}

TEST(ExerciseModel, TheRequestPictureTakesItsHeightAndSixteen)
{
    TExerciseModel model(QRectF(0, 0, 200, 100));
    EXPECT_EQ(model.RequestHeight(), 0);
    QImage request(100, 60, QImage::Format_ARGB32_Premultiplied);
    request.setDevicePixelRatio(2);
    model.SetRequestBitmap(request);
    // The 16 comes only with a picture, as the height is 0 without one.
    EXPECT_EQ(model.RequestHeight(), 30 + 16) << "60 pixels at scale 2 are 30 units";
}

TEST(ExerciseModel, AVerticalModelReportsItsRangeAndKeepsItsOriginInside)
{
    TTallModel model(QRectF(0, 0, 100, 100));
    test::TRecordingHost host(model);
    model.Content = 250;
    model.UpdateScrollbar();
    // The range is content less view, 250 - 100 = 150. With 80 units of content it is -20,
    // reported as it is with the bar hidden.
    EXPECT_EQ(host.Take(), QStringList({u"scroll 150 0 shown"_qs}));
    // Held to the end of the range, 150. Asking for 300 next gives 150 again, which is no move, so
    // the host is not called.
    model.SetOrigin(QPointF(0, 400));
    EXPECT_EQ(model.Origin().y(), 150);
    EXPECT_EQ(host.Take(), QStringList({u"refresh"_qs, u"origin"_qs}));
    model.SetOrigin(QPointF(0, 300));
    EXPECT_TRUE(host.Take().isEmpty()) << "already at the end";
    model.ChangeOrigin(-20);
    EXPECT_EQ(model.Origin().y(), 130);
    model.UpdateScrollbar();
    EXPECT_EQ(model.Origin().y(), 0) << "a report starts at the top";
    model.Content = 80;
    // Drops the calls from the scrolling above, so that the next check sees the new report alone.
    host.Take();
    model.UpdateScrollbar();
    EXPECT_EQ(host.Take(), QStringList({u"scroll -20 0 hidden"_qs}));
    model.SetOrigin(QPointF(0, 10));
    EXPECT_EQ(model.Origin().y(), 0) << "content that fits does not scroll";
}

TEST(ExerciseModel, HintsAreForThePupilStillAtWork)
{
    TExerciseModel model(QRectF(0, 0, 100, 100));
    EXPECT_TRUE(model.CanHint());
    EXPECT_TRUE(model.CanDone());
    // The base Done returns 0 and leaves the state at esDoing; it is Answer that ends the work and
    // turns off both hints and marking.
    EXPECT_EQ(model.Done(), 0);
    EXPECT_EQ(model.Status(), TExerciseState::esDoing) << "the base marks nothing";
    model.Answer();
    EXPECT_EQ(model.Status(), TExerciseState::esAnswered);
    EXPECT_FALSE(model.CanHint());
    EXPECT_FALSE(model.CanDone());
}

TEST(ExerciseModel, AScoreStaysWithinZeroAndOne)
{
    TTallModel model(QRectF(0, 0, 100, 100));
    struct TCase {
        int right, count, hints;
        float score;
    };
    // Each hint costs one right answer: (3 - 1) / 4 = 0.5, and (1 - 2) / 4 is below zero and gives
    // 0. A count of 0 gives 0 rather than a division by zero.
    const TCase cases[] = {{4, 4, 0, 1}, {3, 4, 1, 0.5f}, {1, 4, 2, 0}, {0, 4, 2, 0}, {0, 0, 0, 0}};
    for (const TCase& c : cases) {
        EXPECT_FLOAT_EQ(model.Score(c.right, c.count, c.hints), c.score)
            << c.right << " of " << c.count << " with " << c.hints << " hints";
        EXPECT_EQ(model.Status(), TExerciseState::esDone);
    }
}

TEST(ExerciseModel, TheFieldsAskTheModelToRepaint)
{
    TExerciseModel model(QRectF(0, 0, 100, 100));
    test::TRecordingHost host(model);
    // Add takes over the field and returns a reference to it, so the test can go on using it.
    TExerciseCommonEdit& added = model.Children().Add(std::make_unique<TExerciseEdit>(QRectF(0, 0, 10, 10)));
    added.Repaint();
    EXPECT_EQ(host.Take(), QStringList({u"refresh"_qs}));
}

TEST(ExerciseModel, DrawTextMapsItsAlignment)
{
    TExerciseModel model(QRectF(0, 0, 200, 40));
    TDibCanvas& canvas = model.DibCanvas();
    // Twice the rectangle's 200 by 40 units, so the right edge lies near pixel 400 and centred
    // text would start near 200, well short of the 300 checked below.
    canvas.SetCanvasSize(400, 80);
    ASSERT_TRUE(canvas.BeginScene());
    canvas.Clear();
    TExerciseModel::DrawText(canvas, QRectF(0, 0, 200, 40), u"x"_qs, {}, 0, TTextAlign::Trailing, false, true);
    // The scene is closed before the bitmap is examined for painted pixels.
    canvas.EndScene();
    const QRect ink = test::PaintedBounds(*canvas.Bitmap());
    EXPECT_GT(ink.left(), 300) << "trailing text stands at the right edge";
}

}  // namespace
}  // namespace kv
