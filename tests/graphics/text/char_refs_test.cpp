/*
 * Checks the conversion of UTF-16 units above 255 into decimal references such as &#7879# and
 * back. Encoding leaves '&' and '#' alone, so text that already holds a literal reference does not
 * survive the round trip; the tests fix that limit as well as the handling of malformed
 * references.
 */
#include "graphics/text/char_refs.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(CharRefs, EncodesOnlyUnitsAbove255)
{
    struct Case {
        QString text;
        QString encoded;
    };
    // The border lies between U+00FF, which stays as it is, and U+0100, which becomes &#256#.
    // U+1EC7 is 7879 in decimal.
    const Case cases[] = {
        {u""_qs, u""_qs},
        {u"Div\u00E1 \u00FF"_qs, u"Div\u00E1 \u00FF"_qs},
        {u"Vi\u1EC7t"_qs, u"Vi&#7879#t"_qs},
        {u"\u0100"_qs, u"&#256#"_qs},
        {u"\U0001F600"_qs, u"&#55357#&#56832#"_qs},  // each half of a surrogate pair
        {u"a&#65#b"_qs, u"a&#65#b"_qs},              // '&' and '#' are not escaped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeCharRefs(c.text), c.encoded) << c.encoded.toStdString();
        for (const QChar ch : EncodeCharRefs(c.text))
            EXPECT_LE(ch.unicode(), 255);
    }
}

TEST(CharRefs, DecodesWellFormedAndMalformedReferences)
{
    struct Case {
        const char* name;
        QString text;
        QString decoded;
    };
    // A reference ends at the first character that is not an ASCII digit, and a '#' there is
    // swallowed. The number is cut to its low 16 bits: 65601 - 65536 = 65, which is 'A'. A result
    // of zero, a missing number or one above 2147483647 yields no character, but the reference
    // itself is still removed.
    const Case cases[] = {
        {"plain reference", u"a&#7879#b"_qs, u"a\u1EC7b"_qs},
        {"no closing '#'", u"a&#65b"_qs, u"aAb"_qs},
        {"digits end with the text", u"x&#65"_qs, u"xA"_qs},
        {"no digits", u"a&#b"_qs, u"ab"_qs},
        {"no digits, closing '#'", u"a&##b"_qs, u"ab"_qs},
        {"zero", u"&#0#"_qs, u""_qs},
        {"low 16 bits", u"&#65601#"_qs, u"A"_qs},
        {"low 16 bits zero", u"&#65536#"_qs, u""_qs},
        {"largest 32-bit number", u"&#2147483647#"_qs, QString(QChar(0xFFFF))},
        {"beyond 32 bits", u"&#2147483648#z"_qs, u"z"_qs},
        {"very long digit run", u"&#"_qs + QString(5000, u'9') + u"#z"_qs, u"z"_qs},
        {"leading zeros", u"&#000000000000065#"_qs, u"A"_qs},
        {"'&#' at the end", u"x&#"_qs, u"x"_qs},
        {"'&' at the end", u"x&"_qs, u"x&"_qs},
        {"'&' without '#'", u"a&b&&#66#"_qs, u"a&b&B"_qs},
        {"only the first '#' closes", u"&#65##"_qs, u"A#"_qs},
        {"non-ASCII digits end the run", u"&#6\u0665#"_qs, QString(QChar(6)) + u"\u0665#"_qs},
        {"surrogate pair", u"&#55357#&#56832#"_qs, u"\U0001F600"_qs},
        {"literal '&#' cannot be protected", u"&#65#"_qs, u"A"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeCharRefs(c.text), c.decoded) << c.name;
}

TEST(CharRefs, RoundTripsTextWithoutLiteralReferences)
{
    // Mixes units that stay, such as U+00E1 and U+00D7, with units that need references, such as
    // U+1EDB and U+2013. It holds no "&#", which is what makes an exact round trip possible.
    const QString text = u"To\u00E1n l\u1EDBp 5: 3 \u00D7 4 = 12 \u2013 \u0110\u00FAng!"_qs;
    EXPECT_EQ(DecodeCharRefs(EncodeCharRefs(text)), text);
}

}  // namespace
}  // namespace kv
