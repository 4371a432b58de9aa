// The layout processor's selection, highlight, marks and finds, heard
// through the owner's hooks.

#include "documents/editor/processor_fixture.h"
#include "documents/fonts/font_item.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewProcessor;
using test::TRecordingEditor;

// The markup lays out a to l at 0 to 11, the object at 12, CR and LF at 13 and 14, "mn" at 15 and
// 16, so the text ends at 17. The indices below depend on that count.
TEST(EditorProcessor, SelectionKeys)
{
    TRecordingEditor editor;
    const auto p = NewProcessor(editor, u"<f0>abcdefghijkl\x01<p0:0><f0>mn<e0:0>");
    p->SelectKey(2, 5, true);  // an inactive selection starts at the first index
    EXPECT_TRUE(p->eiSelecting);
    EXPECT_EQ(p->eiSelStart, 2u);
    EXPECT_EQ(p->eiSelEnd, 5u);
    // Both ends of a selection belong to it: 2 to 5 is four characters, not three.
    EXPECT_EQ(p->GetSelText(), u"cdef");
    p->SelectKey(5, 2, true);  // back onto the start: the selection ends
    EXPECT_FALSE(p->eiSelecting);
    EXPECT_EQ(editor.Calls,
              (QStringList{"SelectionStarted", "SelectionChanged", "SelectionEnded", "SelectionChanged"}));

    // The recorder keeps adding to one list, so it is emptied before each step whose calls are
    // compared whole.
    editor.Calls.clear();
    // The ends may come in either order: 10 and 4 are stored as start 4 and end 10.
    p->SetSelText(10, 4);
    EXPECT_EQ(p->eiSelStart, 4u);
    EXPECT_EQ(p->eiSelEnd, 10u);
    EXPECT_EQ(p->eiIndex, 10u);
    EXPECT_EQ(editor.Calls, (QStringList{"SelectionStarted", "ScrollInView 4 10", "SelectionChanged"}));
    // An object is given as a space, a CR takes its LF; the end stays in the text.
    p->SetSelText(11, 13);
    EXPECT_EQ(p->GetSelText(), u"l \r\n");
    // An end past the text is cut back to 17, one after the "n", and that position adds no
    // character to the selected text.
    p->SetSelText(15, 900);
    EXPECT_EQ(p->eiSelEnd, 17u);
    EXPECT_EQ(p->GetSelText(), u"mn");
    editor.Calls.clear();
    // Equal ends drop the selection with a single SelectionChanged; unlike SelectKey returning to
    // its start, no SelectionEnded is heard.
    p->SetSelText(5, 5);
    EXPECT_FALSE(p->eiSelecting);
    EXPECT_EQ(editor.Calls, QStringList{"SelectionChanged"});
    p->SelectKey(0, 0, false);
    EXPECT_EQ(p->GetSelText(), u"");
}

TEST(EditorProcessor, TheHighlightFollowsEdits)
{
    struct Case {
        const char* name;
        // A positive delta counts characters put in, a negative one characters taken out.
        int index, delta;
        int start, end;  // afterwards
    };
    // The highlight covers 5 to 9 before each edit. An edit before it shifts both ends by delta,
    // so +2 gives 7 to 11; an insertion at its start or inside it clears it to 0 and 0.
    const Case cases[] = {
        {"an insertion before it", 1, 2, 7, 11},
        {"a deletion before it", 1, -2, 3, 7},
        {"an insertion inside it", 6, 2, 0, 0},
        // A deletion's index is where it ended: 6 and 7 go.
        {"a deletion inside it", 8, -2, 5, 8},
        {"an insertion at its start", 5, 2, 0, 0},
        {"an edit after it", 10, 3, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingEditor editor;
        // A new processor for each row, because AdjustHighlight changes the highlight the next row
        // would start from.
        const auto p = NewProcessor(editor, u"<f0>Một phân số tối giản");
        p->SetHighlight(9, 5, false);
        EXPECT_EQ(p->GetHighlightText(), u"hân s");
        p->AdjustHighlight(c.index, c.delta);
        EXPECT_EQ(p->eiHighStart, c.start);
        EXPECT_EQ(p->eiHighEnd, c.end);
    }
}

// "Một " takes 0 to 3, "phân" 4 to 7, the paragraph end 8 and 9, and "số" in font 2 starts at 10.
TEST(EditorProcessor, HighlightAndMarksOfAWord)
{
    TRecordingEditor editor;
    const auto p = NewProcessor(editor, u"<f0>Một phân<p0:0><f2>số<e0:0>");
    p->CalculateLines();
    p->HighlightWordAt(4);  // the word without the space after it
    EXPECT_EQ(p->GetHighlightText(), u"phân");
    // A highlight of equal ends counts as none, and its end is stored as 0.
    p->SetHighlight(2, 2, false);
    EXPECT_EQ(p->eiHighEnd, 0);

    p->MarkWordAt(5);
    p->MarkRange(7, 10);  // the paragraph end keeps its bytes
    EXPECT_EQ(p->eiBuffers->FormatByte(4), 0x80);
    EXPECT_EQ(p->eiBuffers->FormatByte(3), 0);
    EXPECT_EQ(p->eiBuffers->FormatByte(8), 0);
    // A mark is the bit 0x80 on top of the font number: font 2 becomes 0x82. FormatAt takes the
    // bit off again, so a marked character still reports font 2.
    EXPECT_EQ(p->eiBuffers->FormatByte(10), 0x82);
    EXPECT_EQ(p->FormatAt(10), 2);
    p->UnMarkWordAt(4);
    EXPECT_EQ(p->eiBuffers->FormatByte(4), 0);
    p->ClearMarks();
    EXPECT_EQ(p->eiBuffers->FormatByte(10), 2);
}

// The matches lie at 0 ("An" of "Anh"), 4, 7 (font 1) and 10 ("AN"); the text ends at 12. A format
// of -1 accepts any font.
TEST(EditorProcessor, FindsWithFormatFilters)
{
    TRecordingEditor editor;
    // "an" inside a word, then in font 0, then in font 1.
    const auto p = NewProcessor(editor, u"<f0>Anh an <f1>an<f0> AN<e0:0>");
    struct Case {
        const char* name;
        const char16_t* text;
        int formatID;
        TEditorFindOptions options;
        int at;
    };
    const Case cases[] = {
        {"any case, inside a word", u"AN", -1, 0, 0},
        {"as a word", u"an", -1, efoWholeWord, 4},
        {"of font 1", u"an", 1, 0, 7},
        {"of font 1 as a word", u"an", 1, efoWholeWord, 7},
        {"in its case", u"AN", -1, efoMatchCase, 10},
        {"of no such font", u"an", 5, 0, -1},
        {"not there", u"bạn", -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(p->Find(0, c.text, c.formatID, c.options, false), c.at);
    }
    editor.Calls.clear();
    // A start of -1 searches from the current position, and the last argument selects the match.
    EXPECT_EQ(p->Find(-1, u"an", 1, 0, true), 7);
    EXPECT_EQ(p->GetSelText(), u"an ");             // both ends are selected
    EXPECT_EQ(p->Find(-1, u"an", 1, 0, true), -1);  // on from the selection's end
    // A selecting find that fails still moves the current index, here to the text's end at 12.
    EXPECT_EQ(editor.Calls.last(), u"SetCurrentIndex 12");
    EXPECT_EQ(p->Find(13, u"an", -1, 0, false), -1);

    QString run;
    // FindFormat looks for a run of the font and hands back its text; the selection's end is 9,
    // one past the run's last character at 8.
    EXPECT_EQ(p->FindFormat(0, 1, true, run), 7);
    EXPECT_EQ(run, u"an");
    EXPECT_EQ(p->eiSelEnd, 9u);
    EXPECT_EQ(p->FindFormat(-1, 1, false, run), -1);
}

TEST(EditorProcessor, FindsAParagraphByItsId)
{
    TRecordingEditor editor;
    const auto p = NewProcessor(editor, u"<f0>ab<p2:0><f0>cd<e3:0>");
    p->eiParas->Add(std::make_unique<TParagraphItem>(TParagraphItem::DefaultFormat()));
    EXPECT_TRUE(p->FindPara(0, 2));
    EXPECT_EQ(p->GetSelText(), u"ab\r\n");
    // The last paragraph's id is on the text's end.
    EXPECT_TRUE(p->FindPara(0, 3));
    EXPECT_EQ(p->eiSelStart, 4u);
    EXPECT_EQ(p->eiSelEnd, 6u);
    EXPECT_FALSE(p->FindPara(0, 7));
    // The search starts at the text's end, 6, behind the start of paragraph 3 at 4, so the id is
    // not found.
    EXPECT_FALSE(p->FindPara(6, 3));
}

TEST(EditorProcessor, TheOwnersFontEventChangesTheFonts)
{
    TRecordingEditor editor;
    TCharFormatHelper seen;
    // The hook has to be set before NewProcessor, since the fonts are already made when that
    // returns. It copies the format first, so that seen holds the values from before its own
    // changes.
    editor.OnCreateFont = [&](QObject* sender, TCharFormatHelper& f) {
        EXPECT_EQ(sender, &editor);
        seen = f;
        f.ftFaceName = QStringLiteral("Arial");
        f.ftBold = true;
        f.ftHeight = 20;
    };
    const auto p = NewProcessor(editor, u"<f0>a");
    EXPECT_EQ(seen.ftHeight, 12);
    const TFontItem& font = *p->eiFonts->GetFormatItem(0);
    EXPECT_EQ(seen.ftEmSize, font.EmSize());
    EXPECT_EQ(seen.ftFaceName, u"Times New Roman");
    // The font is made from what the host gave.
    EXPECT_EQ(font.Format().ftHeight, 20);
    EXPECT_EQ(font.Format().ftAttr, caBold);
    // The fixed-metric line is 16 high at height 12, so height 20 gives 16 * 20 / 12, about 26.7.
    EXPECT_FLOAT_EQ(font.FontHeight(), 16.0f * 20 / 12);
}

TEST(DocViewColumn, ThePictureCacheKeepsTheColumns)
{
    TDocViewColumnList list;
    auto column = std::make_unique<TDocViewColumn>();
    column->startIndex = 3;
    column->endIndex = 9;
    column->SetBitmap(QImage(4, 4, QImage::Format_ARGB32_Premultiplied));
    list.Add(std::move(column));
    ASSERT_TRUE(list.Items(0)->Bitmap());
    // An index past the last column gives null rather than failing.
    EXPECT_FALSE(list.Items(1));
    // Only the pictures go: the column stays in the list with its indices, whereas Clear below
    // removes the columns themselves.
    list.ClearCaches();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FALSE(list.Items(0)->Bitmap());
    EXPECT_EQ(list.Items(0)->endIndex, 9);
    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size starts with undefined pixels, so it is filled first; the white
    // pixel read later then shows that Draw left it alone.
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    list.Items(0)->Draw(painter, QRectF(0, 0, 4, 4), 1);  // nothing without a picture
    painter.end();
    EXPECT_EQ(canvas.pixel(1, 1), QColor(Qt::white).rgba());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace kv
