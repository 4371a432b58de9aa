// The selection, the highlight, the marks and the rectangles that show
// them; the text at a point and in a range.

#include "documents/editor/editor_processor.h"
#include "documents/model/editor_buffer.h"
#include "documents/view/view_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Lines;
using test::NewView;
using test::Painted;

TEST(DocumentViewSelection, SelStartAndLengthOrderTheEnds)
{
    auto view = NewView();
    view->SetFormatText(u"<f0>abcdefghijkl<e0:0>");
    view->SetSelect(2, 4);
    EXPECT_EQ(view->SelStart(), 2);
    EXPECT_EQ(view->SelLength(), 4);
    EXPECT_EQ(view->SelectionRects().Count(), 1);
    view->SetSelect(5, 0);  // ends the selection
    EXPECT_EQ(view->SelLength(), 0);
    EXPECT_EQ(view->SelStart(), int(view->Info().eiIndex));
    EXPECT_EQ(view->SelectionRects().Count(), 0);
    // Stored the other way round.
    view->Info().eiSelecting = true;
    view->Info().eiSelStart = 8;
    view->Info().eiSelEnd = 3;
    EXPECT_EQ(view->SelStart(), 3);
    EXPECT_EQ(view->SelLength(), 5);
    view->Deselect();
    EXPECT_EQ(view->SelLength(), 0);
}

TEST(DocumentViewSelection, AHighlightCoversItsEndCharacterToo)
{
    auto view = NewView();
    view->SetFormatText(u"<f0>abcdefghijkl<e0:0>");
    view->SetHighlight(3, 7, false);
    ASSERT_EQ(view->HighlightRects().Count(), 1);
    // From the x of 3 to the x of 8.
    const TPointF start = view->HighlightRects().GetSelStartPoint();
    const TPointF end = view->HighlightRects().GetSelEndPoint();
    EXPECT_EQ(start.X, 5 + 3 * 8);
    EXPECT_EQ(end.X, 5 + 8 * 8);
    EXPECT_EQ(end.Y - start.Y, 16);
    view->SetHighlight(4, 4, false);
    EXPECT_EQ(view->HighlightRects().Count(), 0);
}

TEST(DocumentViewSelection, ARangeOverSeveralLinesHasARectangleALine)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(10));  // line k at 4 k
    view->SetSelect(1, 8);           // "0" of line 0 .. "l" of line 2
    ASSERT_EQ(view->SelectionRects().Count(), 3);
    EXPECT_EQ(view->SelectionRects().GetSelEndPoint().Y, 2 * 16 + 16);
    // Scrolled, the rectangles stay where their text is; the origin moves
    // them when they are drawn.
    view->SetFormatText(Lines(40));
    view->SetOriginY(100);
    view->SetSelect(int(view->GetText(0, 1000).indexOf(u"l10")), 3);  // at 160
    ASSERT_EQ(view->SelectionRects().Count(), 1);
    EXPECT_EQ(view->SelectionRects().GetSelStartPoint().Y, 160);
    const QImage picture = Painted(*view);
    EXPECT_NE(QColor(picture.pixel(8, 60 + 1)), QColor(Qt::white));
    EXPECT_EQ(QColor(picture.pixel(8, 60 - 2)), QColor(Qt::white));
}

TEST(DocumentViewSelection, RectanglesFollowTheColumnsAndPages)
{
    auto view = NewView(300, 100);  // six lines a column
    view->SetFormatText(Lines(20));
    const QString text = view->GetText(0, 1000);
    const int l5 = int(text.indexOf(u"l5")), l6 = int(text.indexOf(u"l6"));
    // Lines 5 and 6: the bottom of column 0 and the top of column 1, 200
    // further right.
    view->SetFixColumnWidth(200);
    view->SetSelect(l5, l6 + 2 - l5);
    ASSERT_EQ(view->SelectionRects().Count(), 2);
    EXPECT_EQ(view->SelectionRects().GetSelStartPoint(), (TPointF{5, 80}));
    EXPECT_EQ(view->SelectionRects().GetSelEndPoint(), (TPointF{200 + 5 + 16, 16}));

    // On page 2 of the page view only line 6 shows, at the page's top.
    view->SetFixColumnWidth(0);
    view->SetViewByPage(true);
    view->SetPageIndex(2);
    view->SetSelect(l5, l6 + 2 - l5);
    ASSERT_EQ(view->SelectionRects().Count(), 1);
    EXPECT_EQ(view->SelectionRects().GetSelStartPoint(), (TPointF{5, 0}));
}

TEST(DocumentViewSelection, MarksSkipParagraphEndsAndShowAsRectangles)
{
    auto view = NewView();
    view->SetFormatText(u"<f0>abcdef<p0:0><f0>ghij<e0:0>");  // CR LF at 6, 7
    const TEditorBuffer& text = *view->Info().eiBuffers;
    const uint8_t cr = text.FormatByte(6), lf = text.FormatByte(7);
    view->MarkRange(10, 5);
    for (int i = 0; i < 12; ++i) {
        const bool marked = (text.FormatByte(i) & 0x80) != 0;
        EXPECT_EQ(marked, i == 5 || (i >= 8 && i <= 10)) << i;
    }
    EXPECT_EQ(text.FormatByte(6), cr);
    EXPECT_EQ(text.FormatByte(7), lf);
    view->ClearMarks();
    EXPECT_EQ(text.FormatByte(5) & 0x80, 0);

    int repaints = 0;
    view->OnDocRepaint = [&] { ++repaints; };
    view->Marks().SetMarkAt(1, 9);  // over both lines
    EXPECT_EQ(view->MarkRects().Count(), 2);
    EXPECT_GT(repaints, 0);
}

TEST(DocumentViewSelection, TheTextOfARangeReachesTheLastCharacter)
{
    auto view = NewView();
    view->SetFormatText(u"<f0>abc<e0:0>");
    EXPECT_EQ(view->GetText(0, 100), u"abc"_qs);
    EXPECT_EQ(view->GetText(1, 2), u"bc"_qs);
    EXPECT_EQ(view->GetText(2, 5), u"c"_qs);
    EXPECT_EQ(view->GetText(0, 0), QString());
    EXPECT_EQ(view->GetText(3, 1), QString());
    view->SetFormatText(u"<e0:0>");
    EXPECT_EQ(view->GetText(0, 10), QString());
}

TEST(DocumentViewSelection, WhatLiesUnderAPoint)
{
    auto view = NewView(300, 200);
    view->SetFormatText(u"<f0>one two. three four<e0:0>");
    view->AddHyperLink(4, 6, u"two", 1);
    Painted(*view);
    int index = -2;
    EXPECT_EQ(view->WordAtPos(QPointF(40, 8), &index), u"two"_qs);
    EXPECT_EQ(index, 4);
    std::pair<int, int> range;
    EXPECT_EQ(view->SentenceAtPos(QPointF(8, 8), &range), u"one two."_qs);
    EXPECT_EQ(range, std::make_pair(0, 7));
    EXPECT_EQ(view->CharIndexAt(QPointF(280, 8)), -1);  // right of the text
    EXPECT_EQ(view->ParaIDAtPos(QPointF(8, 8)), 0);
    EXPECT_EQ(view->ParaIDAtPos(QPointF(8, 100)), -1);

    int at = -1;
    EXPECT_EQ(view->HitTest(40, 8, at), hkLink);
    // The link under the pointer is highlighted.
    EXPECT_EQ(view->Info().eiHighStart, 4);
    EXPECT_EQ(view->Info().eiHighEnd, 6);
    EXPECT_EQ(view->HitTest(8, 8, at), hkNone);
    EXPECT_EQ(view->Info().eiHighStart, view->Info().eiHighEnd);
    view->SetSelect(0, 3);
    EXPECT_EQ(view->HitTest(8, 8, at), hkSelection);
    EXPECT_EQ(at, 0);
}

TEST(DocumentViewSelection, APageHighlightTurnsToThePageThatShowsMoreOfIt)
{
    auto view = NewView(300, 100);  // six lines a page, three characters each
    view->SetFormatText(Lines(20));
    view->SetViewByPage(true);
    const QString text = view->GetText(0, 1000);
    const int page2 = int(text.indexOf(u"l6"));
    view->SetHighlight(page2 - 3, page2 + 6, false);
    EXPECT_EQ(view->PageIndex(), 2);
    view->SetHighlight(page2 - 9, page2 + 1, false);
    EXPECT_EQ(view->PageIndex(), 1);
}

TEST(DocumentViewSelection, TextIsScrolledIntoView)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(40));
    const QString text = view->GetText(0, 1000);
    view->ScrollToIndex(int(text.indexOf(u"l20")));
    EXPECT_EQ(view->Viewport().y(), 20 * 16);
    view->ScrollInView(int(text.indexOf(u"l2")), int(text.indexOf(u"l2")) + 1);
    EXPECT_EQ(view->Viewport().y(), 2 * 16);
    // Far below the view's bottom: that line at the top.
    view->ScrollInView(int(text.indexOf(u"l25")), int(text.indexOf(u"l25")) + 1);
    EXPECT_EQ(view->Viewport().y(), 25 * 16);
    // Not past the end.
    view->ScrollToIndex(int(text.indexOf(u"l39")));
    EXPECT_EQ(view->Viewport().y(), view->MaxScroll());
}

}  // namespace
}  // namespace kv
