// The layout after an edit lays out only what the edit can change, and
// gives the lines the whole pass would.

#include "documents/editor/processor_fixture.h"
#include "documents/layout/editor_lines.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/paragraphs/paragraph_item.h"

#include <gtest/gtest.h>
#include <vector>

namespace kv {
namespace {

using test::NewProcessor;
using test::TRecordingEditor;

struct TLineState {
    uint32_t At;
    int Y, Height;
    TLineInfo Info;
    friend bool operator==(const TLineState&, const TLineState&) = default;
};

std::vector<TLineState> Lines(const TEditorLines& lines)
{
    std::vector<TLineState> state;
    for (int i = 0; i < lines.Count(); ++i) {
        const TLineItem& item = *lines.Items(i);
        state.push_back({item.At, item.YPosInDoc(), item.Height(), item.LineInfo});
    }
    return state;
}

// Justified and left paragraphs, one of a second entry with space before
// and a bottom border, and an inline picture.
std::unique_ptr<test::TFixedProcessor> Document(TRecordingEditor& editor)
{
    auto p = NewProcessor(editor,
                          u"<f0>Một phân số tối giản là phân số<p0:3><f0>Hai bạn nhỏ chia đều <j1><f0> quả dưa"
                          u"<p1:0><f0>ba phần tư quả dưa hấu<p0:3><f0>cả nhà ăn hết<p1:3><f0>nhé bạn<p0:0>"
                          u"<f0>phần còn lại<p1:3><f0>mẹ chia đều<p0:0><f0>cho hai bạn nhỏ cùng ăn<e0:0>",
                          120);
    TParaFormat spaced = TParagraphItem::DefaultFormat();
    spaced.ptBefore = 6;
    spaced.ptBorder.btBottom.beStyle = 1;
    p->eiParas->Add(std::make_unique<TParagraphItem>(spaced));
    p->eiObjects->Add(std::make_unique<TImageObj>(*p, 1, TObjectInfo{}, test::Filled(30, 20)));
    p->CalculateLines();
    return p;
}

TEST(RelayoutAfterEdit, GivesTheLinesOfTheWholePass)
{
    struct Case {
        const char* name;
        qsizetype index;
        const char16_t* inserted;  // or nullptr for a deletion
        int deleted;
        bool keepsLast;  // the last paragraph's line is not laid out again
    };
    const Case cases[] = {
        {"a letter in the second paragraph", 30, u"x", 0, true},
        {"a word that wraps the line", 40, u"dài dài dài ", 0, true},
        {"a paragraph end", 38, u"\r\n", 0, true},
        {"at the text's start", 0, u"A ", 0, true},
        {"at the text's end", -1, u"!", 0, false},
        {"a letter", 45, nullptr, 1, true},
        {"the end of the first paragraph", 33, nullptr, 2, true},
        {"across a paragraph end", 60, nullptr, 14, true},
        {"the last letter", -2, nullptr, 1, false},
        // The document ends a line sooner than before.
        {"the last line", -9, nullptr, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingEditor editor;
        const auto p = Document(editor);
        TEditorBuffer& text = *p->eiBuffers;
        const qsizetype at = c.index >= 0 ? c.index : text.TextLength() + c.index + 1;
        int delta = 0;
        if (c.inserted) {
            ASSERT_TRUE(text.InsertChar(c.inserted, 0, at));
            delta = int(QStringView(c.inserted).size());
        } else {
            ASSERT_TRUE(text.DeleteChar(at, c.deleted));
            delta = -c.deleted;
        }
        editor.Calls.clear();
        const TLineItem* last = p->eiLines->Items(p->eiLines->Count() - 1);
        p->RelayoutAfterEdit(at, delta);
        EXPECT_EQ(p->eiLines->Items(p->eiLines->Count() - 1) == last, c.keepsLast);
        EXPECT_EQ(editor.Calls, (QStringList{"UpdateScrollbar", "UpdatePages"}));
        const std::vector<TLineState> relaid = Lines(*p->eiLines);
        const uint32_t height = p->DocumentHeight();
        p->CalculateLines();
        EXPECT_EQ(relaid, Lines(*p->eiLines));
        EXPECT_EQ(height, p->DocumentHeight());
    }
}

TEST(RelayoutAfterEdit, KeepsTheLinesAfterTheEditedParagraphs)
{
    TRecordingEditor editor;
    const auto p = Document(editor);
    const TLineItem* last = p->eiLines->Items(p->eiLines->Count() - 1);
    const TLineItem* first = p->eiLines->Items(0);
    p->eiBuffers->InsertChar(u"x", 0, 2);
    p->RelayoutAfterEdit(2, 1);
    EXPECT_EQ(p->eiLines->Items(p->eiLines->Count() - 1), last);  // the same item, moved by one
    EXPECT_NE(p->eiLines->Items(0), first);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

// The lines after one letter typed where the input says, against the whole
// pass, in the platform's fonts. The input is the layout harness's: its
// first byte is the page width, the second where the letter goes, the rest
// markup.
void CheckEditedLayout(const QByteArray& input)
{
    TAbstractFormatEditor editor;
    const auto p = TEditorProcessor::Create(editor, TRectF{0, 0, 20.0f + uint8_t(input[0]) * 3, 400});
    p->eiBuffers->SetFormatText(QString::fromUtf8(input.mid(2)));
    p->CalculateLines();
    const qsizetype at = p->eiBuffers->TextLength() * uint8_t(input[1]) / 255;
    ASSERT_TRUE(p->eiBuffers->InsertChar(u"ư", 0, at));
    p->RelayoutAfterEdit(at, 1);
    const std::vector<TLineState> relaid = Lines(*p->eiLines);
    p->CalculateLines();
    EXPECT_EQ(relaid, Lines(*p->eiLines));
}

TEST(RelayoutAfterEdit, InputsThatBrokeIt)
{
    struct Case {
        const char* name;
        const char* base64;
    };
    const Case cases[] = {
        {"the layout runs to the text's end without meeting the old lines",
         "IIA8IIA8ZjBgYWliY2aAZERGrzA+Y2aAZERGZjA+M2YwPmBoaSBqa2wJPGYwIGprbAkgcDxtTWk="},
        // Its first lines end paragraphs by their starts alone, and the
        // letter goes between the first paragraph's CR and LF.
        {"a letter between a CR and its LF", "AIA4ZjA+PGYwPmFiIGprbAkgbW5vPHAwOjM+PWYwPnggeSB65LiAMIA8IGRlZg=="},
        // Lone LFs end lines that the records count in the paragraph before.
        {"lone line ends", "IP//////////vHC4Zig+CgoBCEIrhGdseSmAO2YwPj5wcLy4PGYoPgiECgpnQgErbHlwaGgtZGljdGE="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckEditedLayout(QByteArray::fromBase64(c.base64));
    }
}

}  // namespace
}  // namespace kv
