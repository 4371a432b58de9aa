/*
 * Folds, orders and compares texts without regard to case, stepping through UTF-16 by whole
 * characters. CharAt joins surrogate pairs and Qt's simple folding maps the result; the ordering
 * then turns ASCII letters into capitals, while stored folds keep small ones.
 */
#include "graphics/text/case_fold.h"

#include <QChar>

namespace kv {
namespace {

// The character that starts at unit i of text, and the units it takes; a
// surrogate without its partner stands for itself.
char32_t CharAt(QStringView text, qsizetype i, qsizetype& units)
{
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1].unicode());
    }
    units = 1;
    return c;
}

// The character folded, ASCII letters to capitals.
char32_t FoldedKey(char32_t c)
{
    const char32_t folded = QChar::toCaseFolded(c);
    // The test is on the folded value, so the Kelvin sign, which folds to 'k', also ends as 'K'.
    return folded < 0x80 ? FoldAscii(char16_t(folded)) : folded;
}

}  // namespace

int CompareTextIgnoringCase(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        qsizetype au = 1, bu = 1;
        const char32_t x = FoldedKey(CharAt(a, i, au)), y = FoldedKey(CharAt(b, j, bu));
        // Whole code points are compared, so characters above U+FFFF sort after all others, which
        // comparing raw surrogates would not give.
        if (x != y)
            return x < y ? -1 : 1;
        i += au;
        j += bu;
    }
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

QString FoldedText(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            // The subtraction wraps in 16 bits, so one test covers both ends: '@' gives 65535 and
            // '[' gives 26, and both stay.
            folded.append(QChar(char16_t(c - u'A') < 26 ? char16_t(c | 0x20) : c));
            ++i;
            continue;
        }
        qsizetype units = 1;
        const char32_t f = QChar::toCaseFolded(CharAt(text, i, units));
        if (QChar::requiresSurrogates(f)) {
            folded.append(QChar(QChar::highSurrogate(f)));
            folded.append(QChar(QChar::lowSurrogate(f)));
        } else {
            folded.append(QChar(char16_t(f)));
        }
        i += units;
    }
    return folded;
}

bool SameFoldedText(QStringView a, QStringView b, qsizetype from)
{
    // Every unit before from is ASCII, so from never splits a pair.
    for (qsizetype i = from; i < a.size();) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        // The OR is below 0x80 only when both units are.
        if ((x | y) < 0x80) {
            if (FoldAscii(x) != FoldAscii(y))
                return false;
            ++i;
            continue;
        }
        qsizetype ax = 1, by = 1;
        // One index serves both texts, so characters of unequal unit counts must end the scan.
        if (QChar::toCaseFolded(CharAt(a, i, ax)) != QChar::toCaseFolded(CharAt(b, i, by)) || ax != by)
            return false;
        i += ax;
    }
    return true;
}

}  // namespace kv
