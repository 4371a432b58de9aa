// Lengths and places that scripts and stored data give a layout may be the
// largest a 32-bit number holds (a script's 3e9 arrives saturated): every
// model keeps them drawable and adds them up without overflowing. Signed
// overflow stops these programs (the sanitizer does not recover).
#include "exercises/models/base/layout_length.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/list/yol_list_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/models/tracker/tracker_model.h"
#include "graphics/image/large_image.h"
#include "model_test_support.h"
#include "tracker_samples.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

// The two ends of the range. Smallest has no positive counterpart in 32 bits, so even changing its
// sign would overflow.
constexpr int32_t Largest = std::numeric_limits<int32_t>::max();
constexpr int32_t Smallest = std::numeric_limits<int32_t>::min();
// The expected sums below go up to 4 * L + 12 in plain int arithmetic, so the limit must stay
// under a quarter of Largest for them to fit.
constexpr int32_t L = MaxLayoutLength;

TEST(LargestLengths, AListAddsItsHeightsAndSpacingsWide)
{
    test::TExerciseLog log;
    TYolListModel model(QRectF(0, 0, 300, 200));
    model.SetEnableUpdated(true);
    for (const char* text : {"a", "b", "c"})
        model.AddItem(QString::fromLatin1(text));
    model.SetTopSpacing(Largest);
    model.SetBottomSpacing(Largest);
    model.SetMinimumHeight(Largest);
    EXPECT_EQ(model.MinimumHeight(), L);
    // Top spacing and two items stand above the third item, each limited to L.
    EXPECT_EQ(model.GetListItem(2)->y, 3 * L);
    EXPECT_EQ(model.MaxHeight(), 4 * L) << "three items and the bottom spacing";
    test::DrawModel(model);

    // The host's measure and its spacing, the largest too.
    model.ItemSpacing = Largest;
    model.UpdateControl();
    EXPECT_EQ(model.GetListItem(0)->Height, L);
    model.AutoLineHeight = false;
    model.OnMeasureItem = [](TYolListModel&, int, TYolListItem& item, int32_t& h) {
        h = Largest;
        item.TextHeight = Largest;
    };
    model.UpdateControl();
    // The host's measure is limited to L and the item comes out 4 units taller, while its text
    // height stays at L.
    EXPECT_EQ(model.GetListItem(0)->Height, L + 4);
    EXPECT_EQ(model.GetListItem(0)->TextHeight, L);
    EXPECT_EQ(model.MaxHeight(), 3 * (L + 4) + L);
    test::DrawModel(model);

    // Columns: each item alone, after the first column left empty, the
    // column width two thirds of the region.
    model.SetColumnWidth(Largest);
    EXPECT_EQ(model.ColumnWidth(), 200);
    EXPECT_EQ(model.ColumnCount(), 4);
    test::DrawModel(model);

    model.SetTopSpacing(Smallest);
    // A width of 0 puts the items back in one column, where the first stands at the top spacing,
    // here a negative one.
    model.SetColumnWidth(0);
    EXPECT_EQ(model.TopSpacing(), -L);
    EXPECT_EQ(model.GetListItem(0)->y, -L);
}

TEST(LargestLengths, ATrueOrFalseBoxIsOfADrawableSize)
{
    TExerciseCheckerModel model(QRectF(0, 0, 400, 300));
    model.SetDataText(u"1\\Trời màu xanh.\r\n2\\Lửa lạnh."_qs);
    const auto ticks = test::MakeStrip(4, 20);
    // The strip stays owned by the test and lives through all the draws below.
    model.SetCheckBitmap(ticks.get());
    model.SetBoxSize(Smallest);
    // A size cannot be negative and stops at 0, whereas the distance further down may go to -L.
    EXPECT_EQ(model.BoxSize(), 0);
    test::DrawModel(model);
    model.SetBoxSize(Largest);
    model.SetItemDistance(Largest);
    EXPECT_EQ(model.BoxSize(), L);
    EXPECT_EQ(model.ItemDistance(), L);
    // Two rows with a box of L each; the distance between them may add to that.
    EXPECT_GE(model.ExerciseHeight(), 2 * L);
    test::DrawModel(model);
    model.SetItemDistance(Smallest);
    EXPECT_EQ(model.ItemDistance(), -L);
}

TEST(LargestLengths, AChoiceNumbersAndIndentsWithinRange)
{
    TQAExerciseModel model(QRectF(0, 0, 400, 300));
    model.SetDataText(u"one\\1\\a\r\nb\\two\\2\\a\r\nb\\"_qs);
    model.SetStartNumber(Largest);
    model.SetNumberWidth(Largest);
    model.WaitUpdateTick();
    EXPECT_EQ(model.NumberWidth(), L);
    EXPECT_EQ(model.Indent(), L + 25);
    // The first question already takes Largest, so counting on for the second would overflow.
    EXPECT_EQ(model.GetItem(1)->ItemIndex, Largest) << "the numbers stop at the largest";
    test::DrawModel(model);
}

TEST(LargestLengths, AHotRegionPictureScrollsByAnyDeltaAndRegionsAnywhere)
{
    TTrackerModel model(QRectF(0, 0, 120, 30));
    test::TKeyboardSample().Fill(model);
    // Starting from 20 makes the next step a real test: 20 and Largest together do not fit in 32
    // bits.
    model.ChangeOrigin(20);
    model.ChangeOrigin(Largest);
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 50)) << "the end of the 80-unit picture";
    model.ChangeOrigin(Smallest);
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 0));
    // The corners are so far apart that the width of this rectangle would not fit in an int, so
    // the corners are limited before anything measures it.
    TTrackerItem& far = model.AddItem(QRect(QPoint(Smallest, Smallest), QPoint(Largest, Largest)), u"far"_qs);
    EXPECT_EQ(far.Region,
              QRect(QPoint(-MaxLayoutExtent, -MaxLayoutExtent), QPoint(MaxLayoutExtent, MaxLayoutExtent)));
    model.ShowHotRegion = true;
    model.SetSelText(u"far"_qs);
    EXPECT_EQ(model.SelItem(), &far);
    // Selecting the item scrolls towards it, and the scroll stops at 50, the 80 units of the
    // picture less the 30 in view.
    EXPECT_EQ(model.LocalOrigin(), QPoint(0, 50));
    test::DrawModel(model);
}

// A blank page 600 units high, which leaves 400 to scroll in the 200 high models below.
std::unique_ptr<TLargeImage> Page()
{
    QImage page(300, 600, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    auto picture = std::make_unique<TLargeImage>(2048);
    picture->SplitFromBitmap(page);
    return picture;
}

TEST(LargestLengths, APictureWithItemsScrollsToTheFarthestRectangle)
{
    TExerComplexModel model(QRectF(0, 0, 300, 200));
    model.SetPicture(Page());
    model.ScrollInView(QRect(QPoint(0, 0), QPoint(10, Largest)));
    EXPECT_EQ(model.Origin().y(), 400) << "the end of the page";
    // Starts from the end of the page, so reaching 0 shows a scroll back up and not an origin that
    // never moved.
    model.ScrollInView(QRect(QPoint(0, Smallest), QPoint(10, 0)));
    EXPECT_EQ(model.Origin().y(), 0);
}

TEST(LargestLengths, QuestionerButtonsStandWithinRangeAndNumbersHaveNoPredecessor)
{
    TExerQuestionerModel model(QRectF(0, 0, 300, 200));
    model.SetPicture(Page());
    model.Questions().Add(std::make_unique<TExerQuestionItem>());
    const TExerPicMatchButton& button = model.AddButton(Smallest, Smallest, u"1"_qs);
    EXPECT_EQ(button.Position(), QPoint(-MaxLayoutExtent, -MaxLayoutExtent));
    // The home place must be limited together with the position.
    EXPECT_EQ(button.Home(), button.Position());
    // With the page scrolled by 100, drawing has to take the origin from the button's place; from
    // Smallest that would overflow.
    model.SetOrigin(QPointF(0, 100));
    ASSERT_EQ(model.Origin().y(), 100);
    test::DrawModel(model);
    EXPECT_EQ(model.Questions().NumberedQuestion(1), model.Questions().GetQuestion(0));
    // Questions are numbered from 1, so 0 and 2 lie just outside the single question, and taking 1
    // from Smallest to get an index would overflow.
    for (int32_t number : {Smallest, 0, 2, Largest})
        EXPECT_EQ(model.Questions().NumberedQuestion(number), nullptr) << number;
}

}  // namespace
}  // namespace kv
