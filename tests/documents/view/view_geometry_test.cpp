// The view's columns, scroll range, pages and fixed columns.

#include "documents/editor/editor_processor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/font_item.h"
#include "documents/layout/editor_lines.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/view/view_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::Lines;
using test::NewView;

// A column's width is what the gaps leave, divided by the column count and rounded down. Columns
// are given up until that width is at least 60 or one column is left, and the pitch is the width
// plus one gap. In the last case five columns would be (300 - 40) / 5 = 52 wide, so four are kept;
// the gaps of the count asked for would come to more than an int holds.
TEST(DocumentView, TooNarrowColumnsFallBackToFewer)
{
    struct Case {
        float width;
        int columns;
        uint16_t spacing;
        int keptColumns, pitch;
    };
    const Case cases[] = {
        {300, 3, 10, 3, 103},       // (300 - 20) / 3 = 93
        {150, 3, 10, 2, 80},        // 43 is too narrow; (150 - 10) / 2 = 70
        {120, 2, 10, 1, 130},       // 55 is too narrow: one column of 120
        {129, 2, 10, 1, 139},       // 59 still is
        {130, 2, 10, 2, 70},        // 60 is wide enough
        {100, 1, 10, 1, 110},       // one column may be narrower than 60
        {300, 1 << 30, 10, 4, 77},  // as many as a script asks: (300 - 30) / 4 = 67
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.columns << " columns");
        auto view = NewView(c.width, 200);
        view->SetSpacing(c.spacing);
        view->SetColumns(c.columns);
        EXPECT_EQ(view->Columns(), c.keptColumns);
        EXPECT_EQ(view->ColumnPitch(), c.pitch);
        // Text is laid out to one column's width, not the view's: 103 - 10 = 93 in the first case.
        EXPECT_EQ(view->Info().eiBoundRect.Right, c.pitch - c.spacing);
    }
}

TEST(DocumentView, AShortDocumentDoesNotScroll)
{
    auto view = NewView(300, 200);
    std::vector<int> bars;
    view->OnUpdateScrollbar = [&](int max, int, bool) { bars.push_back(max); };
    view->SetFormatText(Lines(5));  // 80 high
    EXPECT_EQ(view->MaxScroll(), 0);
    EXPECT_FALSE(view->ScrollBar().Visible);
    // The host hears of the scroll range even when there is nothing to scroll; without this check
    // back() could be called on an empty vector.
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.back(), 0);
    view->SetOriginY(40);
    EXPECT_EQ(view->Viewport().y(), 0);
    view->ScrollToLine(4);
    EXPECT_EQ(view->Viewport().y(), 0);
}

TEST(DocumentView, TheMaximumScrollLeavesRoomBelowTheEnd)
{
    auto view = NewView(300, 200);
    std::vector<std::pair<int, int>> bars;
    view->OnUpdateScrollbar = [&](int max, int pos, bool) { bars.emplace_back(max, pos); };
    view->SetFormatText(Lines(40));
    ASSERT_EQ(view->DocumentHeight(), 40 * 16);
    // One line's height, 16, is added to what does not fit, so at the lowest position the last
    // line ends 16 pixels above the view's bottom.
    EXPECT_EQ(view->MaxScroll(), 640 - 200 + 16);
    EXPECT_TRUE(view->ScrollBar().Visible);
    // An origin past the range is held to it, and the host is told the held position, not the
    // 100000 asked for.
    view->SetOriginY(100000);
    EXPECT_EQ(view->Viewport().y(), 456);
    EXPECT_EQ(bars.back(), std::make_pair(456, 456));
    // The top line follows the origin: 456 lies in line 28 (448 .. 464).
    EXPECT_EQ(view->Info().eiLines->TopLine(), 28);
    view->SetOriginY(-5);
    EXPECT_EQ(view->Viewport().y(), 0);
    view->ScrollToLine(10);
    EXPECT_EQ(view->Viewport().y(), 160);
}

TEST(DocumentView, ALayoutSettingKeepsTheViewWhereItWas)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(40));
    // Deliberately not a line's start: a layout that snapped the origin to its top line would give
    // 192.
    view->SetOriginY(200);  // line 12 (192 .. 208) at the top
    view->SetSpacing(20);
    EXPECT_EQ(view->Viewport().y(), 200);
    EXPECT_EQ(view->Info().eiLines->TopLine(), 12);
    // The hit tests count from the top line: 12 below the view's top is
    // document y 212, line 13.
    test::Painted(*view);
    EXPECT_EQ(view->CharIndexAt(QPointF(8, 12)), view->GetText(0, 1000).indexOf(u"l13"));

    view->SetViewByPage(true);  // twelve lines a page
    view->SetPageIndex(2);
    view->SetSpacing(30);
    EXPECT_EQ(view->PageIndex(), 2);
    EXPECT_EQ(view->Info().eiLines->TopLine(), 12);
}

TEST(DocumentView, PagesPastEitherEndAskTheHost)
{
    auto view = NewView(300, 100);  // six lines a page
    view->SetFormatText(Lines(20));
    view->SetViewByPage(true);
    // Twenty lines at six a page make pages of 6, 6, 6 and 2.
    ASSERT_EQ(view->PageCount(), 4);
    EXPECT_EQ(view->PageIndex(), 1);
    // Without a handler nothing happens.
    view->SetPageIndex(5);
    view->SetPageIndex(0);
    EXPECT_EQ(view->PageIndex(), 1);

    std::vector<int> asked;
    int changed = 0;
    view->OnQueryNextPage = [&](int delta) { asked.push_back(delta); };
    view->OnPageChanged = [&] { ++changed; };
    view->SetPageIndex(0);
    view->SetPageIndex(4);
    // Asking the host is not a page change: 0 only asks for the page before, and the move from 1
    // to 4 is the one counted.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(view->Info().eiLines->TopLine(), 18);
    view->SetPageIndex(5);
    view->SetPageIndex(7);  // neither next to the last nor 0
    EXPECT_EQ(asked, (std::vector<int>{-1, 1}));
    EXPECT_EQ(view->PageIndex(), 4);
    EXPECT_EQ(view->PageOfIndex(0), 1);
    EXPECT_EQ(view->PageOfIndex(int(view->Info().eiLines->Items(6)->At)), 2);
}

// Fixed columns are filled by the view's height and scrolled sideways, so their number follows
// from the text and not from the view's width. A width under 200 turns them off.
TEST(DocumentView, TwoHundredPixelsMakeFixedColumns)
{
    auto view = NewView(300, 100);
    view->SetFormatText(Lines(20));
    view->SetFixColumnWidth(199);
    EXPECT_FALSE(view->UsingFixColumnWidth());
    view->SetFixColumnWidth(200);
    ASSERT_TRUE(view->UsingFixColumnWidth());
    EXPECT_TRUE(view->ScrollBar().Horizontal);
    // Six lines of 16 a column of 100: four columns, pitch 200.
    EXPECT_EQ(view->Columns(), 4);
    // The four columns' full pitches less the view's width, 500, with no extra room at the end as
    // vertical scrolling has.
    EXPECT_EQ(view->MaxScroll(), 4 * 200 - 300);
    view->FixColumnWidthScrollTo(10000);
    // Sideways scrolling is held to its range too, and shows in the viewport as a negative x.
    EXPECT_EQ(view->Viewport().x(), -500);
    EXPECT_EQ(view->TopPosIndex(), 12);  // column 500 div 200 = 2 begins at line 12
    // Wider than a line's region holds: the widest there is.
    view->SetFixColumnWidth(1 << 30);
    EXPECT_EQ(view->ColumnPitch(), 16384);
    view->SetFixColumnWidth(100);
    EXPECT_FALSE(view->UsingFixColumnWidth());
    EXPECT_FALSE(view->ScrollBar().Horizontal);
    // Leaving fixed columns also drops the sideways offset, which would otherwise push the single
    // column out of view.
    EXPECT_EQ(view->Viewport(), QPoint(0, 0));
    EXPECT_EQ(view->Columns(), 1);
}

TEST(DocumentView, TheScrollBarSizeIsKeptWithinItsRange)
{
    auto view = NewView();
    view->SetScrollbarSize(3);
    EXPECT_EQ(view->ScrollBar().Size, 6);
    view->SetScrollbarSize(40);
    EXPECT_EQ(view->ScrollBar().Size, 25);
}

TEST(DocumentView, ClearKeepsATemplatesTables)
{
    for (const TEditorDocumentType type : {dtNormal, dtUseTemplate}) {
        auto view = NewView();
        view->SetFormatText(u"<f0>a<e0:0>");
        TCharFormat big = test::FaceFormat(u"Arial", 20);
        // The search adds a format it does not find, which gives the table the second font that
        // tells the two document types apart.
        view->Info().eiFonts->SearchFont(big);
        ASSERT_EQ(view->Info().eiFonts->Count(), 2);
        view->SetDocumentType(type);
        view->Clear();
        EXPECT_EQ(view->Info().eiFonts->Count(), type == dtUseTemplate ? 2 : 1);
        EXPECT_EQ(view->Info().eiBuffers->TextLength(), 0);
    }
}

// The view is made without NewView, whose fixture sets Times New Roman at 12 points itself and
// could hide a default that clearing failed to set.
TEST(DocumentView, ClearingGivesTheFirstFontTheEditorsDefault)
{
    // The engine's own default is 14 points; a cleared view's is its own.
    TDocumentView view;
    view.SetFormatText(u"<f0>a<e0:0>");
    const TCharFormat& f = view.Info().eiFonts->GetFormatItem(0)->Format();
    EXPECT_EQ(f.ftFaceName.Text(), u"Times New Roman");
    EXPECT_EQ(f.ftHeight, 12);
    EXPECT_EQ(f.ftScale, 100);
    EXPECT_TRUE(SameCharFormat(f, TAbstractFormatEditor::DefaultFontFormat()));
}

TEST(DocumentView, ASmallControlIsNotLaidOutAgain)
{
    auto view = NewView(300, 200);
    view->SetFormatText(u"<f0>aaaa aaaa aaaa aaaa<e0:0>");  // 150 wide
    ASSERT_EQ(view->Info().eiLines->Count(), 1);
    // At 99 the text no longer fits one line, so a count still at 1 shows that the old layout was
    // kept. From 100 on it is laid out again: two words take 68 pixels and three would take 104,
    // hence two lines.
    view->SetSize(99, 200);
    EXPECT_EQ(view->Info().eiLines->Count(), 1);
    view->SetSize(100, 200);
    EXPECT_EQ(view->Info().eiLines->Count(), 2);
}

TEST(DocumentView, AStreamThatDoesNotReadResetsTheViewAndKeepsTheText)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(40));
    view->SetOriginY(100);
    view->SetSelect(2, 3);
    const QString text = view->FormatText();
    // The scroll position and selection set above are both away from zero, so the checks below can
    // tell a reset from a view left alone.
    EXPECT_FALSE(view->SetData(QByteArray("\x01\x06short", 7)));
    EXPECT_EQ(view->FormatText(), text);
    EXPECT_EQ(view->Viewport().y(), 0);
    EXPECT_EQ(view->SelLength(), 0);

    // Saving and loading into a second view shows that the failed read left the whole document
    // usable, not just its markup.
    auto other = NewView();
    EXPECT_TRUE(other->SetData(view->SaveData()));
    EXPECT_EQ(other->FormatText(), text);
}

}  // namespace
}  // namespace kv
