// The answer field's dotted guide lines, and the field as the editing
// control of an exercise's answer field.
#include "textfield_scene.h"

#include "exercises/models/fields/exercise_edit.h"
#include "graphics/image/dib_object.h"

#include <QImage>
#include <cmath>
#include <vector>

namespace kv::test {
namespace {

// Draws answer fields in a loaded scene and reads the pictures back pixel by pixel. OnlyGuides
// strips the fill and border so that what is left can be measured, and InkBands turns such a
// picture into the heights of its lines. The tests compare those heights with the line height,
// look at the colours along one row, and check what a new field and a clone start with. The last
// test links a field to an answer and follows the text into the editor and back out.
struct TTextfieldGuides : TTextfieldScene {};

// A field of 200 × 60 that shows nothing but its guide lines, in red.
std::function<void(TDGObjTextfield&)> OnlyGuides()
{
    return [](TDGObjTextfield& f) {
        f.SetSize(200, 60);
        f.SetPropsFromText(u"Fill:0\rBorderSize:0\r");
    };
}

// The middle rows of the bands of the picture's rows that hold ink.
std::vector<float> InkBands(const QImage& picture)
{
    std::vector<float> bands;
    int start = -1;
    // Runs one step past the last row: there no pixel is read and ink stays false, which closes a
    // band that touches the bottom edge.
    for (int y = 0; y <= picture.height(); ++y) {
        bool ink = false;
        for (int x = 0; y < picture.height() && x < picture.width() && !ink; ++x)
            ink = qAlpha(picture.pixel(x, y)) > 0;
        if (ink && start < 0)
            start = y;
        if (!ink && start >= 0) {
            // The cast comes before the division, so half rows survive: ink in rows 14 and 15 ends
            // at y = 16 and gives (14 + 16 - 1) / 2 = 14.5.
            bands.push_back(float(start + y - 1) / 2);
            start = -1;
        }
    }
    return bands;
}

TEST_F(TTextfieldGuides, DottedLinesRunOneALineDownTheField)
{
    auto& field = LoadField(OnlyGuides());
    field.SetLineHeight(15, true);
    // The low byte of the colour is red, as the pixel check below confirms.
    field.SetDotsColor(0x0000FF);
    EXPECT_TRUE(InkBands(field.TextPicture()->Image()).empty()) << "no lines until they are switched on";
    field.SetDrawDots(true);
    const QImage& picture = field.TextPicture()->Image();
    const std::vector<float> bands = InkBands(picture);
    ASSERT_GE(bands.size(), 3u);
    EXPECT_GT(bands.front(), 5) << "the first under the first line's baseline";
    EXPECT_LT(bands.front(), 25);
    for (size_t i = 1; i < bands.size(); ++i)
        EXPECT_NEAR(bands[i] - bands[i - 1], 15, 1) << "one a line";
    // One more step of 15 would fall past row 59, the last of a field 60 high.
    EXPECT_GT(bands.back() + 15, 59) << "down to the bottom of the field";
    // Red at half opacity, broken into dots.
    const int row = int(std::lround(bands.front()));
    int strongest = 0, clear = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb p = picture.pixel(x, row);
        strongest = std::max(strongest, qAlpha(p));
        clear += qAlpha(p) < 10;
        if (qAlpha(p) > 0) {
            // The margin grows with the opacity: at alpha 80 red must lead blue by more than 40.
            EXPECT_GT(qRed(p), qBlue(p) + qAlpha(p) / 2) << x;
        }
    }
    EXPECT_GT(strongest, 40);
    EXPECT_LE(strongest, 140) << "half transparent";
    EXPECT_GT(clear, picture.width() / 5) << "dotted, not solid";
}

TEST_F(TTextfieldGuides, ALineHeightBelowAPixelDrawsOneLine)
{
    auto& field = LoadField(OnlyGuides());
    // InkBands joins neighbouring rows, so the single band expected here means one unbroken
    // stretch of ink.
    field.SetLineHeight(-3, true);
    field.SetDrawDots(true);
    EXPECT_EQ(InkBands(field.TextPicture()->Image()).size(), 1u);
}

TEST_F(TTextfieldGuides, AFieldAndItsCloneStartWithoutLines)
{
    TDGObjTextfield made;
    EXPECT_FALSE(made.DrawDots());
    EXPECT_EQ(made.DotsColor(), 0xBE8634u);
    auto& field = LoadField();
    field.SetDrawDots(true);
    field.SetDotsColor(0x0000FF);
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(field);
    auto* copy = dynamic_cast<TDGObjTextfield*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->DrawDots());
    // The clone has neither the source's red nor the colour of a newly made field.
    EXPECT_EQ(copy->DotsColor(), 0u);
}

TEST_F(TTextfieldGuides, APictureOfGuideLinesUnderTypedLines)
{
    View = {260, 120};
    auto& field = LoadField([](TDGObjTextfield& f) {
        f.SetSize(220, 90);
        f.SetPropsFromText(u"FillColor:$00F0FFFF\rBorderColor:$00804000\r");
    });
    field.SetDrawDots(true);
    Type(QStringLiteral("Bảy cộng năm bằng mười hai, chín trừ bốn bằng năm"));
    Frames(2);
    const QImage& shown = Shown();
    EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("textfield_guides.png"))));
    ASSERT_GE(field.Lines().size(), 2u);
    // The lines' blue shows on the fill below the text.
    int blue = 0;
    for (int y = 10; y < 100; ++y)
        for (int x = 24; x < 236; ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The fill does not count, as its blue (F0) is below its red (FF).
            blue += c.blue() > c.red() + 30 && c.blue() > c.green();
        }
    EXPECT_GT(blue, 3 * 40);
    ExpectShownAsDrawn();
}

TEST_F(TTextfieldGuides, AnAnswerFieldTakesItsTextBackWhenItsEditorGoes)
{
    TExerciseEdit answer(QRectF(0, 0, 200, 40));
    answer.SetText(QStringLiteral("hai"));
    auto& field = LoadField();
    answer.SetControl(&field);
    answer.PushTextToControl();
    EXPECT_EQ(field.Text(), QStringLiteral("hai")) << "the answer's text goes into the editor";
    Type(QStringLiteral(" mươi"));
    EXPECT_NE(field.GetCanvasBitmap(), nullptr);
    // Called while the field still exists, as the answer reads the typed text from it before
    // letting go of the pointer.
    answer.ControlDestroying(&field);
    EXPECT_EQ(answer.Text(), QStringLiteral("hai mươi"));
    EXPECT_EQ(answer.Control(), nullptr);
}

}  // namespace
}  // namespace kv::test
