// Runs, decorations, leaders and boxed text drawn by the font items on the
// fixed-metric engine: a letter 8 document pixels (16 device pixels) wide, a
// space 4, the base line 12 below a line's top, at the document's scale 2.

#include "documents/fixed_fonts.h"
#include "documents/fonts/font_item.h"
#include "graphics/draw/dib_context_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FaceFormat;
using test::NewFixedDocument;
using test::TDrawnRun;
using test::TFixedFontsInfo;
using test::TFixedTextEngine;
using test::TSurface;

// A document with one 12-point entry besides its default, and a surface.
struct TFontPage {
    std::unique_ptr<TFixedFontsInfo> info = NewFixedDocument();
    TSurface surface{400, 200};
    int id;
    TFontItem* item;
    TFixedTextEngine* engine;

    explicit TFontPage(TCharFormat format = FaceFormat(u"Arial"))
        : id(info->eiFonts->SearchFont(format)), item(info->eiFonts->GetFormatItem(id)),
          engine(info->Engines.at(size_t(id)))
    {
    }
    std::vector<TDrawnRun>& Runs() { return engine->Runs; }
    std::vector<QString> Texts()
    {
        std::vector<QString> texts;
        for (const TDrawnRun& run : Runs())
            texts.push_back(run.Text);
        return texts;
    }
};

// Rows of the image in which some pixel of the column band x0..x1 is near
// the colour.
std::vector<int> RowsIn(const QImage& image, int x0, int x1, QRgb colour)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x <= x1; ++x)
            if (test::Near(image.pixel(x, y), colour, 8)) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// The top-left of a run is whole device pixels and half a pixel in; its
// base line is y, moved for a script.
TEST(FontDrawing, ARunStandsOnItsBaseLine)
{
    struct Case {
        const char* name;
        int16_t script;
        float x, y;
        QPointF topLeft;
    };
    const Case cases[] = {
        {"normal", 0, 10, 20, {20.5, 16.5}},
        {"fractions round to even pixels", 0, 10.25f, 20.25f, {20.5, 16.5}},
        // 8 points: a base line of 8, lowered by 2.
        {"subscript", -1, 10, 20, {20.5, 28.5}},
        {"superscript", 1, 10, 20, {20.5, 19.5}},
    };
    for (const Case& c : cases) {
        TCharFormat f = FaceFormat(u"Arial");
        f.ftScript = c.script;
        f.ftColor = 0x0000FF;
        TFontPage page(f);
        const float advance = page.item->TextOut(page.surface.context, c.x, c.y, u"ab ");
        ASSERT_EQ(page.Runs().size(), 1u) << c.name;
        const TDrawnRun& run = page.Runs().front();
        EXPECT_EQ(run.TopLeft, c.topLeft) << c.name;
        EXPECT_EQ(run.Text, u"ab ") << c.name;
        EXPECT_EQ(run.Color, QColor(255, 0, 0)) << c.name;
        EXPECT_FLOAT_EQ(advance, page.item->TextWidth(u"ab ")) << c.name;
    }
}

// Text of the "Symbol" face is in the symbol-font encoding: "a" is alpha.
TEST(FontDrawing, SymbolTextIsDrawnAsTheCharactersItShows)
{
    TFontPage page(FaceFormat(u"Symbol"));
    page.item->TextOut(page.surface.context, 10, 20, u"a \xB1 p");
    EXPECT_EQ(page.Texts(), (std::vector<QString>{QStringLiteral("α ± π")}));
}

TEST(FontDrawing, AJustifiedRunSpacesItsWords)
{
    TFontPage page;
    page.info->eiFonts->SetFontJustification(6, 3);
    // Each space 4 + 2 document pixels: 12 device pixels.
    const float advance = page.item->TextOut(page.surface.context, 10, 20, u"ab cd  e");
    EXPECT_EQ(page.Texts(), (std::vector<QString>{"ab", "cd", "e"}));
    ASSERT_EQ(page.Runs().size(), 3u);
    EXPECT_EQ(page.Runs()[0].TopLeft.x(), 20.5);
    EXPECT_EQ(page.Runs()[1].TopLeft.x(), 20.5 + 32 + 12);
    EXPECT_EQ(page.Runs()[2].TopLeft.x(), 20.5 + 32 + 12 + 32 + 24);
    EXPECT_FLOAT_EQ(advance, 40 + 3 * 6);
    EXPECT_FLOAT_EQ(advance, page.item->TextWidth(u"ab cd  e"));
}

TEST(FontDrawing, SetColorAndSetTextColor)
{
    TFontPage page;
    page.item->SetTextColor(0x00FF00);
    page.item->TextOut(page.surface.context, 0, 20, u"a");
    page.item->SetColor(0xFF0000);
    page.item->TextOut(page.surface.context, 0, 20, u"b");
    EXPECT_EQ(page.Runs().at(0).Color, QColor(0, 255, 0));
    EXPECT_EQ(page.Runs().at(1).Color, QColor(0, 0, 255));
    EXPECT_EQ(page.item->Color(), 0xFF0000u);
    // A mark's colour goes with the next font made; the format's stays.
    page.item->SetTextColor(0x00FF00);
    page.item->ReCreateFont();
    EXPECT_EQ(page.item->TextColor(), 0xFF0000u);
}

// Underline style 2 is one band of Round(scale) rows, Round(2 × scale) below
// the base line; a single strike-out the same band a quarter of the ascent
// above the base line. The run's base line is device row 40.
TEST(FontDrawing, UnderlineAndStrikeOutFollowTheRun)
{
    struct Case {
        const char* name;
        uint16_t underline, strike;
        std::vector<int> blueRows, redRows;
    };
    const Case cases[] = {
        {"underline", 2, 0, {44, 45}, {}},
        {"strike-out", 0, 1, {}, {34, 35}},
        {"double strike-out", 0, 2, {}, {32, 33, 36, 37}},
        {"both", 2, 1, {44, 45}, {34, 35}},
    };
    for (const Case& c : cases) {
        TCharFormat f = FaceFormat(u"Arial");
        f.ftStrikethrough = c.strike;
        f.ftStrikeColor = 0x0000FF;
        TFontPage page(f);
        page.item->CurrentUnderline = c.underline;
        page.item->CurrentUnderlineColor = 0xFF0000;
        const float advance = page.item->TextOut(page.surface.context, 10, 20, u"ab");
        const QImage& image = page.surface.Done();
        // The glyph boxes leave the first columns of the second letter's
        // cell free below the strike-out: look between the letters.
        EXPECT_EQ(RowsIn(image, 35, 36, qRgb(0, 0, 255)), c.blueRows) << c.name;
        EXPECT_EQ(RowsIn(image, 35, 36, qRgb(255, 0, 0)), c.redRows) << c.name;
        // Decorations run the whole advance, from x × scale.
        const std::vector<int> rows = c.underline ? c.blueRows : c.redRows;
        const QRgb colour = c.underline ? qRgb(0, 0, 255) : qRgb(255, 0, 0);
        EXPECT_TRUE(test::Near(image.pixel(20, rows.front()), colour, 8)) << c.name;
        EXPECT_TRUE(test::Near(image.pixel(int(20 + advance * 2) - 1, rows.front()), colour, 8)) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(int(20 + advance * 2) + 1, rows.front())), 0) << c.name;
    }
}

TEST(FontDrawing, LeadersRepeatOneCharacterUpToTheStop)
{
    struct Case {
        uint8_t style;
        int x2;
        QString drawn;
    };
    // Copies one letter (8) apart from x1 + 8, each ending left of x2.
    const Case cases[] = {
        {1, 60, QStringLiteral(".....")},
        {2, 58, QStringLiteral("----")},
        {3, 27, QStringLiteral("_")},
        {1, 25, QString()},
        {0, 60, QString()},
        {4, 60, QString()},
        {1, 5, QString()},
    };
    for (const Case& c : cases) {
        TFontPage page;
        page.item->DrawLeader(page.surface.context, 10, c.x2, 20, c.style);
        if (c.drawn.isEmpty()) {
            EXPECT_TRUE(page.Runs().empty()) << int(c.style) << " to " << c.x2;
            continue;
        }
        ASSERT_EQ(page.Runs().size(), 1u) << int(c.style) << " to " << c.x2;
        EXPECT_EQ(page.Runs().front().Text, c.drawn);
        EXPECT_EQ(page.Runs().front().TopLeft, QPointF(36.5, 16.5));
    }
}

// A stop far out in the data does not make a leader without end.
TEST(FontDrawing, ALeaderStopsWhereLinesEnd)
{
    TFontPage page;
    page.item->DrawLeader(page.surface.context, 0, std::numeric_limits<int>::max(), 20, 1);
    ASSERT_EQ(page.Runs().size(), 1u);
    EXPECT_EQ(page.Runs().front().Text.size(), 32768 / 8 - 2);
}

// The box of DrawText is 100 document pixels wide: 12 letters, or words of
// 4 letters with their spaces (36 a pair, 56 a three).
TEST(FontDrawing, BoxedTextBreaksAlignsAndJustifies)
{
    struct Case {
        const char* name;
        QString text;
        uint8_t alignment;
        std::vector<QString> lines;  // drawn: an empty line draws no run
        std::vector<double> lefts;   // device pixels
        float height;
    };
    const QRectF box(10, 10, 100, 80);
    const Case cases[] = {
        {"one word centred", QStringLiteral("abcd"), 1, {"abcd"}, {20.5 + 68}, 16},
        {"right", QStringLiteral("abcd"), 2, {"abcd"}, {20.5 + 136}, 16},
        {"left", QStringLiteral("abcd efgh"), 0, {"abcd efgh"}, {20.5}, 16},
        {"breaks at the last space that fits",
         QStringLiteral("abcd efgh ijkl mnop"),
         0,
         {"abcd efgh", "ijkl mnop"},
         {20.5, 20.5},
         32},
        {"at line ends",
         QStringLiteral("ab\rcd\nef\r\ngh"),
         0,
         {"ab", "cd", "ef", "gh"},
         {20.5, 20.5, 20.5, 20.5},
         64},
        {"a trailing CR LF counts an empty line", QStringLiteral("ab\r\n"), 0, {"ab"}, {20.5}, 32},
        {"a word wider than the box stays whole",
         QStringLiteral("abcdefghijklmnop qr"),
         0,
         {"abcdefghijklmnop qr"},
         {20.5},
         16},
        {"centred lines",
         QStringLiteral("abcd efgh ijkl mnop"),
         1,
         {"abcd efgh", "ijkl mnop"},
         {20.5 + 32, 20.5 + 32},
         32},
    };
    for (const Case& c : cases) {
        TFontPage page;
        const float height = page.item->DrawText(page.surface.context, box, c.text, c.alignment);
        EXPECT_FLOAT_EQ(height, c.height) << c.name;
        std::vector<QString> lines;
        std::vector<double> lefts;
        for (const TDrawnRun& run : page.Runs()) {
            lines.push_back(run.Text);
            lefts.push_back(run.TopLeft.x());
        }
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(lefts, c.lefts) << c.name;
        // Line tops 16 apart from the box's top.
        for (size_t i = 0; i < page.Runs().size(); ++i)
            EXPECT_EQ(page.Runs()[i].TopLeft.y(), 20.5 + 32 * double(i)) << c.name;
    }
}

// Justified lines other than a paragraph's last spread the box's spare width
// over their spaces; a line of one space is left alone.
TEST(FontDrawing, BoxedTextJustifiesAllButTheLastLine)
{
    TFontPage page;
    page.item->DrawText(page.surface.context, QRectF(10, 10, 100, 80),
                        u"ab cd ef gh ijkl\rabcdefgh ijkl mn\rab cd", 3);
    // "ab cd ef gh" is 8 letters and 3 spaces, 76 wide: 24 spread over 3.
    EXPECT_EQ(page.Texts(),
              (std::vector<QString>{"ab", "cd", "ef", "gh", "ijkl", "abcdefgh ijkl", "mn", "ab cd"}));
    ASSERT_EQ(page.Runs().size(), 8u);
    EXPECT_EQ(page.Runs()[1].TopLeft.x(), 20.5 + 32 + 8 + 16);
    EXPECT_EQ(page.Runs()[3].TopLeft.x(), 20.5 + 3 * (32 + 8 + 16));
    EXPECT_EQ(page.Runs()[4].TopLeft.x(), 20.5);
    EXPECT_EQ(page.info->eiFonts->JustifySpaceExtra(), 0);
}

TEST(FontDrawing, BoxedTextIsClippedToTheBox)
{
    TFontPage page;
    page.item->DrawText(page.surface.context, QRectF(10, 10, 20, 10), u"abcdefgh", 0);
    const QRect painted = test::PaintedBounds(page.surface.Done());
    EXPECT_FALSE(painted.isEmpty());
    EXPECT_TRUE(QRect(20, 20, 40, 20).contains(painted))
        << painted.x() << "," << painted.y() << " " << painted.width() << "×" << painted.height();
    EXPECT_EQ(page.item->DrawText(page.surface.context, QRectF(10, 10, 20, 10), u"", 0), 0);
}

}  // namespace
}  // namespace kv
