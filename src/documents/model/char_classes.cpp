/*
 * Character classes built on one another: a change to IsLineEndChar also reaches IsSentenceEnd and
 * IsNonTextChar.
 */
#include "documents/model/char_classes.h"

#include <QStringView>

namespace kv {

bool IsWordDelimiter(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return true;
    static constexpr QStringView Others = u"\r\n\t \x01(),.?!:;/\\\u2014\u2013";
    // NUL is tested apart, since a view of a literal ends before it.
    return c == 0 || Others.contains(QChar(c));
}

bool IsLineEndChar(char16_t c)
{
    return c == u'\r' || c == u'\n' || c == 0;
}

bool IsSentenceEnd(char16_t c)
{
    return IsLineEndChar(c) || c == u'.' || c == u'!' || c == u'?' || c == u';';
}

bool IsNonTextChar(char16_t c)
{
    return IsLineEndChar(c) || c == 1;
}

}  // namespace kv
