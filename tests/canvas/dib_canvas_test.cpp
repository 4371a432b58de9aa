#include "canvas/dib_canvas.h"

#include "canvas/fixed_text_engine.h"
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TFixedCanvas;

TEST(DibCanvasSurface, NewCanvasIsTwentyPixelsAtTheContentScale)
{
    TFixedCanvas c(20, 20);
    EXPECT_EQ(c->CanvasWidth(), 20);
    EXPECT_EQ(c->CanvasHeight(), 20);
    EXPECT_FLOAT_EQ(c->Width(), 10);
    EXPECT_FLOAT_EQ(c->Height(), 10);
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2);
    EXPECT_EQ(c->Opacity(), 100);
    EXPECT_EQ(c->TextColor(), 0u);
    EXPECT_EQ(c->OriginX(), 0);
    EXPECT_EQ(c->OriginY(), 0);
    EXPECT_EQ(c->CanvasRect(), QRectF(0, 0, 20, 20));
    TDibCanvas platform;
    EXPECT_EQ(platform.Bitmap()->size(), QSize(20, 20));
}

// A side below 1 falls back to 20, the size of a new canvas, and one above 4096 is cut to 4096; 1
// and 4096 themselves are kept.
TEST(DibCanvasSurface, SizesAreClampedToTheRangeAContextCanHave)
{
    struct Case {
        int w, h;
        QSize expected;
    };
    const Case cases[] = {{0, 5000, {20, 4096}}, {-3, 4095, {20, 4095}}, {1, 4096, {1, 4096}}, {300, 1, {300, 1}}};
    for (const Case& c : cases) {
        TDibCanvas canvas;
        canvas.SetCanvasSize(c.w, c.h);
        EXPECT_EQ(canvas.Bitmap()->size(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(QSize(canvas.CanvasWidth(), canvas.CanvasHeight()), c.expected);
    }
}

TEST(DibCanvasSurface, TheSameSizeKeepsContextAndContent)
{
    TDibCanvas canvas;
    canvas.SetCanvasSize(40, 30);
    TDGDibContext* context = canvas.Context();
    // The fill marks the content: a context made anew or cleared by the second call would lose the
    // red.
    canvas.Bitmap()->fill(Qt::red);
    canvas.SetCanvasSize(40, 30);
    EXPECT_EQ(canvas.Context(), context);
    EXPECT_EQ(canvas.Bitmap()->pixel(5, 5), QColor(Qt::red).rgba());
}

TEST(DibCanvasSurface, BorrowedContextsAndBitmapsStayTheirOwners)
{
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    {
        // The inner block destroys the canvas before the image is read, which shows that the
        // drawing went into the caller's image and that the image outlives the canvas.
        auto canvas = TDibCanvas::CreateFromBitmap(&image);
        EXPECT_EQ(canvas->CanvasWidth(), 64);
        EXPECT_FLOAT_EQ(canvas->Height(), 16);
        ASSERT_TRUE(canvas->BeginScene());
        canvas->FillRect(QRectF(0, 0, 4, 4), 0x0000FF, 1);
        canvas->EndScene();
    }
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));

    // Declared before the canvas, so the borrowed context is still alive when the canvas is
    // destroyed.
    TDGDibContext context(30, 10);
    TDibCanvas canvas;
    canvas.SetCanvasContext(&context);
    EXPECT_EQ(canvas.Context(), &context);
    EXPECT_EQ(canvas.CanvasWidth(), 30);
    // Taking the context away leaves a canvas without a bitmap: no scene can begin and fills do
    // nothing, but measuring goes on because it needs just the layout font.
    canvas.SetCanvasContext(nullptr);
    EXPECT_EQ(canvas.Bitmap(), nullptr);
    EXPECT_EQ(canvas.Canvas(), nullptr);
    EXPECT_FALSE(canvas.BeginScene());
    canvas.FillRect(QRectF(0, 0, 4, 4), 0, 1);  // nothing to draw on, nothing happens
    EXPECT_GT(canvas.TextWidth(u"abc"), 0);     // text still measures
}

TEST(DibCanvasFonts, LayoutFontFollowsSizeScaleStyleAndScript)
{
    TFixedCanvas c;
    // 12 points * 96 / 72 * 2 = 32 pixels. Each setter below must reach the engine at once,
    // without a call to UpdateFont.
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, 32);
    EXPECT_EQ(c->Baseline(), 24);
    EXPECT_FLOAT_EQ(c->BaselineLocal(), 12);
    EXPECT_FLOAT_EQ(c->SpaceWidth(), 4);
    c->SetFontSize(9);
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, 24);
    c->SetScaleFactor(1);
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, 12);
    // Script mode takes 4 points off the font size, so 9 points become 5, about 6.67 pixels at
    // scale 1.
    c->SetScriptMode(1);
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, (9 - 4) * 96.0 / 72);
    c->SetScriptMode(0);
    c->SetFontStyle(fsBold | fsItalic | fsUnderline);
    EXPECT_TRUE(c.engine->Font().Bold);
    EXPECT_TRUE(c.engine->Font().Italic);
    EXPECT_TRUE(c.engine->Font().Underline);
    c->SetFontFamily(QStringLiteral("Times New Roman"));
    EXPECT_EQ(c.engine->Font().Family, QStringLiteral("Times New Roman"));
}

TEST(DibCanvasFonts, ResetToDefaultScaleWaitsForTheNextFontChange)
{
    TFixedCanvas c;
    c->SetScaleFactor(1);
    // The factor returns to 2 at once, but the font stays at the 16 pixels made for scale 1 until
    // UpdateFont makes it anew at 32.
    c->ResetToDefaultScale();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 2);
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, 16);
    c->UpdateFont();
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, 32);
}

TEST(DibCanvasFonts, ASizeThePlatformCannotMakeKeepsTheLastMetrics)
{
    TFixedCanvas c;
    c->SetFontSize(4);
    // A size of 0 points cannot be made, so the font of the line before stays: 4 points, 10.67
    // pixels, with its base line at 8.
    c->SetScriptMode(1);  // (4 − 4) points
    EXPECT_EQ(c->Baseline(), 8);
    EXPECT_DOUBLE_EQ(c.engine->Font().PixelSize, 4 * 96.0 / 72 * 2);
}

TEST(DibCanvasFonts, WithoutFontPackagesBitmapFontsFallBackToTheLayout)
{
    TFixedCanvas c;
    // Asking for bitmap fonts when none can be found must not break measuring: the width is that
    // of the layout.
    c->SetUseDibFont(true);
    EXPECT_EQ(c->DibFont(), nullptr);
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab"), 16);
}

TEST(DibCanvasText, TrailingBlanksCountAsSpaceWidths)
{
    TFixedCanvas c;
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab"), 16);
    // Trailing blanks are not lost from the width: 16 + 2 * 4 = 24 units.
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab  "), 16 + 2 * c->SpaceWidth());
    EXPECT_FLOAT_EQ(c->TextWidth(u"a b"), 20);
    EXPECT_FLOAT_EQ(c->TextWidth(u""), 0);
    EXPECT_FLOAT_EQ(c->TextHeight(), 16);
    EXPECT_FLOAT_EQ(c->LineHeight(), 16);
    c->SetFontStyle(fsBold);
    // A bold glyph is 19.2 pixels wide against 16 for a plain one.
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab"), 2 * 19.2f / 2);
}

TEST(DibCanvasText, TextOutPlacesTheLineTopAndHonoursBaselineAndRight)
{
    struct Case {
        // Base line alignment lifts the run by the 24 pixels above it, 40.5 to 16.5; right
        // alignment moves it left by its 32 pixels, 30.5 to -1.5. The returned width is 16 in
        // every case.
        const char* name;
        TDibFontDrawTextOptions align;
        QPointF expected;  // device top-left of the drawn run
    };
    // (10, 20) in canvas units with origin (5, 0) is (30, 40) device pixels;
    // the layout places its run at whole pixels plus a half.
    const Case cases[] = {
        {"top left", dtoLeft, {30.5, 40.5}},
        {"base line", dtoBaseline, {30.5, 16.5}},
        {"right end", dtoRight, {-1.5, 40.5}},
        {"right end on the base line", TDibFontDrawTextOptions(dtoRight) | dtoBaseline, {-1.5, 16.5}},
    };
    for (const Case& k : cases) {
        TFixedCanvas c;
        c->SetViewPort(5, 0);
        c->SetTextAlignment(k.align);
        EXPECT_FLOAT_EQ(c->TextOut(10, 20, u"ab"), 16) << k.name;
        ASSERT_EQ(c.engine->Runs.size(), 1u) << k.name;
        EXPECT_EQ(c.engine->Runs[0].TopLeft, k.expected) << k.name;
    }
}

TEST(DibCanvasText, ScriptModesShiftTextByWholePixels)
{
    // At 19 points the script size of 15 points has its base line at 30
    // device pixels: superscript 10 pixels up, subscript 7 down.
    const struct {
        int mode;
        double shift;
    } cases[] = {{1, -10}, {-1, 7}};
    for (const auto& k : cases) {
        TFixedCanvas c;
        // The script size is 19 - 4 = 15 points, or 40 pixels. The line would start at y 40.5, so
        // superscript lands at 30.5 and subscript at 47.5.
        c->SetFontSize(19);
        c->SetScriptMode(k.mode);
        ASSERT_EQ(c->Baseline(), 30);
        c->TextOut(0, 20, u"x");
        ASSERT_EQ(c.engine->Runs.size(), 1u);
        EXPECT_DOUBLE_EQ(c.engine->Runs[0].TopLeft.y(), 40.5 + k.shift) << k.mode;
    }
}

TEST(DibCanvasText, TextOutDrawsInTheTextColourAndOpacity)
{
    TFixedCanvas c(60, 40);
    c->SetTextColor(0xFF0000);  // blue
    c->SetOpacity(50);
    c->TextOut(0, 0, u"a");
    const QImage& pixels = c.Pixels();
    // Half opacity scales the stored blue as well; unpremultiplying brings it back to 255 and
    // leaves alpha near 128.
    const QRgb p = qUnpremultiply(pixels.pixel(4, 12));
    EXPECT_NEAR(qBlue(p), 255, 2);
    EXPECT_NEAR(qAlpha(p), 128, 1);
    EXPECT_EQ(qRed(p), 0);
}

TEST(DibCanvasText, DrawTextAlignsLinesInTheRectangle)
{
    struct Case {
        const char* name;
        float width;
        TDibFontDrawTextOptions flag;
        std::vector<QPointF> tops;  // device top-left of each drawn line
        float height;
    };
    // The rectangle is 40 high (80 device pixels); "ab cd" is 72 pixels
    // wide, each word 32, a line 32 high.
    const Case cases[] = {
        {"one line", 40, dtoLeft, {{0.5, 0.5}}, 16},
        {"centre", 40, dtoCenter, {{4.5, 0.5}}, 16},
        {"right", 40, dtoRight, {{8.5, 0.5}}, 16},
        {"bottom", 40, dtoBottom, {{0.5, 48.5}}, 16},
        {"vertical centre", 40, dtoVCenter, {{0.5, 24.5}}, 16},
        {"wrapped", 30, dtoWordBreak, {{0.5, 0.5}, {0.5, 32.5}}, 32},
        {"wrapped right", 30, TDibFontDrawTextOptions(dtoWordBreak) | dtoRight, {{28.5, 0.5}, {28.5, 32.5}}, 32},
        {"measured", 30, TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate, {}, 32},
    };
    for (const Case& k : cases) {
        TFixedCanvas c(100, 100);
        EXPECT_FLOAT_EQ(c->DrawText(QRectF(0, 0, k.width, 40), u"ab cd", k.flag), k.height) << k.name;
        ASSERT_EQ(c.engine->Runs.size(), k.tops.size()) << k.name;
        for (size_t i = 0; i < k.tops.size(); ++i)
            EXPECT_EQ(c.engine->Runs[i].TopLeft, k.tops[i]) << k.name << " line " << i;
    }
}

TEST(DibCanvasText, CalcTextCountsTheWrappedLines)
{
    TFixedCanvas c;
    // 20 units are 40 pixels: one word of 32 fits, two with their blank need 72, so each word gets
    // a line.
    EXPECT_FLOAT_EQ(c->CalcText(QRectF(0, 0, 20, 10), u"ab cd ef"), 3 * 16);
    // A carriage return, a line feed and the pair of both each count as one break, which gives
    // four lines.
    EXPECT_FLOAT_EQ(c->CalcText(QRectF(0, 0, 400, 10), u"ab\rcd\r\nef\ngh"), 4 * 16);
    EXPECT_FLOAT_EQ(c->CalcText(QRectF(0, 0, 400, 10), u""), 0);
}

TEST(DibCanvasText, JustificationSpreadsTheExtraOverTheBreaks)
{
    struct Case {
        float width;
        int breaks;
        TTextJustificationInfo expected;
    };
    // The width is turned into pixels and divided by the breaks: 10 units are 20 pixels, 5 for
    // each of 4 breaks; 11 units are 22, again 5 each with 2 left over. A width or a break count
    // of zero leaves every field zero.
    const Case cases[] = {
        {10, 4, {5, 0, 0, 0, 5, 0, 0, 0}},
        {11, 4, {5, 2, 2, 2, 5, 2, 2, 2}},
        {0, 4, {}},
        {10, 0, {}},
    };
    for (const Case& k : cases) {
        TFixedCanvas c;
        c->SetTextJustification(k.width, k.breaks);
        const TTextJustificationInfo& j = c->Justification();
        EXPECT_EQ(j.dfJustifyAdd, k.expected.dfJustifyAdd);
        EXPECT_EQ(j.dfJustifyRunning, k.expected.dfJustifyRunning);
        EXPECT_EQ(j.JustifyAdd, k.expected.JustifyAdd);
        EXPECT_EQ(j.JustifyError, k.expected.JustifyError);
        EXPECT_EQ(j.JustifyRunning, k.expected.JustifyRunning);
        EXPECT_EQ(j.JustifyRunningGetWidth, k.expected.JustifyRunningGetWidth);
    }
    // Blanks at the end are not breaks, but a blank at the start is.
    EXPECT_EQ(TDibCanvas::ComputeBreakWord(u"a b  "), 1);
    EXPECT_EQ(TDibCanvas::ComputeBreakWord(u" a b"), 2);
}

TEST(DibCanvasText, JustifiedTextPlacesWordsAndMeasuresWithoutUsingTheCounters)
{
    // 11.5 canvas units are 23 device pixels over 2 breaks: 11 more per
    // blank and one more for the first. Words are 32 wide, blanks 8.
    TFixedCanvas c;
    c->SetJustifyForLine(u"ab cd ef", 11.5f);
    // The running counter holds the pixels left to hand out, here 23 - 2 * 11 = 1. Measuring must
    // leave it alone, or the drawing that follows would place the words differently.
    EXPECT_EQ(c->Justification().JustifyRunning, 1);
    EXPECT_FLOAT_EQ(c->TextWidth(u"ab cd ef"), (96 + 16 + 23) / 2.0f);
    EXPECT_EQ(c->Justification().JustifyRunning, 1);
    EXPECT_FLOAT_EQ(c->DrawJustifyText(u"ab cd ef", QPointF(0, 0), 11.5f), (96 + 16 + 23) / 2.0f);
    ASSERT_EQ(c.engine->Runs.size(), 3u);
    // The first blank takes the spare pixel, so the second word starts at 52 and ends at 84; the
    // third follows after a plain 8 + 11. Drawing has then used the counter up.
    EXPECT_DOUBLE_EQ(c.engine->Runs[1].TopLeft.x(), 32 + 8 + 11 + 1 + 0.5);
    EXPECT_DOUBLE_EQ(c.engine->Runs[2].TopLeft.x(), 84 + 8 + 11 + 0.5);
    EXPECT_EQ(c->Justification().JustifyRunning, 0);
}

TEST(DibCanvasText, SymbolFamilyTextIsShownAsUnicode)
{
    TFixedCanvas c;
    c->SetFontFamily(QStringLiteral("Symbol"));
    // Letters are read as codes of the Symbol font and must reach the engine as the matching
    // Unicode signs; the plus is the same in both.
    c->TextOut(0, 0, u"a+p\u00B3");
    ASSERT_EQ(c.engine->Runs.size(), 1u);
    EXPECT_EQ(c.engine->Runs[0].Text, QString::fromUtf16(u"\u03B1+\u03C0\u2265"));
}

}  // namespace
}  // namespace kv
