/*
 * Edits a text buffer and a caret index in place, treating CR LF as one unit. BreakAt is the test
 * for such a pair; both caret steps use it, and both deletions take their range from those steps,
 * so moving and deleting agree on what one step is. The insertions and DeleteBackward clamp the
 * caret first, so a stale index cannot reach outside the buffer.
 */
#include "exercises/objects/textfield/textfield_input.h"

#include <algorithm>

namespace kv {

namespace {

// A line break of CR LF starts at i.
bool BreakAt(QStringView buffer, qsizetype i)
{
    return i >= 0 && i + 1 < buffer.size() && buffer[i] == u'\r' && buffer[i + 1] == u'\n';
}

}  // namespace

bool IsTextfieldCharAllowed(QChar ch, QStringView buffer, const TTextfieldFilter& filter)
{
    if (filter.NumberInput) {
        if (ch >= u'0' && ch <= u'9')
            return true;
        // The separator is taken once: with "." set, "1.5" accepts more digits but no second ".".
        return !filter.DecimalSepChar.isEmpty() && ch == filter.DecimalSepChar[0] && !buffer.contains(ch);
    }
    return filter.ValidChars.isEmpty() || filter.ValidChars.contains(ch);
}

QChar TypedCase(QChar ch, bool upperCase)
{
    return upperCase ? ch.toUpper() : ch;
}

bool IsOneCharKey(QChar ch)
{
    return ch.unicode() >= 32 && !ch.isSurrogate();
}

bool InsertTypedChar(QString& buffer, qsizetype& caret, QChar ch, const TTextfieldFilter& filter)
{
    if (!IsTextfieldCharAllowed(ch, buffer, filter) || buffer.size() >= MaxTypedChars)
        return false;
    caret = std::clamp<qsizetype>(caret, 0, buffer.size());
    buffer.insert(caret, ch);
    ++caret;
    return true;
}

void InsertLineBreak(QString& buffer, qsizetype& caret)
{
    caret = std::clamp<qsizetype>(caret, 0, buffer.size());
    buffer.insert(caret, QStringLiteral("\r\n"));
    caret += 2;
}

qsizetype StepCaretRight(QStringView buffer, qsizetype caret)
{
    if (caret >= buffer.size())
        return buffer.size();
    return caret + (BreakAt(buffer, caret) ? 2 : 1);
}

qsizetype StepCaretLeft(QStringView buffer, qsizetype caret)
{
    if (caret <= 0)
        return 0;
    // In "a\r\nb" a caret at 3 finds the pair at 1 and lands there; a caret at 1 asks about index
    // -1, which BreakAt answers with false.
    return caret - (BreakAt(buffer, caret - 2) ? 2 : 1);
}

bool DeleteBackward(QString& buffer, qsizetype& caret)
{
    caret = std::clamp<qsizetype>(caret, 0, buffer.size());
    if (caret == 0)
        return false;
    const qsizetype from = StepCaretLeft(buffer, caret);
    buffer.remove(from, caret - from);
    caret = from;
    return true;
}

bool DeleteForward(QString& buffer, qsizetype caret)
{
    if (caret < 0 || caret >= buffer.size())
        return false;
    buffer.remove(caret, StepCaretRight(buffer, caret) - caret);
    return true;
}

}  // namespace kv
