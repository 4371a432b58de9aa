// Where lines break and how tall they are, on the fixed-metric fonts of
// layout_fixture.h: a letter is 8 pixels, a space 4, a line 16 high.

#include "documents/layout/line_fitting.h"
#include "documents/layout_fixture.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "documents/paragraphs/paragraph_item.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewLayoutDocument;

// The first line of a document, as the layout begins it.
struct TFirstLine {
    std::unique_ptr<test::TFixedFontsInfo> Info;
    TParagraphItem* Para = nullptr;
    int Height = 0;

    const TLineInfo& Line() const { return Info->eiCurrentLine; }
};

TFirstLine FitFirstLine(QStringView markup, int width, const TParaFormat* format = nullptr)
{
    TFirstLine first{NewLayoutDocument(markup, width)};
    if (format)
        first.Info->eiParas->GetFormatItem(0)->SetFormat(*format);
    first.Info->eiCurrentLine.tmBreakPara = true;
    NextLineParagraph(0, first.Para, *first.Info);
    first.Height = FitLine(0, first.Para, *first.Info);
    return first;
}

TEST(LineFitting, WhereALineBreaks)
{
    struct Case {
        const char* name;
        const char16_t* markup;
        int width;  // of the bounds; the line gets 10 less
        int length, next, lineWidth;
        bool breakPara, endOfDoc;
    };
    const Case cases[] = {
        {"all fits", u"<f0>ab cd", 100, 5, 5, 36, true, true},
        // The text's end may be met exactly, a space must be passed strictly.
        {"fills the line at its end", u"<f0>ab cd", 46, 5, 5, 36, true, true},
        {"fills the line at a space", u"<f0>ab cd ef", 50, 2, 3, 20, false, false},
        {"passes a space by a pixel", u"<f0>ab cd ef", 51, 5, 6, 40, false, false},
        {"the last word to the next line", u"<f0>abc def ghi", 70, 7, 8, 56, false, false},
        {"a paragraph end", u"<f0>ab<p0:0>cd", 100, 2, 4, 16, true, false},
        {"an empty paragraph", u"<p0:0>cd", 100, 0, 2, 0, true, false},
        // The first k letters that fit give k - 1.
        {"a first word cut", u"<f0>abcdefg", 40, 2, 2, 24, false, false},
        // Never narrower than 24 pixels: without that only "a" would fit.
        {"the 24-pixel minimum", u"<f0>ab cd", 10, 2, 3, 20, false, false},
        {"a single letter wider than the line", u"<f1>WW", 10, 1, 1, 0, false, false},
        // Each CJK character may end a line; one that does not fit opens the next.
        {"CJK", u"<f0>\u4e00\u4e00\u4e00\u4e00", 34, 2, 2, 16, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFirstLine first = [&] {
            auto info = NewLayoutDocument(c.markup, c.width);
            info->eiFonts->SearchFont(test::FaceFormat(u"Big", 48));  // a letter of 32 pixels
            TFirstLine f{std::move(info)};
            f.Info->eiCurrentLine.tmBreakPara = true;
            NextLineParagraph(0, f.Para, *f.Info);
            f.Height = FitLine(0, f.Para, *f.Info);
            return f;
        }();
        const TLineInfo& l = first.Line();
        EXPECT_EQ(l.tmLength, c.length);
        EXPECT_EQ(l.tmIndex, uint32_t(c.next));
        EXPECT_EQ(l.tmWidth, c.lineWidth);
        EXPECT_EQ(l.tmBreakPara, c.breakPara);
        EXPECT_EQ(l.tmEndOfDoc, c.endOfDoc);
    }
}

TEST(LineFitting, AnEmptyLineIsTenPointsHigh)
{
    const TFirstLine first = FitFirstLine(u"<p0:0>cd", 100);
    EXPECT_EQ(first.Height, 13);
    EXPECT_EQ(first.Line().tmTextHeight, 13);
}

TEST(LineFitting, TabStops)
{
    // Stops every half inch (48 pixels) from the text region's left.
    const TParaFormat plain = TParagraphItem::DefaultFormat();
    EXPECT_EQ(TabStopIndex(0, plain.ptTabs), 1);  // stop 0 at 0 is not right of the pen
    EXPECT_EQ(TabStopIndex(47, plain.ptTabs), 1);
    EXPECT_EQ(TabStopIndex(48, plain.ptTabs), 2);
    EXPECT_EQ(TabStopIndex(2351, plain.ptTabs), 49);
    EXPECT_EQ(TabStopIndex(2352, plain.ptTabs), 50);  // beyond the first 50: the last
    EXPECT_EQ(TabStopIndex(9000, plain.ptTabs), 50);

    EXPECT_EQ(FitFirstLine(u"<f0>ab\tc", 600).Line().tmWidth, 48 + 8);
    // After a right stop the text grows leftwards from it and adds nothing.
    TParaFormat right = plain;
    right.ptTabs[1].tbAlign = 2;
    EXPECT_EQ(FitFirstLine(u"<f0>ab\tcd", 600, &right).Line().tmWidth, 48);
    // A stop past the line's end ends the line after its TAB.
    const TFirstLine past = FitFirstLine(u"<f0>abcd\tcd", 50);
    EXPECT_EQ(past.Line().tmIndex, 5u);
    EXPECT_EQ(past.Line().tmWidth, 48);
    // A TAB past the 50th stop goes to the 51st, 25 inches in.
    TParaFormat far = plain;
    for (int i = 0; i < TabCount - 1; ++i)
        far.ptTabs[size_t(i)].tbPosition = 0;
    EXPECT_EQ(FitFirstLine(u"<f0>a\tb", 3000, &far).Line().tmWidth, 2400 + 8);
}

TEST(LineFitting, LineAndParagraphSpacing)
{
    struct Case {
        const char* name;
        uint32_t spacing;
        uint16_t before, after;
        uint8_t topStyle, bottomStyle;
        int height, textHeight, baseline;
    };
    const auto rule = [](uint16_t r, uint16_t value = 0) { return uint32_t(value) << 16 | r; };
    const Case cases[] = {
        {"single", rule(0), 0, 0, 0, 0, 16, 16, 12},
        {"one and a half", rule(1), 0, 0, 0, 0, 24, 24, 18},
        {"double", rule(2), 0, 0, 0, 0, 32, 32, 24},
        {"at least, lower", rule(3, 6), 0, 0, 0, 0, 16, 16, 12},
        {"at least, higher", rule(3, 24), 0, 0, 0, 0, 32, 32, 12},
        {"exactly", rule(4, 24), 0, 0, 0, 0, 32, 32, 24},
        {"multiple in tenths", rule(5, 15), 0, 0, 0, 0, 24, 24, 18},
        {"multiple", rule(5, 2), 0, 0, 0, 0, 32, 32, 24},
        {"an unknown rule", rule(6, 2), 0, 0, 0, 0, 16, 16, 12},
        {"6 points before", rule(0), 6, 0, 0, 0, 24, 16, 20},
        {"6 points after", rule(0), 0, 6, 0, 0, 24, 16, 12},
        // A bordered edge keeps its 2 points off the text; an edge option two pixels more.
        {"a top border", rule(0), 0, 0, 1, 0, 19, 16, 14},
        {"a bottom border with an option", rule(0), 0, 0, 0, 0x11, 21, 16, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParaFormat format = TParagraphItem::DefaultFormat();
        format.ptLineSpacing = c.spacing;
        format.ptBefore = c.before;
        format.ptAfter = c.after;
        format.ptBorder.btTop.beStyle = c.topStyle;
        format.ptBorder.btBottom.beStyle = c.bottomStyle;
        const TFirstLine first = FitFirstLine(u"<f0>ab", 600, &format);
        EXPECT_EQ(first.Height, c.height);
        EXPECT_EQ(first.Line().tmHeight, c.height);
        EXPECT_EQ(first.Line().tmTextHeight, c.textHeight);
        EXPECT_EQ(first.Line().tmBaseline, c.baseline);
    }
}

TEST(LineFitting, AContinuationLineTakesTheLeftIndent)
{
    TParaFormat format = TParagraphItem::DefaultFormat();
    format.ptIndent.inFirst = 0.5;
    format.ptAfter = 6;
    TFirstLine first = FitFirstLine(u"<f0>abcd efgh", 100, &format);
    EXPECT_EQ(first.Line().tmLineRegion.Left, 5 + 48);
    EXPECT_EQ(first.Line().tmHeight, 16);  // not the paragraph's last line
    NextLineParagraph(first.Line().tmIndex, first.Para, *first.Info);
    EXPECT_FALSE(first.Line().tmFirstLine);
    EXPECT_EQ(first.Line().tmLineRegion.Left, 5);
    EXPECT_EQ(FitLine(first.Line().tmIndex, first.Para, *first.Info), 16 + 8);
}

// A floated picture at the left, 100 pixels from the document's top, its
// data `width` wide and 40 high, with 3-pixel margins.
void AddFloatedPicture(TEditorInfo& info, int width, int position = 100, uint8_t side = 0)
{
    TObjectInfo record;
    record.oiFloated = true;
    record.oiLayout = side;
    record.oiPosition = position;
    info.eiObjects->Add(std::make_unique<TImageObj>(info, 1, record, test::Filled(width, 40)));
}

TEST(LineFitting, FloatedObjectsNarrowTheLineOrPushItBelow)
{
    struct Case {
        const char* name;
        int pictureWidth;
        uint8_t side;
        int absY;
        bool touched;
        TLineRegion region;
    };
    const Case cases[] = {
        {"above the picture", 200, 0, 50, false, {5, 595, 0}},
        {"beside, at the left", 200, 0, 110, true, {206, 595, 0}},
        {"beside, at the right", 200, 1, 110, true, {5, 394, 0}},
        // 595 - 546 = 49 pixels are left, 47 are not: the line moves below.
        {"half an inch left", 540, 0, 110, true, {546, 595, 0}},
        {"less than half an inch", 542, 0, 110, true, {5, 595, 100 + 46 - 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFirstLine first = FitFirstLine(u"<f0>ab", 600);
        AddFloatedPicture(*first.Info, c.pictureWidth, 100, c.side);
        EXPECT_EQ(WrapLineRegion(c.absY, 16, *first.Info), c.touched);
        EXPECT_EQ(first.Line().tmLineRegion, c.region);
    }
}

TEST(LineFitting, ALineBesideAFloatedObjectIsFittedAgainOnce)
{
    TFirstLine first = FitFirstLine(u"<f0>abcdefgh ijkl", 600);
    EXPECT_EQ(first.Line().tmIndex, 13u);  // all on one line
    AddFloatedPicture(*first.Info, 500, 100);
    // Beside the picture 89 pixels are left: "ijkl" goes to the next line.
    EXPECT_EQ(LayoutLineAt(110, 0, first.Para, *first.Info), 9u);
    EXPECT_EQ(first.Line().tmLineRegion, (TLineRegion{506, 595, 0}));
    EXPECT_EQ(first.Line().tmLength, 8);
}

}  // namespace
}  // namespace kv
