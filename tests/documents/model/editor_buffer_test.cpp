#include "documents/document_fixture.h"

#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FormatBytes;
using test::NewDocument;

TEST(EditorBuffer, ANewOrClearedBufferHoldsAnEmptyText)
{
    const auto info = NewDocument();
    TEditorBuffer& b = *info->eiBuffers;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(b.TextLength(), 0);
        EXPECT_EQ(b.BufferSize(), 2u);
        EXPECT_EQ(b.FormatText(), QString());
        EXPECT_EQ(b.CharAt(0), 0);
        EXPECT_EQ(b.CharAt(1), 0);
        b.Clear();
    }
}

TEST(EditorBuffer, CapacityGrowsAndShrinksInBlocksKeepingASpareOne)
{
    const auto info = TEditorInfo::Create(nullptr, TRectF{0, 0, 600, 400});
    TEditorBuffer& b = *info->eiBuffers;
    EXPECT_EQ(b.Capacity(), 256);
    ASSERT_TRUE(b.InsertChar(QString(3000, u'a'), 0, 0));
    EXPECT_EQ(b.TextLength(), 3000);
    EXPECT_EQ(b.Capacity(), (3001 / 512 + 2) * 512);
    ASSERT_TRUE(b.DeleteChar(10, 2500));
    EXPECT_EQ(b.TextLength(), 500);
    EXPECT_EQ(b.Capacity(), (502 / 512 + 2) * 512);
    b.Clear();
    EXPECT_EQ(b.Capacity(), 1024);
}

TEST(EditorBuffer, InsertedLineEndsGetFormatZeroAndEverythingElseTheGivenByte)
{
    const auto info = NewDocument();
    TEditorBuffer& b = *info->eiBuffers;
    ASSERT_TRUE(b.InsertChar(u"x\r\ny", 5, 0));
    EXPECT_EQ(b.Text(), u"x\r\ny");
    EXPECT_EQ(FormatBytes(b), (std::vector<int>{5, 0, 0, 5, 0, 0}));
    // A NUL would end the text early and break its end pair: it ends the insertion.
    ASSERT_TRUE(b.InsertChar(QStringView(u"ab\0cd", 5), 7, 1));
    EXPECT_EQ(b.Text(), u"xab\r\ny");
    EXPECT_EQ(b.BufferSize(), 14u);
}

TEST(EditorBuffer, FormatAtGivesTheFontInForce)
{
    const auto info = NewDocument(u"<f133>a<f2>b<p7:3><f4>c<e9:1>");
    const TEditorBuffer& b = *info->eiBuffers;
    EXPECT_EQ(b.FormatAt(0), 5);  // a marked character in font 5
    EXPECT_EQ(b.FormatAt(1), 2);
    EXPECT_EQ(b.FormatAt(2), 2);  // the CR: the character before it
    EXPECT_EQ(b.FormatAt(3), 7);  // the LF: the byte of its CR, masked
    EXPECT_EQ(b.FormatAt(4), 4);
    EXPECT_EQ(b.FormatAt(5), 4);  // the end pair
    const auto startsWithLineEnd = NewDocument(u"<p6:0><f3>x<e0:0>");
    EXPECT_EQ(startsWithLineEnd->eiBuffers->FormatAt(0), 6);  // nothing before: its own byte
}

// Every operation meets a caller's bad position with a refusal or a neutral
// answer, never a read or write outside the buffers.
TEST(EditorBuffer, PositionsOutsideTheTextAreRefused)
{
    const auto info = NewDocument(u"<f1>abc<e2:3>");
    TEditorBuffer& b = *info->eiBuffers;
    const QString markup = b.FormatText();
    EXPECT_FALSE(b.InsertChar(u"x", 0, -1));
    EXPECT_FALSE(b.InsertChar(u"x", 0, 4));  // between the two NULs
    EXPECT_FALSE(b.InsertBuffer(1, -2));
    EXPECT_FALSE(b.DeleteChar(-1, 1));
    EXPECT_FALSE(b.DeleteChar(4, 1));
    EXPECT_FALSE(b.DeleteChar(1, -1));
    EXPECT_FALSE(b.SetFormatByte(-1, 9));
    EXPECT_FALSE(b.SetFormatByte(5, 9));
    EXPECT_EQ(b.FormatText(), markup);
    EXPECT_EQ(b.CharAt(-1), 0);
    EXPECT_EQ(b.CharAt(1 << 30), 0);
    EXPECT_EQ(b.FormatByte(-5), 0);
    EXPECT_EQ(b.FormatByte(1 << 30), 0);
    EXPECT_EQ(b.FormatAt(1 << 30), 0);
    EXPECT_EQ(b.FormatAt(-1), 0);
    // A removal that runs past the text stops at its end pair.
    EXPECT_TRUE(b.DeleteChar(1, 100));
    EXPECT_EQ(b.FormatText(), u"<f1>a<e2:3>");
    EXPECT_TRUE(b.SetFormatByte(2, 9));  // the end pair may be written
    EXPECT_EQ(b.FormatText(), u"<f1>a<e2:9>");
}

TEST(EditorBuffer, TheSizeLimitRefusesAnInsertionAndLeavesEverythingAsItWas)
{
    const auto info = NewDocument(u"<f1>abcdefghijklmnopqrst<e0:0>");
    TEditorBuffer& b = *info->eiBuffers;
    info->eiLinks->SetHyperLinkAt(2, 5, u"L", 1, {});
    b.SetMaximumSize(2 * 23);  // room for 22 characters and a NUL
    EXPECT_TRUE(b.InsertChar(u"u", 1, 20));
    EXPECT_TRUE(b.InsertChar(u"v", 1, 0));
    EXPECT_FALSE(b.InsertChar(u"w", 1, 0));
    EXPECT_FALSE(b.InsertBuffer(0, 1));
    EXPECT_EQ(b.TextLength(), 22);
    EXPECT_EQ(info->eiLinks->GetItems(0)->Info().ikStart, 3);
    EXPECT_EQ(info->eiLinks->GetItems(0)->Info().ikEnd, 6);
    EXPECT_FALSE(b.SetFormatText(QStringLiteral("<f1>") + QString(23, u'z')));
    EXPECT_TRUE(b.SetFormatText(QStringLiteral("<f1>") + QString(22, u'z')));
    EXPECT_EQ(b.TextLength(), 22);
    b.SetMaximumSize(0);
    EXPECT_TRUE(b.InsertChar(u"w", 1, 0));
}

TEST(EditorBuffer, PlainTextGoesInAtTheCaretInTheFontFoundThere)
{
    const auto info = NewDocument(u"<f3>ab<p0:0>cd<e0:0>");
    info->eiIndex = 2;  // on the CR: the font of the character before
    EXPECT_EQ(info->eiBuffers->InsertPlainText(u"xy"), 2);
    EXPECT_EQ(info->eiBuffers->FormatText(), u"<f3>abxy<p0:0>cd<e0:0>");
    info->eiIndex = 99;
    EXPECT_EQ(info->eiBuffers->InsertPlainText(u"z"), 0);
}

TEST(EditorBuffer, ParagraphsOfOneIdAreRemoved)
{
    struct Case {
        const char16_t* markup;
        uint8_t id;
        const char16_t* left;
    };
    const Case cases[] = {
        {u"a<p1:0>b<p2:0>c<e1:0>", 1, u"<f0>b<p2:0><e1:0>"},  // the last one ends the text where it began
        {u"a<p1:0>b<p2:0>c<e1:0>", 2, u"<f0>a<p1:0>c<e1:0>"},        {u"a<p1:0>b<p1:0>c<e1:0>", 1, u""},
        {u"a<p1:0>b<p2:0>c<e3:0>", 0, u"<f0>a<p1:0>b<p2:0>c<e3:0>"}, {u"<p1:0><p1:0>x<e0:0>", 1, u"<f0>x<e0:0>"},
    };
    for (const Case& c : cases) {
        const auto info = NewDocument(c.markup);
        info->eiBuffers->DeleteParas(c.id);
        EXPECT_EQ(info->eiBuffers->FormatText(), QString::fromUtf16(c.left))
            << QString::fromUtf16(c.markup).toStdString();
    }
    // Links follow the text that stays and go with the text that goes.
    const auto info = NewDocument(u"a<p1:0>b<p2:0>c<e1:0>");
    info->eiLinks->SetHyperLinkAt(3, 3, u"on b", 0, {});
    info->eiLinks->SetHyperLinkAt(6, 6, u"on c", 0, {});
    info->eiBuffers->DeleteParas(1);
    ASSERT_EQ(info->eiLinks->Count(), 1);
    EXPECT_EQ(info->eiLinks->GetItems(0)->Text(), u"on b");
    EXPECT_EQ(info->eiLinks->GetItems(0)->Info().ikStart, 0);
    EXPECT_EQ(info->eiLinks->GetItems(0)->Info().ikEnd, 0);
}

TEST(EditorBuffer, RepeatedBlankParagraphsAreReducedToOne)
{
    struct Case {
        const char16_t* markup;
        const char16_t* left;
    };
    const Case cases[] = {
        {u"a<p0:0><p0:0><p0:0><p0:0>b<e0:0>", u"<f0>a<p0:0><p0:0>b<e0:0>"},
        {u"<p0:0><p0:0>x<e0:0>", u"<f0>x<e0:0>"},                                // blank ones at the start all go
        {u"a<p0:0> <p0:0> <p0:0>b<e0:0>", u"<f0>a<p0:0> <p0:0> <p0:0>b<e0:0>"},  // spaces are no blank
        {u"a<p0:0><p0:0><e0:0>", u"<f0>a<p0:0><p0:0><e0:0>"},
    };
    for (const Case& c : cases) {
        const auto info = NewDocument(c.markup);
        info->eiBuffers->DeleteDoubleSpaceParas();
        EXPECT_EQ(info->eiBuffers->FormatText(), QString::fromUtf16(c.left))
            << QString::fromUtf16(c.markup).toStdString();
    }
}

}  // namespace
}  // namespace kv
