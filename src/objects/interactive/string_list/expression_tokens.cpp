/*
 * Cuts an expression into typed tokens in one pass. Characters gather in a pending number or a
 * pending name; a sign flushes both and becomes a token itself.
 */
#include "objects/interactive/string_list/expression_tokens.h"

#include <QString>
#include <algorithm>

namespace kv {
namespace {

class TTokenizer {
public:
    void Number()
    {
        // An empty buffer adds no token, so callers flush without testing.
        if (FNumber.isEmpty())
            return;
        // A "/" in the first place is no fraction bar: "/5" is a number.
        Add(FNumber, FNumber.indexOf(u'/', 1) > 0 ? etFraction : etNumber);
        FNumber.clear();
    }
    void Name()
    {
        if (FName.isEmpty())
            return;
        Add(FName, etName);
        FName.clear();
    }
    void Add(const QString& text, int32_t kind) { FTokens.push_back({text, kind}); }

    QString FNumber;
    QString FName;
    std::vector<TDataStringItem> FTokens;
};

// No sign is -1 because 0 is already etBracket.
int32_t SignKind(QChar c)
{
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u'=': return etBracket;
    case u'*':
    case u'+':
    case u'-':
    case u':': return etOperator;
    case u'^': return etPower;
    case u'~': return etRoot;
    default: return -1;
    }
}

// No format is checked: "1.2.3" is one number.
bool InNumber(QChar c)
{
    return (c >= u'0' && c <= u'9') || c == u'.' || c == u',' || c == u'/';
}

}  // namespace

// "2*x^2" gives 2, *, x, ^, 2 with the data 2, 1, 4, 5, 2.
std::vector<TDataStringItem> SplitExpression(QStringView text)
{
    TTokenizer t;
    bool bracket = false;
    for (const QChar c : text.first(std::min(text.size(), MaxExpressionLength))) {
        if (bracket) {
            if (c == u']') {
                t.Name();
                bracket = false;
            } else {
                t.FName += c;
            }
        } else if (c == u' ') {
            continue;
        } else if (const int32_t kind = SignKind(c); kind >= 0) {
            t.Number();
            t.Name();
            t.Add(QString(c), kind);
        } else if (c == u'[') {
            // A pending name is not flushed, so it runs on into the bracket: "a[b c]" is the one
            // name "ab c".
            bracket = true;
        } else if (InNumber(c)) {
            t.Name();
            t.FNumber += c;
        } else {
            t.Number();
            t.FName += c;
        }
    }
    // No sign follows the last token, so it is flushed here, as is a bracket left unclosed.
    t.Number();
    t.Name();
    // A member is not moved on return by itself; t ends here, so its list can be given away.
    return std::move(t.FTokens);
}

}  // namespace kv
