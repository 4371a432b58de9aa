// The finds of the layout processor: a paragraph by its id, a run by its
// format, a text.

#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/layout/text_find.h"
#include "documents/model/char_classes.h"
#include "documents/model/editor_buffer.h"

namespace kv {

// The end here is the moving end of the selection, which after SelectKey may lie before
// eiSelStart.
int TEditorProcessor::FindStart() const
{
    return int(eiSelecting ? eiSelEnd : eiIndex);
}

bool TEditorProcessor::FindPara(int position, uint8_t format)
{
    if (position == -1)
        position = eiSelecting ? int(eiSelEnd) + 3 : int(eiIndex);  // past the CR LF
    const qsizetype length = eiBuffers->TextLength();
    if (position < 0 || position >= length)
        return false;
    // A paragraph's id sits in the format byte of its CR, so only CR characters are compared.
    qsizetype found = -1;
    for (qsizetype i = position; i < length && found < 0; ++i)
        if (CharAt(i) == 13 && eiBuffers->FormatByte(i) == format)
            found = i;
    // The last paragraph's id is on the text's end.
    if (found < 0 && position < length - 1 && eiBuffers->FormatByte(length) == format)
        found = length;
    if (found < 0)
        return false;
    // A match at 0 is an empty first paragraph: there is nothing to select, yet the find succeeds.
    if (found > 0) {
        qsizetype start = found - 1;
        // Walks back to the LF that closes the paragraph before. With "ab" CR LF "cd" CR, found is
        // 6, the walk stops at 3 and 4 .. 6 is selected. An empty paragraph gives equal ends,
        // which only drop the selection.
        while (start > 0 && CharAt(start) != 10)
            --start;
        SetSelText(CharAt(start) == 10 ? int(start + 1) : 0, int(found));
    }
    return true;
}

int TEditorProcessor::FindFormat(int startFind, uint8_t formatID, bool isShow, QString& findBuf)
{
    if (startFind == -1) {
        startFind = FindStart();
        eiSelecting = false;
    }
    const qsizetype length = eiBuffers->TextLength();
    if (startFind < 0 || startFind >= length)
        return -1;
    // The byte is compared with its mark bit, so marked characters of font 3 match 0x83 and not 3.
    // A non-text character ends a run whatever its byte holds.
    const auto inRun = [&](qsizetype i) {
        return !IsNonTextChar(CharAt(i)) && eiBuffers->FormatByte(i) == formatID;
    };
    qsizetype start = startFind;
    while (start < length && !inRun(start))
        ++start;
    // findBuf keeps its old content on this path.
    if (start >= length) {
        FEditor.SetCurrentIndex(int(length));
        return -1;
    }
    qsizetype end = start;
    while (end < length && inRun(end))
        ++end;
    if (isShow) {
        SetSelText(int(start), int(end));
        FEditor.ScrollInView(int(start), int(end));
    }
    // end is the first index past the run: a run at 5 .. 8 has end 9 and gives four characters.
    findBuf = eiBuffers->Text().sliced(start, end - start).toString();
    return int(start);
}

int TEditorProcessor::Find(int start, QStringView findStr, int formatID, TEditorFindOptions options, bool isShow)
{
    const qsizetype length = eiBuffers->TextLength();
    // A start taken from the caret or selection at the text's end wraps to the beginning; a start
    // the caller gives does not.
    if (start < 0) {
        start = FindStart();
        if (start >= length)
            start = 0;
    }
    if (length == 0 || start > length)
        return -1;
    // Lower-cased one character at a time, so that positions stay those of
    // the text.
    const bool matchCase = (options & efoMatchCase) != 0;
    const QString text = matchCase ? eiBuffers->Text().toString() : eiBuffers->Text().toString().toLower();
    const QString sub = matchCase ? findStr.toString() : findStr.toString().toLower();
    const bool wholeWord = (options & efoWholeWord) != 0;
    qsizetype p = FindTextPos(text, sub, wholeWord, start);
    // Only the first character of a match has its format byte checked. Going on from p + 1, not
    // from the match's end, keeps overlapping matches as candidates.
    while (p >= 0 && formatID != -1 && eiBuffers->FormatByte(p) != formatID)
        p = FindTextPos(text, sub, wholeWord, p + 1);
    if (p < 0) {
        FEditor.SetCurrentIndex(int(length));
        return -1;
    }
    if (isShow) {
        SetSelText(int(p), int(p + sub.size()));
        FEditor.ScrollInView(int(p), int(p + sub.size()));
    }
    return int(p);
}

}  // namespace kv
