/*
 * Decides whether two typed expressions are the same by rewriting both into a comparable form.
 * Both texts lose their ignored marks first; then the answer and the first alternative are split
 * at "=" and, if they share one operator, compared as sorted lists of terms. When that fails, the
 * stripped answer must equal one of the alternatives exactly.
 */
#include "script/functions/same_expression.h"

#include <QString>
#include <QStringList>

namespace kv {
namespace {

QString WithoutMarks(QStringView text)
{
    QString kept;
    for (const QChar c : text) {
        if (c != u' ' && c != u'^' && c != u'~' && c != u'[' && c != u']')
            kept.append(c);
    }
    return kept;
}

// A text split at its first "=" when one stands after the first character;
// the rest keeps its "=".
struct TSides {
    QString left;
    QString rest;
};

TSides SplitAtEquals(const QString& text)
{
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 1)
        return {text, {}};
    return {text.first(equals), text.sliced(equals)};
}

// "+" or "*" when it is the only one of "+", "-", "*", ":" in the text; 0 otherwise.
char16_t OperatorOf(const QString& left)
{
    char16_t found = 0;
    for (const QChar c : left) {
        const char16_t u = c.unicode();
        if (u != u'+' && u != u'-' && u != u'*' && u != u':')
            continue;
        if (found && found != u)
            return 0;
        found = u;
    }
    return found == u'+' || found == u'*' ? found : 0;
}

// Sorting makes the order of terms irrelevant while repeated terms still count: "(4+1)+2" becomes
// "1", "2", "4", the same list as for "2+4+1". Brackets can go because OperatorOf has refused a
// mix such as "2*(3+4)".
QStringList SortedTerms(QString left, char16_t op)
{
    left.remove(u'(');
    left.remove(u')');
    QStringList terms = left.split(QChar(op));
    terms.sort();
    return terms;
}

}  // namespace

bool IsSameExpress(QStringView answer, QStringView accepted)
{
    const QString typed = WithoutMarks(answer), allowed = WithoutMarks(accepted);
    // Tested after stripping, so an answer of nothing but marks, such as "[ ]", matches nothing.
    if (typed.isEmpty() || allowed.isEmpty())
        return false;
    const QStringList alternatives = allowed.split(u';');
    const TSides a = SplitAtEquals(typed), b = SplitAtEquals(alternatives.first());
    const char16_t op = OperatorOf(a.left);
    // A zero operator must not get through: two sides without an operator would both give 0, and
    // there would be nothing to split at.
    if (op && op == OperatorOf(b.left) && a.rest == b.rest && SortedTerms(a.left, op) == SortedTerms(b.left, op))
        return true;
    return alternatives.contains(typed);
}

}  // namespace kv
