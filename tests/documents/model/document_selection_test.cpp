/*
 * Checks the selection's rectangles, the points for its two handles and its painting over a page,
 * and then the ordered list of pages. Rectangles are kept as added, and the origin is applied when
 * points are asked for or the selection is drawn.
 */
#include "documents/model/document_selection.h"
#include "documents/model/editor_pages.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DocumentSelection, TheHandlePointsAreTheOuterCornersMovedByTheOrigin)
{
    TDocumentSelection selection;
    EXPECT_EQ(selection.GetSelStartPoint(), TPointF());
    EXPECT_EQ(selection.GetSelEndPoint(), TPointF());
    selection.AddRect({10, 5, 60, 20});
    selection.AddRect({0, 20, 30, 35});
    // The start is the first rectangle's top left, (10, 5), moved to (10, -3); the end is the last
    // one's bottom right, (30, 35), moved to (30, 27).
    selection.SetOrigin({0, -8});
    EXPECT_EQ(selection.GetSelStartPoint(), (TPointF{10, -3}));
    EXPECT_EQ(selection.GetSelEndPoint(), (TPointF{30, 27}));
    selection.Clear();
    EXPECT_EQ(selection.Count(), 0);
    EXPECT_EQ(selection.Origin(), TPointF());
}

TEST(DocumentSelection, RectanglesArePaintedTranslucently)
{
    TDocumentSelection selection;
    EXPECT_EQ(selection.Color(), 0xFF0050A0u);
    selection.AddRect({2, 2, 6, 6});
    // The rectangle moves from columns 2 to 6 to columns 12 to 16, so column 13 is inside and 16
    // is the first one past it.
    selection.SetOrigin({10, 0});
    QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    selection.Draw(painter);
    // Draw must put the painter's opacity back, or later painting would be translucent too.
    EXPECT_EQ(painter.opacity(), 1.0);
    painter.end();
    EXPECT_EQ(image.pixel(3, 3), 0xFFFFFFFFu);  // moved by the origin
    const QRgb p = image.pixel(13, 3);
    // The colour covers white at 30 percent: green is 178.5 + 24 = 202.5, blue 178.5 + 48 = 226.5.
    EXPECT_NEAR(qRed(p), 255 * 0.7, 2);
    EXPECT_NEAR(qGreen(p), 255 * 0.7 + 0x50 * 0.3, 2);
    EXPECT_NEAR(qBlue(p), 255 * 0.7 + 0xA0 * 0.3, 2);
    EXPECT_EQ(image.pixel(16, 3), 0xFFFFFFFFu);
}

TEST(EditorPages, PagesAreKeptInOrder)
{
    TEditorPages pages;
    pages.Add({0, 0});
    pages.Add({40, 1200});
    pages.Add({80, 2500});
    pages.Delete(1);
    // An index past the end is ignored, so only the middle page is gone.
    pages.Delete(7);
    ASSERT_EQ(pages.Count(), 2);
    EXPECT_EQ(pages.GetItems(1)->Index, 2500);
    EXPECT_EQ(pages.GetItems(2), nullptr);
    pages.Clear();
    EXPECT_EQ(pages.Count(), 0);
}

}  // namespace
}  // namespace kv
