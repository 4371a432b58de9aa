// What the view paints: the scroll view's bands, the page image, the fixed
// columns, the overlays over them and the whole document in one picture.
// The fixed-metric letters are filled boxes, 7 pixels wide, from 4 pixels
// below their line's top to its base line 12 down, so that where each line
// landed shows in the picture.

#include "documents/editor/editor_processor.h"
#include "documents/view/view_fixture.h"
#include "test_support.h"

#include <QColor>
#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Inked;
using test::Lines;
using test::NewView;
using test::Painted;

// A picture of its own is clear where nothing was drawn.
bool Drawn(const QImage& picture, int x, int y)
{
    return qAlpha(picture.pixel(x, y)) > 128;
}

TEST(DocumentViewBands, BandsExistForViewHeightsFrom16To3000)
{
    struct Case {
        float height;
        int bands;
    };
    const Case cases[] = {{15, 0}, {16, 1}, {200, 1}, {3000, 1}, {3001, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        auto view = NewView(300, c.height);
        view->SetFormatText(u"<e0:0>");
        EXPECT_EQ(view->BandCount(), c.bands);
        if (c.bands == 0 && c.height > 100) {
            EXPECT_FALSE(Inked(Painted(*view), 1, 1));
        }
    }
    auto view = NewView(300, 3001);
    view->SetFormatText(Lines(3));
    const QImage picture = Painted(*view);
    EXPECT_FALSE(Inked(picture, 7, 8));  // nothing drawn, the text neither
}

TEST(DocumentViewBands, BandsAreDrawnWhenFirstShownAndKeptWhileScrolling)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(40));  // 640 high: bands at 0, 200, 400, 600
    ASSERT_EQ(view->BandCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view->BandBitmap(i), nullptr);

    QImage picture = Painted(*view);
    EXPECT_TRUE(Inked(picture, 7, 8));
    ASSERT_NE(view->BandBitmap(0), nullptr);
    EXPECT_EQ(view->BandBitmap(1), nullptr);
    const qint64 first = view->BandBitmap(0)->cacheKey();

    view->SetOriginY(250);  // shows 250 .. 450: bands 1 and 2
    picture = Painted(*view);
    EXPECT_NE(view->BandBitmap(1), nullptr);
    EXPECT_NE(view->BandBitmap(2), nullptr);
    EXPECT_EQ(view->BandBitmap(3), nullptr);
    // Line 16 (256 .. 272) is 6 below the top, across the first band edge.
    EXPECT_TRUE(Inked(picture, 7, 6 + 8));
    EXPECT_FALSE(Inked(picture, 7, 6 + 2));

    view->SetOriginY(0);
    Painted(*view);
    EXPECT_EQ(view->BandBitmap(0)->cacheKey(), first);

    // Hidden, the view keeps its bands but not their pictures.
    view->SetVisible(false);
    EXPECT_EQ(view->BandCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(view->BandBitmap(i), nullptr);
}

TEST(DocumentViewBands, BandsHoldTheDrawingScale)
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(3));
    view->SetScaleFactor(2);
    Painted(*view);
    ASSERT_NE(view->BandBitmap(0), nullptr);
    EXPECT_EQ(view->BandBitmap(0)->size(), QSize(600, 400));
}

// A selection on line 0 and a highlight on line 2 of ten lines.
std::unique_ptr<TDocumentView> MarkedView()
{
    auto view = NewView(300, 200);
    view->SetFormatText(Lines(10));
    view->SetSelect(0, 2);  // "l0"
    view->SetHighlight(int(view->GetText(0, 100).indexOf(u"l2")), int(view->GetText(0, 100).indexOf(u"l2")) + 1,
                       false);
    return view;
}

TEST(DocumentViewOverlays, TheBandsShowNeitherSelectionNorHighlight)
{
    const auto view = MarkedView();
    ASSERT_EQ(view->SelectionRects().Count(), 1);
    ASSERT_EQ(view->HighlightRects().Count(), 1);
    const QImage picture = Painted(*view);
    picture.save(test::OutputPath(u"document_view_overlays.png"_qs));
    const QImage& band = *view->BandBitmap(0);
    // Above the letters of "l0" the band is clear; the painted view shows
    // the selection there.
    EXPECT_EQ(qAlpha(band.pixel(8, 1)), 0);
    EXPECT_NE(QColor(picture.pixel(8, 1)), QColor(Qt::white));
    // The highlighted letters are drawn in their own colour in the band;
    // the overlay tints them red.
    EXPECT_EQ(QColor(band.pixel(7, 32 + 8)), QColor(Qt::black));
    const QColor tinted(picture.pixel(12, 32 + 8));
    EXPECT_GT(tinted.red(), tinted.blue());
}

TEST(DocumentViewOverlays, TheColumnPicturesShowNeitherSelectionNorHighlight)
{
    const auto view = MarkedView();
    view->SetFixColumnWidth(200);
    view->SetSelect(0, 2);
    const QImage picture = Painted(*view);
    ASSERT_GT(view->Info().ColumnList().Count(), 0);
    const QImage& column = *view->Info().ColumnList().Items(0)->Bitmap();
    EXPECT_EQ(qAlpha(column.pixel(8, 1)), 0);
    EXPECT_NE(QColor(picture.pixel(8, 1)), QColor(Qt::white));
}

TEST(DocumentViewPages, APageShowsItsColumnsSideBySide)
{
    auto view = NewView(300, 100);  // columns of 145, six lines each
    view->SetFormatText(Lines(30));
    view->SetColumns(2);
    view->SetLineBetweenColor(0xFF0000FF);
    view->SetViewByPage(true);
    ASSERT_EQ(view->PageCount(), 3);
    view->SetPageIndex(2);
    const QImage picture = Painted(*view);
    picture.save(test::OutputPath(u"document_view_page.png"_qs));
    ASSERT_NE(view->PageImage(), nullptr);
    // Lines 12 .. 17 on the left, 18 .. 23 on the right, at 155 + 5.
    EXPECT_TRUE(Inked(picture, 7, 8));
    EXPECT_TRUE(Inked(picture, 155 + 7 - 1, 8));
    // The column line in the middle of the gap.
    const QColor line(picture.pixel(150, 50));
    EXPECT_GT(line.blue(), line.red());

    // As wide as a script may ask: the page is still drawn, in finite time.
    view->SetLineBetweenWidth(1 << 30);
    EXPECT_TRUE(Inked(Painted(*view), 155 + 7 - 1, 8));
}

TEST(DocumentViewRender, ADocumentTallerThan2048PixelsIsRenderedWhole)
{
    auto view = NewView(300, 200);
    // Two empty paragraphs of 13 first, so that line 128 (at 26 + 126 × 16
    // = 2042) lies across the first band edge at row 2048.
    view->SetFormatText(u"<p0:0><p0:0>"_qs + Lines(190));
    ASSERT_EQ(view->DocumentHeight(), 26 + 190 * 16);
    const QPoint kept = view->Viewport();
    const QImage picture = view->RenderToBitmap();
    picture.save(test::OutputPath(u"document_render_whole.png"_qs));
    ASSERT_EQ(picture.size(), QSize(300, 3066));
    EXPECT_TRUE(Drawn(picture, 7, 2042 + 5));
    EXPECT_TRUE(Drawn(picture, 7, 2048));
    EXPECT_TRUE(Drawn(picture, 7, 2042 + 11));
    // The last line, far past the first band.
    EXPECT_TRUE(Drawn(picture, 7, 3066 - 16 + 8));
    EXPECT_FALSE(Drawn(picture, 7, 3066 - 16 + 2));
    EXPECT_EQ(view->Viewport(), kept);
}

TEST(DocumentViewRender, TheWholePictureHasTheDrawingScale)
{
    struct Case {
        float scale;
        QSize size;
    };
    const Case cases[] = {{0.5f, {150, 1600}}, {1.5f, {450, 4800}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        auto view = NewView(300, 200);
        view->SetFormatText(Lines(200));
        view->SetScaleFactor(c.scale);
        const QImage picture = view->RenderToBitmap();
        EXPECT_EQ(picture.size(), c.size);
        EXPECT_EQ(picture.devicePixelRatio(), c.scale);
        // Line 199's letters, wherever the bands met.
        bool drawn = false;
        for (int y = int(199 * 16 * c.scale); y < c.size.height(); ++y)
            drawn = drawn || Drawn(picture, int(8 * c.scale), y);
        EXPECT_TRUE(drawn);
    }
}

// On the platform's fonts, for a person to look at: a lesson page of
// Vietnamese paragraphs, bold headings among them, taller than two bands.
TEST(DocumentViewRender, AVietnameseLessonIsRenderedWhole)
{
    TDocumentView view;
    view.SetScaleFactor(1);
    view.SetSize(400, 300);
    QString markup;
    for (int i = 0; i < 60; ++i)
        markup += QStringLiteral("<f0>Bài %1. Một số tự nhiên chia hết cho 2 khi chữ số tận cùng là số chẵn; "
                                 "ba phần mười viết là 0,3.<p0:0>")
                      .arg(i + 1);
    view.SetFormatText(markup + u"<f0>Hết.<e0:0>"_qs);
    ASSERT_GT(view.DocumentHeight(), 2048);
    const QImage picture = view.RenderToBitmap();
    QImage onWhite(picture.size(), QImage::Format_ARGB32_Premultiplied);
    onWhite.fill(Qt::white);
    QPainter(&onWhite).drawImage(0, 0, picture);
    onWhite.save(test::OutputPath(u"document_render_vietnamese.png"_qs));
    EXPECT_EQ(picture.height(), view.DocumentHeight());
    // The last paragraph's word, below the last band edge.
    bool drawn = false;
    for (int y = picture.height() - 30; y < picture.height(); ++y)
        for (int x = 0; x < 40; ++x)
            drawn = drawn || Drawn(picture, x, y);
    EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace kv
