/*
 * Walks the exact occurrences of a string from a start offset and returns the first that passes
 * the optional test for delimiters on both sides.
 */
#include "documents/layout/text_find.h"

#include "documents/model/char_classes.h"

namespace kv {

qsizetype FindTextPos(QStringView text, QStringView sub, bool wholeWord, qsizetype from)
{
    if (sub.isEmpty())
        return -1;
    // Starting again at i + 1 also tries an occurrence that overlaps a rejected one.
    for (qsizetype i = text.indexOf(sub, from); i >= 0; i = text.indexOf(sub, i + 1)) {
        if (!wholeWord)
            return i;
        const char16_t before = i == 0 ? u' ' : text[i - 1].unicode();
        const qsizetype after = i + sub.size();
        // The text's end is its NUL, a delimiter.
        if (IsWordDelimiter(before) && IsWordDelimiter(after < text.size() ? text[after].unicode() : u'\0'))
            return i;
    }
    return -1;
}

}  // namespace kv
