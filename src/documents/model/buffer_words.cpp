#include "documents/model/char_classes.h"
#include "documents/model/editor_buffer.h"
#include "graphics/text/narrow_buffer.h"

#include <QStringView>

namespace kv {

namespace {

// Where the word around index begins: back over the word, then forward off
// the delimiter that stopped the walk.
qsizetype WordStart(const TEditorBuffer& b, qsizetype index)
{
    while (index > 0 && !IsWordDelimiter(b.CharAt(index)))
        --index;
    return IsWordDelimiter(b.CharAt(index)) ? index + 1 : index;
}

// A point after one of these titles does not end a sentence.
bool IsTitle(QStringView word)
{
    static constexpr QStringView Titles[] = {u"MR", u"MRS", u"MS", u"DR"};
    for (QStringView title : Titles) {
        if (title.size() != word.size())
            continue;
        qsizetype i = 0;
        while (i < word.size() && FoldAscii(word[i].unicode()) == title[i])
            ++i;
        if (i == word.size())
            return true;
    }
    return false;
}

bool IsTitleStop(char16_t c)
{
    return c == u' ' || IsSentenceEnd(c) || c == u',' || c == u':' || c == u'-';
}

// A sentence end; a point only when the word before it is no title. That
// word is read back to index 1 at the lowest, as the stored documents were
// split so.
bool IsSentenceBreak(const TEditorBuffer& b, qsizetype i)
{
    const char16_t c = b.CharAt(i);
    if (c != u'.')
        return IsSentenceEnd(c);
    if (i < 2)
        return true;
    qsizetype j = i - 1;
    while (j >= 1 && !IsTitleStop(b.CharAt(j)))
        --j;
    return !IsTitle(b.Text().sliced(j + 1, i - 1 - j));
}

}  // namespace

bool TEditorBuffer::GetWordRangeAt(qsizetype index, qsizetype& start, qsizetype& end) const
{
    if (FTextLength == 0 || index < 0 || index > FTextLength)
        return false;
    start = WordStart(*this, index);
    end = start;
    while (!IsWordDelimiter(CharAt(end)))
        ++end;
    --end;
    return true;
}

QString TEditorBuffer::GetWordAt(qsizetype index) const
{
    qsizetype start = 0, end = -1;
    if (!GetWordRangeAt(index, start, end) || end < start)
        return {};
    return Text().sliced(start, end - start + 1).toString();
}

bool TEditorBuffer::GetSentenceRangeAt(qsizetype index, qsizetype& start, qsizetype& end) const
{
    if (FTextLength == 0 || index < 0 || index > FTextLength)
        return false;
    start = index;
    while (start > 0 && !IsSentenceBreak(*this, start))
        --start;
    if (IsSentenceBreak(*this, start))
        ++start;
    end = start;
    while (!IsSentenceBreak(*this, end))
        ++end;
    return true;
}

}  // namespace kv
