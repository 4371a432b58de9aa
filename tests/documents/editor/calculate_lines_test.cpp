// The layout pass and the laid-out lines, on the fixed-metric fonts: a
// letter 8 pixels, a space 4, a line 16 high.

#include "documents/editor/processor_fixture.h"
#include "documents/layout/editor_lines.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::NewProcessor;
using test::TRecordingEditor;

std::vector<uint32_t> LineStarts(const TEditorLines& lines)
{
    std::vector<uint32_t> starts;
    for (int i = 0; i < lines.Count(); ++i)
        starts.push_back(lines.Items(i)->At);
    return starts;
}

TEST(CalculateLines, LinesOfParagraphsAndTheirRecords)
{
    TRecordingEditor editor;
    // A justified paragraph that wraps once, then a left one; the line
    // region is 70 pixels.
    const auto p = NewProcessor(editor, u"<f0>abc def ghi<p0:3><f0>jk<e0:0>", 80);
    p->eiIndex = 5;
    p->CalculateLines();
    const TEditorLines& lines = *p->eiLines;
    EXPECT_EQ(LineStarts(lines), (std::vector<uint32_t>{0, 8, 13}));
    EXPECT_EQ(editor.Calls, (QStringList{"UpdateScrollbar", "SetCurrentIndex 5", "UpdatePages"}));
    EXPECT_EQ(p->eiIndex, 0u);
    EXPECT_EQ(p->DocumentHeight(), 48u);
    EXPECT_EQ(lines.GetAbsPos(2), 32);

    const TLineInfo& first = lines.Items(0)->LineInfo;
    EXPECT_EQ(first.tmLength, 8);  // the stored line counts the space it wrapped at
    EXPECT_FALSE(first.tmBreakPara);
    EXPECT_TRUE(first.tmFirstLine);
    // Stretched over its one inner space to the region's right.
    EXPECT_EQ(first.tmBreakCount, 1);
    EXPECT_EQ(first.tmJustifyWidth, 70 - 56);
    EXPECT_EQ(lines.Items(0)->xRight(), 75);
    const TLineInfo& second = lines.Items(1)->LineInfo;
    EXPECT_TRUE(second.tmBreakPara);
    EXPECT_FALSE(second.tmFirstLine);
    EXPECT_EQ(second.tmBreakCount, 0);  // a paragraph's last line is never justified
    const TLineInfo& last = lines.Items(2)->LineInfo;
    EXPECT_EQ(last.tmLength, 2);
    EXPECT_TRUE(last.tmBreakPara);
    EXPECT_EQ(last.tmIndex, 13u);
}

TEST(CalculateLines, AJustifiedLineWithATabIsLeftToTheDrawer)
{
    struct Case {
        const char* name;
        const char16_t* markup;
        int breakCount;
    };
    const Case cases[] = {
        {"without a TAB", u"<f0>ab cd ef gh ij<p0:3><e0:0>", 3},  // the trailing space not widened
        {"with a TAB", u"<f0>ab\tcd ef gh ij<p0:3><e0:0>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingEditor editor;
        const auto p = NewProcessor(editor, c.markup, 100);
        p->CalculateLines();
        ASSERT_GE(p->eiLines->Count(), 2);
        EXPECT_EQ(p->eiLines->Items(0)->LineInfo.tmBreakCount, c.breakCount);
    }
}

TEST(EditorLines, LookUpsByCharacterAndHeight)
{
    TRecordingEditor editor;
    const auto p = NewProcessor(editor, u"<f0>abc def ghi<p0:3><f0>jk<e0:0>", 80);
    TEditorLines& lines = *p->eiLines;
    EXPECT_EQ(lines.GetLinePos(0), -1);  // nothing laid out yet
    p->CalculateLines();
    struct Case {
        qsizetype character;
        int line;
    };
    for (const Case& c : {Case{0, 0}, {7, 0}, {8, 1}, {12, 1}, {13, 2}, {1000, 2}})
        EXPECT_EQ(lines.GetLinePos(c.character), c.line) << c.character;
    struct Height {
        int y, line;
    };
    for (const Height& c : {Height{-5, 0}, {0, 0}, {16, 0}, {17, 1}, {48, 2}, {1000, 2}})
        EXPECT_EQ(lines.GetLineAtAbsPos(c.y), c.line) << c.y;
    lines.SetTopLine(1);
    EXPECT_EQ(lines.AbsTopLinePos(), 16);
    EXPECT_EQ(lines.GetLineOnWindow(0), -16);
    EXPECT_EQ(lines.GetLineOnWindow(2), 16);
    lines.SetTopLine(99);
    EXPECT_EQ(lines.TopLine(), 2);
}

// Each line is placed once and looked up by its height without walking the
// lines before it (the time is the layout benchmark's).
TEST(EditorLines, AHundredThousandLinesFollowEachOther)
{
    TRecordingEditor editor;
    constexpr int count = 100000;
    QString markup;
    for (int i = 0; i < count; ++i)
        markup += i + 1 < count ? u"<f0>l<p0:0>"_qs : u"<f0>l<e0:0>"_qs;
    const auto p = NewProcessor(editor, markup);
    p->CalculateLines();
    const TEditorLines& lines = *p->eiLines;
    ASSERT_EQ(lines.Count(), count);
    EXPECT_EQ(p->DocumentHeight(), uint32_t(16 * count));
    EXPECT_EQ(lines.GetAbsPos(count - 1), 16 * (count - 1));
    for (const int line : {0, 1, count / 2, count - 1}) {
        EXPECT_EQ(lines.GetLineAtAbsPos(16 * line + 1), line);
        EXPECT_EQ(lines.GetLineAtAbsPos(16 * line + 16), line);
    }
}

TEST(EditorLines, ALineOfHeightZeroCountsSixteen)
{
    TRecordingEditor editor;
    const auto p = NewProcessor(editor, u"", 80);
    TEditorLines& lines = *p->eiLines;
    TLineInfo flat;
    flat.tmLineRegion.MoreHeight = 5;
    lines.Add(std::make_unique<TLineItem>(0, flat));
    lines.Add(std::make_unique<TLineItem>(0, TLineInfo{}));
    EXPECT_EQ(lines.Items(0)->Height(), 16 + 5);
    EXPECT_EQ(lines.Items(0)->LineHeight(), 16);
    EXPECT_EQ(lines.GetDocumentHeight(), 16u + 5 + 16);
    lines.UpdateYPosOfLines();
    EXPECT_EQ(lines.GetAbsPos(1), 21);
    EXPECT_EQ(lines.GetLineAtAbsPos(22), 1);
    lines.Clear();
    lines.SetTopLine(3);
    EXPECT_EQ(lines.TopLine(), -1);
    lines.UpdateBottomLine();
    EXPECT_EQ(lines.BottomLine(), 0);
}

// A floated picture at the left whose anchor (its format byte with the
// floated object's flag, measuring nothing in the line) opens the text,
// followed by words of 36 pixels with their spaces. Objects keep their
// size: fitted to the page, the widest would leave room beside it.
std::unique_ptr<test::TFixedProcessor> FloatedDocument(TRecordingEditor& editor, int pictureWidth)
{
    QString markup = QStringLiteral("<j129><f0>");
    for (int i = 0; i < 40; ++i)
        markup += u"abcd ";
    auto p = NewProcessor(editor, markup, 600);
    TObjectInfo record;
    record.oiFloated = true;
    record.oiAnchorAt = 0;
    p->eiObjects->Add(std::make_unique<TImageObj>(*p, 1, record, test::Filled(pictureWidth, 40)));
    p->EnableFitObjs = false;
    p->CalculateLines();
    return p;
}

TEST(CalculateLines, FloatedObjectsPushLinesAside)
{
    TRecordingEditor editor;
    // 406 pixels with its margins, 46 high: beside it 189 pixels hold five words.
    const auto p = FloatedDocument(editor, 400);
    const TEditorLines& lines = *p->eiLines;
    EXPECT_EQ(p->eiObjects->GetObject(0)->GetPosition(), 0);
    ASSERT_GE(lines.Count(), 4);
    EXPECT_EQ(LineStarts(lines).at(3), 76u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines.Items(i)->Region(), (TLineRegion{406, 595, 0})) << i;
    EXPECT_EQ(lines.Items(3)->Region(), (TLineRegion{5, 595, 0}));
    EXPECT_EQ(lines.Items(3)->YPosInDoc(), 48);
}

TEST(CalculateLines, AFloatedObjectThatLeavesTooLittleRoomPushesTheLineBelow)
{
    TRecordingEditor editor;
    const auto p = FloatedDocument(editor, 560);
    const TEditorLines& lines = *p->eiLines;
    EXPECT_EQ(lines.Items(0)->Region(), (TLineRegion{5, 595, 46}));
    EXPECT_EQ(lines.Items(0)->Height(), 46 + 16);
    EXPECT_EQ(lines.Items(1)->YPosInDoc(), 62);
}

}  // namespace
}  // namespace kv
