/*
 * Judges a typed answer against the expected one in one of two ways. Outside English mode both
 * texts, stripped of punctuation when signs are ignored, are compared whole by SameTyped. In
 * English mode the expected text is split into alternatives, each is normalized the same way as
 * the typed text, and the first match ends the search.
 */
#include "exercises/objects/textfield/textfield_answer.h"

#include "exercises/models/answers/answer_text.h"
#include "graphics/text/case_fold.h"

namespace kv {

namespace {

bool SameTyped(const QString& typed, const QString& expected, bool caseSensitive)
{
    // Typed letters may arrive as a base letter and combining marks.
    const QString a = typed.normalized(QString::NormalizationForm_C);
    const QString b = expected.normalized(QString::NormalizationForm_C);
    return caseSensitive ? a == b : SameTextIgnoringCase(a, b);
}

}  // namespace

QStringList SplitAnswerAlternatives(QStringView expected)
{
    QString text = expected.toString();
    text.replace(u'\\', u'\n');
    // CR LF must go before the lone CR, or each CR LF would become two line breaks with an empty
    // alternative between them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

// A space is added only where the output does not already end in one, so in "Hello , world!" the
// space before the comma stands for all three characters, the final "!" adds nothing, and the
// result is "Hello world".
QString NormalizeEnglishAnswer(QStringView text)
{
    QString in = text.toString();
    in.replace(u'\r', u' ');
    in.replace(u'\n', u' ');
    in = in.trimmed();
    QString out;
    const qsizetype n = in.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = in[i];
        const bool last = i == n - 1;
        const QChar next = last ? QChar() : in[i + 1];
        if (c == u' ') {
            // Nor after the space a sign left.
            if (next != u' ' && !out.endsWith(u' '))
                out += c;
        } else if (c == u'!' || c == u',' || c == u'.') {
            if (!last && !out.isEmpty() && !out.endsWith(u' '))
                out += u' ';
        } else if (c == u':' || c == u';') {
            if (!last && next != u' ')
                out += u' ';
        } else if (c == u'\u2019') {
            out += u'\'';
        } else {
            out += c;
        }
    }
    // Runs after the loop, so that a curly apostrophe, straight by now, is joined to its word too.
    out.replace(QStringLiteral(" 's"), QStringLiteral("'s"));
    return out.trimmed();
}

bool IsTextfieldAnswerCorrect(QStringView typed, QStringView expected, TTextfieldAnswerRules rules)
{
    if (typed.isEmpty())
        return false;
    if (!rules.English) {
        if (rules.IgnoreSigns)
            return SameTyped(StripAnswerPunctuation(typed), StripAnswerPunctuation(expected), rules.CaseSensitive);
        return SameTyped(typed.toString(), expected.toString(), rules.CaseSensitive);
    }
    // The lenient comparison ignores case on its own, over every letter.
    const QString mine = NormalizeEnglishAnswer(typed);
    for (const QString& alternative : SplitAnswerAlternatives(expected))
        if (SameAnswerText(NormalizeEnglishAnswer(alternative), mine))
            return true;
    return false;
}

}  // namespace kv
