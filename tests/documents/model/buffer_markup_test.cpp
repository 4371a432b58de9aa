/*
 * Checks the tagged markup of a text buffer in both directions: FormatText writes it, and
 * SetFormatText or a new document parses it. Each character has a format byte beside it, and one
 * more pair of bytes stands after the text, written as the closing e tag. Links are kept apart
 * from the text and follow that tag as h records, so a full round trip compares text, format bytes
 * and links.
 */
#include "documents/document_fixture.h"

#include <QString>
#include <iterator>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FormatBytes;
using test::NewDocument;

// Vietnamese text in every font byte (marked ones too), paragraph ends with
// every paragraph id and alignment byte, object anchors, tabs, angle
// brackets and lone line-end characters.
std::unique_ptr<TEditorInfo> EveryFormat()
{
    // Positions are taken from the current length before each insertion, so the text grows at its
    // end and at + 1 is the line feed of a paragraph end just added. Since 37 is odd, i * 37 % 256
    // runs through all 256 values before it repeats.
    auto info = NewDocument();
    TEditorBuffer& b = *info->eiBuffers;
    const QString words = QStringLiteral("Phân số <tối giản> là gì?\tĐúng — ẩn ỡ ự\nx\ry");
    for (int i = 0; i < 700; ++i) {
        const qsizetype at = b.TextLength();
        if (i % 23 == 22) {
            b.InsertChar(u"\r\n", 0, at);
            b.SetFormatByte(at, uint8_t(i % 256));
            b.SetFormatByte(at + 1, uint8_t(i % 7));
        } else if (i % 31 == 30) {
            b.InsertChar(u"\x01", uint8_t(i), at);
        } else {
            b.InsertChar(words.mid(i % words.size(), 1), uint8_t(i * 37 % 256), at);
        }
    }
    // The end pair sits at TextLength() and the index after it, past the last character.
    b.SetFormatByte(b.TextLength(), 200);
    b.SetFormatByte(b.TextLength() + 1, 3);
    info->eiLinks->SetHyperLinkAt(3, 9, u"Bài 1", 7, {});
    // This link starts and ends on one character, has a negative number, and its text holds both a
    // '>' that would close the tag and a sequence that looks like an escape already.
    info->eiLinks->SetHyperLinkAt(20, 20, u"a>b&#66#c", -2, {});
    return info;
}

TEST(BufferMarkup, EveryFormatRoundTrips)
{
    const auto info = EveryFormat();
    const QString markup = info->eiBuffers->FormatText();
    const auto back = NewDocument(markup);
    EXPECT_EQ(back->eiBuffers->Text(), info->eiBuffers->Text());
    EXPECT_EQ(FormatBytes(*back->eiBuffers), FormatBytes(*info->eiBuffers));
    ASSERT_EQ(back->eiLinks->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(back->eiLinks->GetItems(i)->GetTextData(), info->eiLinks->GetItems(i)->GetTextData());
    // Writing the parsed document again must give the same string, so the written form is stable.
    EXPECT_EQ(back->eiBuffers->FormatText(), markup);
}

TEST(BufferMarkup, TheWrittenForm)
{
    const auto info = NewDocument();
    TEditorBuffer& b = *info->eiBuffers;
    // Byte 2 is given for the whole string, yet the paragraph end is written as p0:0: the line-end
    // characters do not take the font byte. The 'c' stands at 5 and the end pair at 6 and 7.
    b.InsertChar(u"Ab<\r\nc", 2, 0);
    b.SetFormatByte(5, 3);
    b.SetFormatByte(6, 1);
    EXPECT_EQ(b.FormatText(), u"<f2>Ab</><p0:0><f3>c<e1:0>");
    b.SetFormatByte(0, 133);
    // Inserted in front, these two show the remaining escapes: '>' becomes a backslash tag and the
    // anchor a j tag with its byte. The 'b' now needs an f2 of its own, since the 'A' before it
    // has changed to 133.
    b.InsertChar(u">\x01", 9, 0);
    EXPECT_EQ(b.FormatText(), u"<f9><\\><j9><f133>A<f2>b</><p0:0><f3>c<e1:0>");
    // A link record holds start, end, number and text, parted by CR LF.
    info->eiLinks->SetHyperLinkAt(10, 14, u"A1", 7, {});
    EXPECT_TRUE(b.FormatText().endsWith(u"<e1:0><h10\r\n14\r\n7\r\nA1>"));
}

TEST(BufferMarkup, Parsing)
{
    struct Case {
        const char16_t* markup;
        const char16_t* text;
        std::vector<int> formats;  // with the end pair
    };
    // The formats list has one value for each character and two for the end pair, so "abq>c" has
    // five and two, seven in all. Without an e tag the pair reads 0, 0. A paragraph end takes two
    // values, the id on the CR and the alignment on the LF.
    const Case cases[] = {
        {u"<f1>ab<q>c", u"abq>c", {1, 1, 1, 1, 1, 0, 0}},  // an unknown letter is text
        {u"<f2>Ab</><p0:0><f3>c<e1:0>", u"Ab<\r\nc", {2, 2, 2, 0, 0, 3, 1, 0}},
        {u"<f300>x<fzz>y", u"xy", {44, 0, 0, 0}},  // low eight bits; no number reads 0
        {u"<p>a<p5>", u"\r\na\r\n", {0, 0, 0, 5, 0, 0, 0}},
        {u"<j5>a<\\>",
         u"\x01"
         u"a>",
         {5, 0, 0, 0, 0}},
        {u"x<o1\r\n2>y", u"xy", {0, 0, 0, 0}},
        {u"ab<", u"ab", {0, 0, 0, 0}},          // a '<' at the end ends the parse
        {u"ab<f3c", u"ab", {0, 0, 0, 0}},       // so does a tag without its '>'
        {u"a<e1:2>bc<p3:3>", u"a", {0, 1, 2}},  // nothing after the end pair
        {u"</", u"<", {0, 0, 0}},
        {u"", u"", {0, 0}},
    };
    for (const Case& c : cases) {
        const auto info = NewDocument(c.markup);
        const std::string why = QString::fromUtf16(c.markup).toStdString();
        EXPECT_EQ(info->eiBuffers->Text(), QString::fromUtf16(c.text)) << why;
        EXPECT_EQ(FormatBytes(*info->eiBuffers), c.formats) << why;
    }
}

TEST(BufferMarkup, LinkRecordsAddLinksToThoseThereAlready)
{
    const auto info = NewDocument(u"<f0>abc<e0:0><h1\r\n2\r\n3\r\nX><h4\r\n5\r\n6\r\nY&#62#Z>");
    // The second parse replaces the text but not the links: two from the first markup and one from
    // this make three. Its record has an empty text and still counts.
    info->eiBuffers->SetFormatText(u"<f0>d<e0:0><h7\r\n8\r\n9\r\n>");
    ASSERT_EQ(info->eiLinks->Count(), 3);
    EXPECT_EQ(info->eiLinks->GetItems(1)->Text(), u"Y>Z");
    EXPECT_EQ(info->eiLinks->GetItems(2)->Info().ikStart, 7);
    EXPECT_EQ(info->eiLinks->GetItems(2)->Text(), u"");
}

TEST(BufferMarkup, TheMarkupEndsAtARawNul)
{
    // The size less one drops the literal's own terminator but keeps the NUL in the middle, so the
    // view does reach past it. The font tag and the link behind the NUL must not be read.
    static constexpr char16_t Raw[] = u"ab\0<f1>c<h1\r\n2\r\n3\r\nX>";
    const auto info = NewDocument(QStringView(Raw, qsizetype(std::size(Raw)) - 1));
    EXPECT_EQ(info->eiBuffers->Text(), u"ab");
    EXPECT_EQ(info->eiLinks->Count(), 0);
}

}  // namespace
}  // namespace kv
