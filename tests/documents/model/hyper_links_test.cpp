/*
 * Checks the link list of a document: how a link or comment is stored as bytes, how a block of
 * them is read back, their text form, and how adding or removing a link affects its neighbours. A
 * block is a 16-bit count followed by the records, and a comment's text comes right after its own
 * record. The tests write through Written or Head and read through TByteReader, whose state must
 * agree with what Read returns.
 */
#include "documents/document_fixture.h"
#include "documents/model/hyper_links.h"
#include "documents/model/record_io.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Written;

TEST(HyperLinks, RecordsOfAHyperlinkAndAComment)
{
    // The fixed part is 4 + 4 bytes for start and end, 2 for the data, 2 for the comment's byte
    // count and 256 for the link text, 268 together.
    EXPECT_EQ(RecordBytes<THyperTextInfo>(), 268);
    const TLinkItem link(10, 14, u"A1", 7);
    const QByteArray a = Written(link);
    ASSERT_EQ(a.size(), 268);
    EXPECT_EQ(link.GetSize(), 268);
    TByteReader in(a);
    EXPECT_EQ(in.I32(), 10);
    EXPECT_EQ(in.I32(), 14);
    EXPECT_EQ(in.I16(), 7);
    // A zero byte count marks a plain link: no comment text follows its record.
    EXPECT_EQ(in.U16(), 0);
    EXPECT_EQ(in.Bytes(3), QByteArray("A1\0", 3));

    const auto comment = TLinkItem::CreateAsComment(10, 14, 7, u"Hi");
    const QByteArray c = Written(*comment);
    // "Hi" takes two 16-bit characters and a 16-bit NUL, 6 bytes after the fixed part.
    ASSERT_EQ(c.size(), 268 + 6);
    EXPECT_EQ(comment->GetSize(), 274);
    // The count lies at offset 10, low byte first, and includes the NUL.
    EXPECT_EQ(c.mid(10, 2), QByteArray("\x06\x00", 2));
    EXPECT_EQ(c.mid(12, 256), QByteArray(256, 0));
    EXPECT_EQ(c.mid(268), QByteArray("H\0i\0\0\0", 6));
}

TEST(HyperLinks, ABlockReadsBackAsWritten)
{
    THyperLinks links;
    EXPECT_EQ(links.DataSize(), 0u);
    links.SetHyperLinkAt(10, 14, u"Bài một", -3, {});
    links.SetHyperLinkAt(20, 25, {}, 9, u"Nhận xét của cô giáo");
    // 70000 - 65536 leaves 4464 as the stored data.
    links.SetHyperLinkAt(30, 30, QString(300, u'x'), 70000, {});  // cut to 255; the low 16 bits
    const QByteArray block = Written(links);
    EXPECT_EQ(block.size(), qsizetype(links.DataSize()));
    THyperLinks back;
    TByteReader in(block);
    ASSERT_TRUE(back.Read(in));
    EXPECT_TRUE(in.AtEnd());
    ASSERT_EQ(back.Count(), 3);
    // Link text is stored in one byte per character. The code page has à but not ộ, so the latter
    // comes back as a question mark, while the comment below is stored in 16 bits and keeps its
    // letters.
    EXPECT_EQ(back.GetItems(0)->Text(), u"Bài m?t");  // the 8-bit code page
    EXPECT_EQ(back.GetItems(0)->Info().ikData, -3);
    EXPECT_TRUE(back.GetItems(1)->IsComment());
    EXPECT_EQ(back.GetItems(1)->Comment(), u"Nhận xét của cô giáo");
    EXPECT_EQ(back.GetItems(2)->Text().size(), 255);
    EXPECT_EQ(back.GetItems(2)->Info().ikData, int16_t(70000 & 0xFFFF));
    // What was lost on the first write stays lost, so a second write gives the same bytes.
    EXPECT_EQ(Written(back), block);
}

TEST(HyperLinks, ACommentTextFitsItsSixteenBitByteCount)
{
    // 40000 characters would need 80002 bytes, more than the 65535 that the count can hold, so the
    // text is cut when the comment is made.
    const auto comment = TLinkItem::CreateAsComment(0, 1, 0, QString(40000, u'c'));
    EXPECT_EQ(comment->Comment().size(), TLinkItem::MaxCommentLength);
    EXPECT_EQ(comment->Info().ikTextSize, 2 * TLinkItem::MaxCommentLength + 2);
    EXPECT_EQ(Written(*comment).size(), comment->GetSize());
}

// Writes the 268 fixed bytes of a record with data 1 and an empty link text; textSize may promise
// comment bytes that the caller leaves out or cuts.
QByteArray Head(int32_t start, int32_t end, uint16_t textSize)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    out.I32(start);
    out.I32(end);
    out.I16(1);
    out.U16(textSize);
    out.Zeros(256);
    return bytes;
}

TEST(HyperLinks, BrokenBlocksAddNothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool ok;
        int links;
    };
    const QByteArray one = QByteArray("\x01\x00", 2) + Head(1, 2, 0);
    // A block is taken whole or not at all: in the case with a count of 2 the first record is
    // good, yet nothing of it may be added.
    const Case cases[] = {
        {"empty", QByteArray(), false, 0},
        {"count cut", QByteArray(1, 1), false, 0},
        {"no records", QByteArray("\x00\x00", 2), true, 0},
        {"one link", one, true, 1},
        {"head cut short", one.left(100), false, 0},
        {"count beyond the records", QByteArray("\x02\x00", 2) + Head(1, 2, 0), false, 0},
        {"comment bytes beyond the data", QByteArray("\x01\x00", 2) + Head(1, 2, 40) + QByteArray(10, 'a'), false,
         0},
        {"comment without its NUL", QByteArray("\x01\x00", 2) + Head(1, 2, 4) + QByteArray("a\0b\0", 4), true, 1},
        {"comment of an odd byte count", QByteArray("\x01\x00", 2) + Head(1, 2, 3) + QByteArray("a\0b", 3), true,
         1},
    };
    for (const Case& c : cases) {
        THyperLinks links;
        // A link already in the list shows that Read appends, and that a failed read leaves what
        // was there.
        links.SetHyperLinkAt(100, 101, u"there", 0, {});
        TByteReader in(c.bytes);
        EXPECT_EQ(links.Read(in), c.ok) << c.name;
        EXPECT_EQ(links.Count(), 1 + c.links) << c.name;
        EXPECT_EQ(in.Ok(), c.ok) << c.name;
        EXPECT_EQ(in.Error().isEmpty(), c.ok) << c.name;
    }
    THyperLinks links;
    // The 4 bytes hold "ab" and no terminator. The item supplies the NUL itself, so its size
    // counts 6 bytes of text and not the 4 that were read.
    const QByteArray noNul = QByteArray("\x01\x00", 2) + Head(1, 2, 4) + QByteArray("a\0b\0", 4);
    TByteReader in(noNul);
    ASSERT_TRUE(links.Read(in));
    EXPECT_EQ(links.GetItems(0)->Comment(), u"ab");
    EXPECT_EQ(links.GetItems(0)->GetSize(), 268 + 6);
}

TEST(HyperLinks, TheTextForm)
{
    const TLinkItem link(10, 14, u"A1", 7);
    EXPECT_EQ(link.GetTextData(), u"10\r\n14\r\n7\r\nA1");
    struct Case {
        const char16_t* text;
        int start, end, data;
        const char16_t* linkText;
    };
    // CR LF, a lone LF and a lone CR each end a line. The fourth line is the link text and what
    // follows it is dropped; at least four lines are needed, though the fourth may be empty.
    const Case cases[] = {
        {u"10\r\n14\r\n7\r\nA1", 10, 14, 7, u"A1"},
        {u"10\n14\r7\r\nA1\r\nmore", 10, 14, 7, u"A1"},
        {u"10\r\n14\r\n7\r\n", 10, 14, 7, u""},  // a link without a text
        {u"x\r\n14\r\n-\r\nB", 0, 14, 0, u"B"},  // a line that is no number reads 0
        {u"10\r\n14\r\n7", 0, 0, 0, u""},        // three lines: an all-zero link
        {u"", 0, 0, 0, u""},
    };
    for (const Case& c : cases) {
        const auto item = TLinkItem::CreateFromText(QString::fromUtf16(c.text));
        const std::string why = QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(item->Info().ikStart, c.start) << why;
        EXPECT_EQ(item->Info().ikEnd, c.end) << why;
        EXPECT_EQ(item->Info().ikData, c.data) << why;
        EXPECT_EQ(item->Text(), QString::fromUtf16(c.linkText)) << why;
        EXPECT_FALSE(item->IsComment());
    }
}

TEST(HyperLinks, SettingRemovingAndFindingLinks)
{
    THyperLinks links;
    links.SetHyperLinkAt(3, 20, u"outer", 1, {});
    links.SetHyperLinkAt(6, 20, u"tail", 2, {});
    EXPECT_EQ(links.Count(), 1);  // the new link's range held the old one's end
    // This range in turn holds the end of "tail" at 20, so "tail" goes and "outer" stands alone
    // again.
    links.SetHyperLinkAt(3, 20, u"outer", 1, {});
    links.SetHyperLinkAt(8, 9, u"inner", 3, {});
    EXPECT_EQ(links.Count(), 2);                        // an enclosing link stays
    EXPECT_EQ(links.HyperLinkAt(8)->Text(), u"outer");  // the first in list order
    EXPECT_EQ(links.HyperLinkAt(21), nullptr);
    links.SetHyperLinkAt(25, 30, u"x", 4, {});
    links.SetHyperLinkAt(40, 50, u"y", 5, {});
    // Touching the range is enough: "x" runs from 25 to 30 and goes although its end lies beyond
    // 26, while "y" starts at 40 and stays.
    links.RemoveAt(0, 26);  // every link is examined
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.GetItems(0)->Text(), u"y");
    EXPECT_EQ(links.GetItems(1), nullptr);
    EXPECT_EQ(links.GetItems(-1), nullptr);
}

}  // namespace
}  // namespace kv
