// The bitmap-font edit as the editing control of an answer field, and the
// dotted guide line it draws under its text.
#include "exercises/controls/edit/dib_edit.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/fields/exercise_edit.h"

#include <QImage>
#include <cstdlib>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DibEditControl, AnAnswerFieldTakesTheEditsTextBackWhenTheEditGoes)
{
    // The inner block ends the edit's life before the field's, so the last two expectations see
    // what the field kept for itself.
    TExerciseEdit answer(QRectF(10, 10, 100, 20));
    answer.SetText(u"hai"_qs);
    {
        TDibEdit edit;
        answer.SetControl(&edit);
        answer.PushTextToControl();
        EXPECT_EQ(edit.Text(), u"hai"_qs) << "the field's text goes into the edit";
        for (QChar ch : u" mươi"_qs)
            edit.HandleChar(ch);
        ASSERT_NE(edit.GetCanvasBitmap(), nullptr);
        // Called while the edit still exists, since the field has to read its text here and then
        // drop the pointer. The typed characters followed the pushed text: "hai" and " mươi" give
        // "hai mươi".
        answer.ControlDestroying(&edit);
    }
    EXPECT_EQ(answer.Text(), u"hai mươi"_qs);
    EXPECT_EQ(answer.Control(), nullptr) << "the field holds no control that is gone";
}

TEST(DibEditControl, DrawsOneDottedGuideLineBelowTheBaseline)
{
    TDibEdit edit;
    edit.resize(120, 30);
    edit.SetDotsColor(0x0000FF);
    // A deep copy, so that drawing the dots cannot alter the picture they are compared with.
    const QImage plain = edit.GetCanvasBitmap()->copy();
    edit.SetDrawDots(true);
    const QImage& dotted = *edit.GetCanvasBitmap();
    // A separate canvas with the same font supplies the baseline and scale from which the expected
    // row is worked out.
    TDibCanvas probe(TCanvasQuality::HighQuality);
    probe.SetFont(edit.Font());
    const float scale = probe.ScaleFactor();
    const int y = int(float(probe.Baseline()) + 3 * scale);
    int changed = 0, rowsChanged = 0;
    for (int row = 0; row < dotted.height(); ++row) {
        int inRow = 0;
        for (int x = 0; x < dotted.width(); ++x)
            inRow += dotted.pixel(x, row) != plain.pixel(x, row);
        if (inRow > 0) {
            ++rowsChanged;
            // The tolerance grows with the scale: two rows either way at scale 1, three at scale
            // 2.
            EXPECT_LE(std::abs(row - y), int(scale) + 1) << "the line lies at the baseline and three units";
        }
        changed += inRow;
    }
    EXPECT_GT(rowsChanged, 0);
    EXPECT_LT(changed, rowsChanged * dotted.width()) << "dotted, not solid";
}

}  // namespace
}  // namespace kv
