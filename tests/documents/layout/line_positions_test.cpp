// Where the characters of a laid-out line stand, on the fixed-metric fonts:
// a letter 8 pixels, a space 4, the text region 5 pixels in.

#include "documents/editor/processor_fixture.h"
#include "documents/layout/editor_lines.h"
#include "documents/layout/line_positions.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

TEST(LinePositions, CharactersStandWhereTheDrawerDrawsThem)
{
    struct Case {
        const char16_t* markup;
        std::vector<float> xs;  // of offsets 0, 1, ...
    };
    const Case cases[] = {
        {u"<f0>abc def<e0:0>", {5, 13, 21, 29, 33, 41}},
        // Centred in 590: (590 - 16) / 2 = 287 in.
        {u"<f0>ab<e0:1>", {292, 300, 308}},
        {u"<f0>ab<e0:2>", {579, 587, 595}},
        // The TAB goes to the first stop, half an inch (48) and the margin.
        {u"<f0>a\tb<e0:0>", {5, 13, 53, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.markup).toStdString());
        test::TRecordingEditor editor;
        const auto p = test::NewProcessor(editor, c.markup);
        p->CalculateLines();
        TParagraphItem* para = p->eiLines->GetLineInfoEx(0, 0);
        ASSERT_NE(para, nullptr);
        for (size_t k = 0; k < c.xs.size(); ++k) {
            EXPECT_EQ(CharPosX(*p, int(k), para), c.xs[k]) << "offset " << k;
            // A point just left of a character's right edge hits it; past
            // the text the line's length.
            if (k + 1 < c.xs.size()) {
                EXPECT_EQ(CharIndexAtX(*p, int(c.xs[k + 1]) - 1, para), int(k)) << "offset " << k;
            }
        }
        EXPECT_EQ(CharIndexAtX(*p, 2000, para), p->eiCurrentLine.tmLength);
        EXPECT_EQ(CharIndexAtX(*p, 0, para), 0);
    }
}

}  // namespace
}  // namespace kv
