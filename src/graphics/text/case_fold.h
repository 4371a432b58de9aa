#pragma once

#include "graphics/text/narrow_buffer.h"

#include <QStringView>
#include <algorithm>

namespace kv {

// Whether two texts are the same when case is ignored over every letter:
// "$ĐIỂM" names "$điểm", "Ärger" is "ärger", as authors of lessons in
// Vietnamese and other languages write their names in either case. Each
// character folds by Unicode's simple case folding, one character to one of
// the same UTF-16 length, so texts of different lengths are never the same;
// letters are compared as written, so a letter with its marks stored apart
// (decomposed) is not the same as the precomposed one.
bool SameTextIgnoringCase(QStringView a, QStringView b);

// The order of two texts when case is ignored as SameTextIgnoringCase
// ignores it: below 0, 0 or above 0 as a sorts before, with or after b.
// Folded letters of ASCII compare as capitals, so "_" sorts after "Z" and
// "a" alike; a text sorts before the longer texts it begins.
int CompareTextIgnoringCase(QStringView a, QStringView b);

// The text with each character folded as SameTextIgnoringCase folds it
// (ASCII letters to small ones): texts of one length are the same ignoring
// case exactly when their folds are equal. A name looked up often is
// folded once, where it is declared, and compared by its fold.
QString FoldedText(QStringView text);

// The rest of SameTextIgnoringCase from unit `from` on, the first where a
// character outside ASCII stands in one of the texts (of one length).
bool SameFoldedText(QStringView a, QStringView b, qsizetype from);

// Equal when only the case of the letters A to Z differs: "Điểm" and "điểm"
// are different here. Names of scripts (THIS, functions, keys) compare so.
inline bool SameAsciiCaseBlind(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
               return FoldAscii(x.unicode()) == FoldAscii(y.unicode());
           });
}

// Names are compared at every lookup of a script and are mostly ASCII, so
// pairs of ASCII characters compare here, in line and without a table.
inline bool SameTextIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t p = x[i], q = y[i];
        if ((p | q) >= 0x80)
            return SameFoldedText(a, b, i);
        // Equal, or one letter in both cases: they differ in bit 5 alone.
        if (p != q && ((p ^ q) != 0x20 || char16_t((p | 0x20) - u'a') >= 26))
            return false;
    }
    return true;
}

}  // namespace kv
