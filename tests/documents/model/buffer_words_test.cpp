/*
 * Checks how a buffer finds the word and the sentence around a character index. Both ranges come
 * back through two out parameters with the end index included, and the return value says whether
 * the index was acceptable at all. The text goes in through InsertChar in the case tables, so no
 * character is taken for markup.
 */
#include "documents/document_fixture.h"

#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;

TEST(BufferWords, TheWordAroundAnIndex)
{
    struct Case {
        const char16_t* text;
        qsizetype index;
        bool found;
        qsizetype start, end;
        const char16_t* word;
    };
    // On a delimiter the search begins one further on. At index 2 it finds "abc" at 3 to 5; at
    // index 0 another delimiter follows, so the range is the empty 1 to 0, with the start one past
    // the end. The index may equal the length, here 7, but not exceed it, and an empty text has no
    // valid index.
    const Case cases[] = {
        {u"12 abc.", 4, true, 3, 5, u"abc"},
        {u"12 abc.", 0, true, 1, 0, u""},     // digits are delimiters: no word
        {u"12 abc.", 2, true, 3, 5, u"abc"},  // on a delimiter: the word after it
        {u"12 abc.", 6, true, 7, 6, u""},     // the point before the end
        {u"12 abc.", 7, true, 8, 7, u""},     // the end of the text
        {u"12 abc.", 8, false, 0, 0, u""},
        {u"12 abc.", -1, false, 0, 0, u""},
        {u"Tiếng Việt", 8, true, 6, 9, u"Việt"},
        {u"Tiếng Việt", 0, true, 0, 4, u"Tiếng"},
        {u"a\u2013b", 0, true, 0, 0, u"a"},
        {u"", 0, false, 0, 0, u""},
    };
    for (const Case& c : cases) {
        const auto info = NewDocument();
        info->eiBuffers->InsertChar(QString::fromUtf16(c.text), 0, 0);
        qsizetype start = 0, end = 0;
        const std::string why =
            QStringLiteral("%1 @%2").arg(QString::fromUtf16(c.text)).arg(c.index).toStdString();
        ASSERT_EQ(info->eiBuffers->GetWordRangeAt(c.index, start, end), c.found) << why;
        // The out parameters are compared only on success; on failure just the empty word is
        // required.
        if (c.found) {
            EXPECT_EQ(std::pair(start, end), std::pair(c.start, c.end)) << why;
        }
        EXPECT_EQ(info->eiBuffers->GetWordAt(c.index), QString::fromUtf16(c.word)) << why;
    }
}

TEST(BufferWords, TheSentenceAroundAnIndex)
{
    struct Case {
        const char16_t* text;
        qsizetype index;
        qsizetype start, end;
    };
    // The closing mark belongs to its sentence, and the space after it to the next: in "Go. Now."
    // the second runs from 3 to 7. With no closing mark the end is the text length, as in "Dr.
    // No", which ends at 6 though its last letter is at 5.
    const Case cases[] = {
        {u"Go to Dr. Smith now. Then", 3, 0, 19},   // no break after a title
        {u"Go to dr. Smith now. Then", 12, 0, 19},  // in any case
        {u"Ask Mrs. Lan; she knows", 2, 0, 12},
        {u"Go. Now.", 0, 0, 2},
        {u"Go. Now.", 5, 3, 7},
        {u"Dr. No", 5, 3, 6},  // a title at the very start is not read whole
        {u"Một câu! Hai câu?", 10, 8, 16},
        {u"a\r\nb", 3, 3, 4},
    };
    for (const Case& c : cases) {
        const auto info = NewDocument();
        info->eiBuffers->InsertChar(QString::fromUtf16(c.text), 0, 0);
        // The start is preset to -1, so that an untouched value cannot match a sentence beginning
        // at 0.
        qsizetype start = -1, end = -1;
        const std::string why =
            QStringLiteral("%1 @%2").arg(QString::fromUtf16(c.text)).arg(c.index).toStdString();
        ASSERT_TRUE(info->eiBuffers->GetSentenceRangeAt(c.index, start, end)) << why;
        EXPECT_EQ(std::pair(start, end), std::pair(c.start, c.end)) << why;
    }
    const auto info = NewDocument(u"abc");
    qsizetype start = 0, end = 0;
    // The text is three characters long, so 4 lies one beyond its end position.
    EXPECT_FALSE(info->eiBuffers->GetSentenceRangeAt(4, start, end));
    EXPECT_FALSE(info->eiBuffers->GetSentenceRangeAt(-1, start, end));
}

}  // namespace
}  // namespace kv
