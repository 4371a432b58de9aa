// Laid-out lines painted on the fixed-metric fonts, whose letters are
// filled boxes (from a quarter of the line below its top to the base line),
// so that where text landed shows in the picture. Scale 2: a document pixel
// is two picture pixels.

#include "documents/editor/processor_fixture.h"
#include "documents/layout/editor_lines.h"
#include "documents/layout/line_drawing.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "graphics/draw/dib_context.h"
#include "test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewProcessor;
using test::TRecordingEditor;

// Every line of the document from the top, as the view paints them.
QImage PaintDocument(TEditorProcessor& p, const QString& name)
{
    const float s = p.eiScale;
    TDGDibContext canvas(int(p.eiBoundRect.Right * s), int(p.eiBoundRect.Bottom * s));
    canvas.BeginScene();
    canvas.FillRect(QRectF(0, 0, canvas.Width(), canvas.Height()), 0xFFFFFF, 100);
    int y = 0;
    for (int i = 0; i < p.eiLines->Count(); ++i) {
        TParagraphItem* para = p.eiLines->GetLineInfoEx(i, y);
        y += DrawLine(canvas, y, para, p);
    }
    p.eiObjects->DrawFloatedObjectAt(canvas);
    canvas.EndScene();
    canvas.Bitmap()->save(test::OutputPath(name));
    return *canvas.Bitmap();
}

bool Inked(const QImage& picture, int x, int y)
{
    return qGray(picture.pixel(x, y)) < 128;
}

TEST(LinePainting, JustifiedCentredAndLeftLines)
{
    TRecordingEditor editor;
    // The text region is 120 pixels: "abc def ghi jkl " takes 112 and "mno" goes on.
    const auto p = NewProcessor(editor, u"<f0>abc def ghi jkl mno<p0:3><f0>x<e0:1>", 130);
    p->eiBoundRect.Bottom = 60;
    p->CalculateLines();
    ASSERT_EQ(p->eiLines->Count(), 3);
    const QImage picture = PaintDocument(*p, u"document_lines.png"_qs);
    // The first line is widened by the 8 pixels its region has left (its
    // trailing space counted in its width): "jkl" ends at 121, not 113.
    EXPECT_TRUE(Inked(picture, 2 * 119, 16));
    EXPECT_FALSE(Inked(picture, 2 * 122, 16));
    EXPECT_TRUE(Inked(picture, 2 * 6, 16));
    // The paragraph's last line is not.
    EXPECT_TRUE(Inked(picture, 2 * 6, 32 + 16));
    EXPECT_FALSE(Inked(picture, 2 * 40, 32 + 16));
    // The centred "x" stands at 5 + (120 - 8) / 2 = 61.
    EXPECT_TRUE(Inked(picture, 2 * 64, 64 + 16));
    EXPECT_FALSE(Inked(picture, 2 * 6, 64 + 16));
}

TEST(LinePainting, AJustifiedLineWithATabIsWidenedAfterItsLastTab)
{
    TRecordingEditor editor;
    // "ab", the TAB to 48, "cd ef gh " to 108; "ij" goes on.
    const auto p = NewProcessor(editor, u"<f0>ab\tcd ef gh ij<p0:3><e0:0>", 130);
    p->eiBoundRect.Bottom = 40;
    p->CalculateLines();
    ASSERT_EQ(p->eiLines->Count(), 3);  // the empty last paragraph too
    const QImage picture = PaintDocument(*p, u"document_tab_justified.png"_qs);
    // Before the TAB nothing moves; after it the two inner spaces take the
    // 12 pixels left, so that "gh" ends at 121 instead of 109.
    EXPECT_TRUE(Inked(picture, 2 * 6, 16));
    EXPECT_TRUE(Inked(picture, 2 * (5 + 48 + 2), 16));
    EXPECT_TRUE(Inked(picture, 2 * 119, 16));
    EXPECT_FALSE(Inked(picture, 2 * 122, 16));
}

TEST(LinePainting, TextFlowsBesideAFloatedPicture)
{
    TRecordingEditor editor;
    QString markup = QStringLiteral("<j129><f0>");  // the anchor of a floated object measures nothing
    for (int i = 0; i < 20; ++i)
        markup += u"abcd ";
    const auto p = NewProcessor(editor, markup, 300);
    p->eiBoundRect.Bottom = 80;
    TObjectInfo record;
    record.oiFloated = true;
    p->eiObjects->Add(std::make_unique<TImageObj>(*p, 1, record, test::Filled(100, 40)));
    p->EnableFitObjs = false;  // the page is lower than a fitted picture would be
    p->CalculateLines();
    const QImage picture = PaintDocument(*p, u"document_floated.png"_qs);
    // The picture inside its 3-pixel margins; the first lines begin right of
    // it (106), the line below it at the region's left.
    EXPECT_EQ(QColor(picture.pixel(2 * 50, 2 * 20)), QColor(Qt::red));
    EXPECT_TRUE(Inked(picture, 2 * 108, 16));
    EXPECT_FALSE(Inked(picture, 2 * 104, 16));
    EXPECT_TRUE(Inked(picture, 2 * 6, 2 * 48 + 16));
    // Drawn once, where it floats: not again at its anchor, where the space
    // after the second line's first word would show it.
    EXPECT_EQ(QColor(picture.pixel(2 * 140, 2 * 24)), QColor(Qt::white));
}

}  // namespace
}  // namespace kv
