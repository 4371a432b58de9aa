/*
 * Lays out script text for reading: one pass spaces the operators of an operand, another prefixes
 * the lines of a block. Both copy character by character and keep no state between calls.
 */
#include "script/macro/macro_text_format.h"

namespace kv {
namespace {

bool IsSpacedOperator(QChar c)
{
    return QStringView(u"#%&*+/|~-").contains(c);
}

}  // namespace

QString FormatMacroParam(QStringView text)
{
    QString result;
    result.reserve(text.size() * 2);
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Neighbours are read from the input, not from result, so spaces already added don't hide
        // a two-character operator. Past either end they are a null character, which matches no
        // operator.
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const QChar previous = i > 0 ? text[i - 1] : QChar();
        if (c == u'"')
            quoted = !quoted;
        if (quoted || c == u'"') {
            result += c;
        } else if (IsSpacedOperator(c)) {
            // A sign in front of the operand stays bare: "-1".
            if (i > 0)
                result += u' ';
            result += c;
            if (i > 0)
                result += u' ';
        } else if (c == u',') {
            result += QStringLiteral(", ");
        } else if (c == u':' || c == u'<' || c == u'>') {
            result += u' ';
            result += c;
            // "a<=b" becomes "a <= b": "<" adds the space before, "=" the one after, and nothing
            // comes between them.
            if (next != u'=')
                result += u' ';
        } else if (c == u'=') {
            if (previous != u':' && previous != u'<' && previous != u'>')
                result += u' ';
            result += QStringLiteral("= ");
        } else {
            result += c;
        }
    }
    return result;
}

QString IndentLines(QStringView text, QStringView prefix)
{
    if (text.isEmpty())
        return {};
    QString result = prefix.toString();
    // Room for one prefix at the start and one after each LF, so the loop needn't grow the string.
    result.reserve(text.size() + prefix.size() * (text.count(u'\n') + 1));
    for (const QChar c : text) {
        result += c;
        if (c == u'\n')
            result += prefix;
    }
    return result;
}

}  // namespace kv
