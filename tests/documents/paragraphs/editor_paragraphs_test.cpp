#include "documents/document_fixture.h"
#include "documents/paragraphs/paragraph_item.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FormatBytes;
using test::NewDocument;

TParaFormat Indented(double left)
{
    TParaFormat f = TParagraphItem::DefaultFormat();
    f.ptIndent.inLeft = left;
    return f;
}

// A document whose table holds the default entry and n - 1 more, each
// indented by its id in inches.
std::unique_ptr<TEditorInfo> WithEntries(QStringView markup, int n)
{
    auto info = NewDocument(markup);
    for (int i = 1; i < n; ++i)
        info->eiParas->Add(std::make_unique<TParagraphItem>(Indented(i)));
    return info;
}

std::vector<double> Indents(const TEditorParagraphs& paras)
{
    std::vector<double> indents;
    for (int i = 0; i < paras.Count(); ++i)
        indents.push_back(paras.GetFormatItem(i)->Format().ptIndent.inLeft);
    return indents;
}

// a b CR LF c d CR LF CR LF e f NUL NUL, paragraph ids 1, 2, 0 and 1 (the last).
constexpr QStringView FourParagraphs = u"<f0>ab<p1:2>cd<p2:1><p0:3>ef<e1:0>";

TEST(EditorParagraphs, TheParagraphOfAPosition)
{
    const auto info = WithEntries(FourParagraphs, 3);
    TEditorParagraphs& p = *info->eiParas;
    struct Case {
        qsizetype position;
        int id, alignment, start, end, prev, next;
    };
    const Case cases[] = {
        {0, 1, 2, 0, 3, -1, 2},    {2, 1, 2, 0, 3, -1, 2},  // on its CR
        {5, 2, 1, 4, 7, 1, 0},     {6, 2, 1, 4, 7, 1, 0},
        {10, 1, 0, 10, 13, 0, -1},                             // the last paragraph, closed by the end pair
        {12, 1, 0, 10, 13, 0, -1}, {99, 1, 0, 10, 13, 0, -1},  // past the text: its end
        {-5, 1, 2, 0, 3, -1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetParaAttr(c.position), c.id) << c.position;
        EXPECT_EQ(p.GetParaOfIndex(c.position), p.GetFormatItem(c.id)) << c.position;
        EXPECT_EQ(p.GetParaAlign(c.position), c.alignment) << c.position;
        EXPECT_EQ(p.StartParaIndex(c.position), c.start) << c.position;
        EXPECT_EQ(p.EndOfParaIndex(c.position), c.end) << c.position;
        EXPECT_EQ(p.GetPrevParaIndex(c.position), c.prev) << c.position;
        EXPECT_EQ(p.GetNextParaIndex(c.position), c.next) << c.position;
    }
    EXPECT_EQ(p.GetParaWord(0), 0x0201);
    EXPECT_EQ(p.GetNextParaIndex(4), 0);
}

TEST(EditorParagraphs, AnIdPastTheTableIsMendedToTheLastEntry)
{
    const auto info = WithEntries(u"<f0>a<p9:0>b<e0:0>", 3);
    EXPECT_EQ(info->eiParas->GetPrevParaIndex(3), -1);
    EXPECT_EQ(info->eiParas->GetParaAttr(0), 2);
    EXPECT_EQ(info->eiBuffers->FormatByte(1), 2);
    EXPECT_EQ(info->eiParas->GetPrevParaIndex(3), 2);
}

TEST(EditorParagraphs, SettingTheIdAndAlignmentOfAParagraph)
{
    const auto info = WithEntries(u"<f0>a<p1:0><e1:0>", 3);
    TEditorParagraphs& p = *info->eiParas;
    // Before the empty last paragraph: the end pair takes the values too.
    p.SetParaAttr(0, 2);
    p.SetParaAlign(0, 0xFF);
    EXPECT_EQ(FormatBytes(*info->eiBuffers), (std::vector<int>{0, 2, 3, 2, 3}));
    p.SetParaAttr(3, 1);
    EXPECT_EQ(FormatBytes(*info->eiBuffers), (std::vector<int>{0, 2, 3, 1, 3}));
    const auto other = WithEntries(FourParagraphs, 3);
    other->eiParas->SetParaWord(4, 0xA501);
    other->eiParas->SetParaAlign(0, 1);
    EXPECT_EQ(FormatBytes(*other->eiBuffers), (std::vector<int>{0, 0, 1, 1, 0, 0, 1, 0xA5, 0, 3, 0, 0, 1, 0}));
}

TEST(EditorParagraphs, AddingAFormatReusesWhatItCan)
{
    const auto info = WithEntries(u"<f0>a<p0:0>b<p1:0>c<e3:0>", 4);
    TEditorParagraphs& p = *info->eiParas;
    EXPECT_EQ(p.AddParaFormat(Indented(3)), 3);
    EXPECT_EQ(p.Count(), 4);
    // No paragraph uses entry 2: it is reused.
    EXPECT_EQ(p.AddParaFormat(Indented(7)), 2);
    EXPECT_EQ(Indents(p), (std::vector<double>{0, 1, 7, 3}));
    // The last paragraph keeps its entry: its id is at the end pair.
    const auto last = WithEntries(u"<f0>a<p0:0>b<p1:0>c<e2:0>", 3);
    EXPECT_EQ(last->eiParas->AddParaFormat(Indented(8)), 3);
    EXPECT_EQ(Indents(*last->eiParas), (std::vector<double>{0, 1, 2, 8}));
}

TEST(EditorParagraphs, TemplatesAndFullTablesAddNoEntry)
{
    const auto info = WithEntries(u"<f0>a<e0:0>", 3);
    TEditorParagraphs& p = *info->eiParas;
    info->eiEditorType = dtTemplate;  // a template's table grows, free entries or not
    EXPECT_EQ(p.AddParaFormat(Indented(5)), 3);
    info->eiEditorType = dtUseTemplate;
    EXPECT_EQ(p.AddParaFormat(Indented(6)), 3);
    EXPECT_EQ(p.Count(), 4);

    // Every id in use: the table cannot grow, and the id given has an entry.
    QString markup;
    for (int id = 0; id < 255; ++id)
        markup += QStringLiteral("<p%1:0>").arg(id);
    markup += u"<e255:0>";
    const auto full = WithEntries(markup, MaxParagraphs);
    EXPECT_FALSE(full->eiParas->Add(std::make_unique<TParagraphItem>(Indented(1000))));
    EXPECT_EQ(full->eiParas->AddParaFormat(Indented(5000)), 255);
    EXPECT_EQ(full->eiParas->Count(), 256);
    EXPECT_EQ(full->eiParas->GetFormat(7, Indented(6000)), 255);
}

TEST(EditorParagraphs, ChangingTheFormatAtTheCaret)
{
    const auto info = WithEntries(u"<f0>a<p1:0>b<p2:0>c<p1:0>d<e0:0>", 3);
    TEditorParagraphs& p = *info->eiParas;
    info->eiIndex = 3;  // in "b": nobody else has entry 2
    EXPECT_EQ(p.GetFormat(2, Indented(9)), 2);
    EXPECT_EQ(Indents(p), (std::vector<double>{0, 1, 9}));
    info->eiIndex = 0;  // "a" shares entry 1 with "c"
    EXPECT_EQ(p.GetFormat(1, Indented(10)), 3);
    EXPECT_EQ(p.GetFormat(1, Indented(9)), 2);  // an equal entry
    info->eiSelecting = true;                   // a selection over "a" and "b", its ends in either order
    info->eiSelStart = 4;
    info->eiSelEnd = 0;
    EXPECT_EQ(p.GetFormat(1, Indented(11)), 3);  // "c" keeps entry 1; entry 3 is free again
    info->eiSelStart = 9;                        // and now over all
    info->eiSelEnd = 0;
    EXPECT_EQ(p.GetFormat(1, Indented(12)), 1);
    EXPECT_EQ(Indents(p), (std::vector<double>{0, 12, 9, 11}));
}

TEST(EditorParagraphs, DeletingAnEntryRenumbersTheParagraphEnds)
{
    const auto info = WithEntries(u"<f0>a<p0:0>b<p1:0>c<e2:0>", 3);
    info->eiParas->DeleteFormat(1);
    EXPECT_EQ(FormatBytes(*info->eiBuffers), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Indents(*info->eiParas), (std::vector<double>{0, 2}));
    info->eiParas->DeleteFormat(2);
    info->eiParas->DeleteFormat(1);
    info->eiParas->DeleteFormat(0);  // the last entry stays
    EXPECT_EQ(info->eiParas->Count(), 1);
}

TEST(EditorParagraphs, RemovingSameEntriesMergesThemAndDropsUnusedOnes)
{
    const auto info = NewDocument(u"<f0>a<p1:0>b<p2:0>c<p3:0>d<e0:0>");
    TEditorParagraphs& p = *info->eiParas;
    p.Add(std::make_unique<TParagraphItem>(Indented(1)));
    p.Add(std::make_unique<TParagraphItem>(TParagraphItem::DefaultFormat()));
    p.Add(std::make_unique<TParagraphItem>(Indented(1)));
    p.Add(std::make_unique<TParagraphItem>(Indented(4)));  // used by nothing
    p.RemoveSames();
    EXPECT_EQ(Indents(p), (std::vector<double>{0, 1}));
    EXPECT_EQ(FormatBytes(*info->eiBuffers), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));

    const auto one = WithEntries(u"<f0>a<e5:0>", 1);
    one->eiParas->RemoveSames();
    EXPECT_EQ(one->eiParas->Count(), 1);
}

TEST(EditorParagraphs, ShadingOfEntries)
{
    const auto info = WithEntries({}, 2);
    info->eiParas->SetParaColor(1, 0x123456);
    info->eiParas->SetParaColor(2, 0x654321);
    EXPECT_EQ(info->eiParas->GetParaColor(1), 0x123456u);
    EXPECT_EQ(info->eiParas->GetParaColor(0), 0xFFFFFFu);
    EXPECT_EQ(info->eiParas->GetParaColor(2), 0xFFFFFFu);
    EXPECT_EQ(info->eiParas->GetFormatItem(2), info->eiParas->GetFormatItem(0));
}

TEST(EditorParagraphs, TheStoredTableReadsBack)
{
    const auto info = WithEntries({}, 3);
    EXPECT_EQ(info->eiParas->Size(), 3u * 722);
    const QByteArray bytes = test::Written(*info->eiParas);
    ASSERT_EQ(bytes.size(), 3 * 722);
    const auto back = NewDocument();
    TByteReader in(bytes);
    ASSERT_TRUE(back->eiParas->Read(in, 3));
    EXPECT_EQ(Indents(*back->eiParas), (std::vector<double>{0, 1, 2}));
    // A record cut short keeps what was there and zeros for the rest.
    const QByteArray cutBytes = bytes.left(722 + 100);
    TByteReader cut(cutBytes);
    EXPECT_FALSE(back->eiParas->Read(cut, 3));
    ASSERT_EQ(back->eiParas->Count(), 2);
    EXPECT_EQ(back->eiParas->GetFormatItem(1)->Format().ptIndent.inLeft, 1.0);
    EXPECT_EQ(back->eiParas->GetFormatItem(1)->Format().ptShading, 0xFFFFFFu);  // byte 77
    EXPECT_EQ(back->eiParas->GetFormatItem(1)->Format().ptBullet.blChar, 0);    // byte 133
    // Records past the last id are read over.
    QByteArray many;
    TByteWriter manyOut(many);
    for (int i = 0; i < 258; ++i)
        TParagraphItem(Indented(i)).Write(manyOut);
    TByteReader manyIn(many);
    ASSERT_TRUE(back->eiParas->Read(manyIn, 258));
    EXPECT_EQ(back->eiParas->Count(), 256);
    EXPECT_TRUE(manyIn.AtEnd());
}

}  // namespace
}  // namespace kv
