// Renders a few texts and equations with the real fonts into PNG files of
// the build tree (tests/output/canvas_*.png), for a person to look at.

#include "canvas/dib_canvas.h"

#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/fixed_text_engine.h"
#include "graphics/draw/dib_context_test_support.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A white canvas of w × h canvas units at the content scale, drawing.
struct TPage {
    TDibCanvas canvas;
    TPage(int w, int h)
    {
        // The canvas takes its size in pixels, two to a canvas unit: a page of 420 by 330 units
        // becomes 840 by 660 pixels. Drawing calls, such as the white fill below, use units.
        canvas.SetCanvasSize(w * 2, h * 2);
        // The scene stays open from here until Save ends it, so a test can draw on the page at
        // once and must call Save last.
        canvas.BeginScene();
        canvas.FillRect(QRectF(0, 0, w, h), 0xFFFFFF, 1);
    }
    void Save(const QString& name)
    {
        // The scene has to be closed before the bitmap is read.
        canvas.EndScene();
        const QImage& image = *canvas.Bitmap();
        EXPECT_TRUE(image.save(test::OutputPath(name)));
        EXPECT_FALSE(test::PaintedBounds(image, 0).isEmpty());
    }
};

TEST(RenderedOutput, MarkupInBothFamilies)
{
    TPage page(420, 330);
    TDibCanvas& c = page.canvas;
    QString equation;
    qsizetype at = 0;
    TEquation row;
    auto value = TEquationItem::Create<TEQSimpleValue>();
    value->SetExpression("AB");
    row.Add(std::move(value));
    auto plus = TEquationItem::Create<TEQSimpleExpression>();
    plus->SetExpression(" + 1");
    row.Add(std::move(plus));
    // The row is turned into its text form, which the markup below embeds between ~E and ~e.
    ASSERT_TRUE(row.ExportTo(equation, at));

    // Some marks end with the small letter, as in ~B and ~b, others with the same mark again, as
    // in ~-2~-. The long word at the end is wider than a line and shows how a word without blanks
    // is broken.
    const QString text = "~BBài 1.~b Tính ~Iđúng~i và ~Unhanh~u: ~CFF0000màu đỏ~C000000, ~Mđánh dấu~M, ~Ntím~N.\r"
                         "Diện tích: 12 m~-2~-, nước H~_2~_O, góc ~Ya~Y = 30°, ~Yp~Y ~Y»~Y 3,14; số -15 và 2-3.\r"
                         "Cột:\t1\t22\t333\rPhương trình ~E" +
        equation + "~e = 5, rồi một từ rấtrấtrấtdàiquákhôngvừamộtdòngnàođược nữa.";
    QRectF left(10, 10, 400, 150);
    c.SetFontFamily(QStringLiteral("Arial"));
    // The height used sizes the frame and places the second block: with 140 used, the frame ends
    // at 150 and the next text starts at 160.
    const float used = c.DrawFormatText(left, text, dtoWordBreak);
    c.Rectangle(QRectF(10, 10, 400, used), 0xC0C0C0, 0.5f, 1);
    QRectF serif(10, 20 + used, 400, 150);
    c.SetFontFamily(QStringLiteral("Times New Roman"));
    c.SetTextColor(0x800000);
    c.DrawFormatText(serif, text, TDibFontDrawTextOptions(dtoWordBreak) | dtoCenter);
    page.Save(QStringLiteral("canvas_markup.png"));
}

TEST(RenderedOutput, TextElementsAndAlignments)
{
    TPage page(300, 200);
    TDibCanvas& c = page.canvas;
    c.SetFontFamily(QStringLiteral("Times New Roman"));
    TEquation row;
    auto angle = TEquationItem::Create<TEQSimpleAngle>();
    angle->SetExpression("ABC");
    row.Add(std::move(angle));
    auto equals = TEquationItem::Create<TEQSimpleExpression>();
    equals->SetExpression(" = 45° ; ");
    row.Add(std::move(equals));
    auto value = TEquationItem::Create<TEQSimpleValue>();
    value->SetExpression("1,25");
    row.Add(std::move(value));
    row.SetColor(0x0000C0);
    row.SetTextColor(0x000000);
    row.SetFontSize(20);
    // Colours, size, spacing and base point are all set before Invalidate and Draw, and the region
    // is framed only after both.
    row.UpdateSpacing(c.SpaceWidth());
    row.SetBasePoint(QPointF(20, 50));
    row.Invalidate(c);
    row.Draw(c);
    c.Rectangle(row.Region(), 0x00A000, 0.5f, 1);

    // Size and family are set anew, so the paragraphs do not depend on what drawing the row left
    // on the canvas.
    c.SetFontSize(12);
    c.SetFontFamily(QStringLiteral("Arial"));
    const TDibFontDrawTextOptions aligns[] = {dtoLeft, dtoCenter, dtoRight};
    float y = 80;
    for (TDibFontDrawTextOptions align : aligns) {
        // The rectangle is made anew for each alignment because DrawFormatText may change it. The
        // boxes start at 80, 120 and 160, and the last ends at the page's lower edge of 200.
        QRectF r(20, y, 260, 40);
        c.Rectangle(r, 0xC0C0C0, 0.5f, 1);
        c.DrawFormatText(r, u"Ba bạn chia đều 12 quả táo: mỗi bạn được ~B4~b quả.", align | dtoWordBreak);
        y += 40;
    }
    page.Save(QStringLiteral("canvas_elements.png"));
}

}  // namespace
}  // namespace kv
