/*
 * Checks how scripts are printed back as text. FormatMacroParam spaces the operators of one
 * parameter, IndentLines prefixes lines, and Decode of a parsed list puts whole lines together and
 * indents the blocks. The last test closes the circle: it parses, decodes and parses again, and
 * expects the same fields line by line and the same text from a second decode.
 */
#include "script/macro/macro_item.h"
#include "script/macro/macro_text_format.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Joins with CR LF, the break Decode itself uses, and adds none after the last line, so the result
// can be compared with decoded text directly.
QString Lines(std::initializer_list<const char*> lines)
{
    QStringList all;
    for (const char* line : lines)
        all << QString::fromUtf8(line);
    return all.join(QStringLiteral("\r\n"));
}

TEST(MacroDecode, OperandsArePrintedWithSpaces)
{
    struct Case {
        const char* text;
        const char* printed;
    };
    // Each operator gets a blank on both sides, so two in a row have two blanks between them, as
    // in 3 *  - 2. Only := and >= are shown here to stay together; <> is split into its two signs.
    // A minus at the very start stays with its number, a comma gets a blank after it only, and
    // quoted text is left as it is.
    const Case cases[] = {
        {"$a=1", "$a = 1"},
        {"$x>=2", "$x >= 2"},
        {"$y:=$y+1", "$y := $y + 1"},
        {"-1", "-1"},
        {"3*-2", "3 *  - 2"},
        {"$a<>1", "$a <  > 1"},
        {"a:b", "a : b"},
        {"Max(1,2)", "Max(1, 2)"},
        {"\"a+b,c=d\"+$s", "\"a+b,c=d\" + $s"},
        {"$m%2#$n&1|$k~0/4", "$m % 2 # $n & 1 | $k ~ 0 / 4"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMacroParam(QString::fromUtf8(c.text)), QString::fromUtf8(c.printed)) << c.text;
}

TEST(MacroDecode, IndentLinesPrefixesEveryLine)
{
    // Each line keeps the break it had, CR LF or LF, and an empty text gets no prefix at all.
    EXPECT_EQ(IndentLines(u"a\r\nb\nc", u"  "), QStringLiteral("  a\r\n  b\n  c"));
    EXPECT_EQ(IndentLines(u"", u"  "), QString());
}

TEST(MacroDecode, BlocksAreIndented)
{
    struct Case {
        const char* name;
        QString text;
        QString decoded;
    };
    // A Case body stands two levels in, one for Select and one for Case, so EndSelect has to take
    // back both. Else steps out for its own line only. An end with nothing open must not push the
    // level below 0, or the lines after it would be misplaced. Set is printed in its := form, and
    // a missing target as NULL.
    const Case cases[] = {
        {"if and else", Lines({"If $a=1", "Show THIS", "Else", "Hide THIS", "EndIf"}),
         Lines({"If $a = 1", "  Show THIS", "Else", "  Hide THIS", "EndIf"})},
        {"select", Lines({"Select $n", "Case 1", "Show A", "Case 2", "Show B", "EndSelect"}),
         Lines({"Select $n", "  Case 1", "    Show A", "  Case 2", "    Show B", "EndSelect"})},
        {"case else", Lines({"Select $n", "Case 1", "Show A", "CaseElse", "Hide A", "EndSelect", "Show B"}),
         Lines({"Select $n", "  Case 1", "    Show A", "  CaseElse", "    Hide A", "EndSelect", "Show B"})},
        {"loops nested",
         Lines({"For $i = 1 to 3", "While $i<2", "Repeat", "Show A", "Until 1", "EndWhile", "EndFor"}),
         Lines({"For $i = 1 to 3", "  While $i < 2", "    Repeat", "      Show A", "    Until 1", "  EndWhile",
                "EndFor"})},
        {"an unmatched end stays at column 0", Lines({"EndIf", "EndIf", "Show A"}),
         Lines({"EndIf", "EndIf", "Show A"})},
        {"each form",
         Lines({"Var x number", "Do Twice 4", "Do Go", "SetXPos THIS 10,20", "Show", "Set Ball.Info 5",
                "$s:=\"a  b\"", "Case 1, 2", "Log $a+1", "ShowCursor", "FreeData $d", "// note",
                "Show Ball // now"}),
         Lines({"Var $x Number", "Do Twice 4", "Do Go", "SetXPos THIS 10, 20", "Show NULL", "Ball.Info := 5",
                "$s := \"a  b\"", "Case 1, 2", "Log $a + 1", "ShowCursor", "FreeData $d", "// note",
                "Show Ball // now"})},
    };
    for (const Case& c : cases) {
        TScriptMacroEngine engine;
        auto list = engine.Parse(c.text, false);
        ASSERT_TRUE(list) << c.name;
        EXPECT_EQ(list->Decode(), c.decoded) << c.name;
    }
}

TEST(MacroDecode, DecodedTextParsesToTheSameLines)
{
    // The quoted "x, y // z" is split at the //, with the rest of the quote going to the comment;
    // printing the two parts one after the other restores the line.
    const QString texts[] = {
        Lines({"If $a=1 // first", "  Show THIS", "Else // otherwise", "Hide THIS", "EndIf"}),
        Lines({"Select $n", "Case 1,2", "Show A // one or two", "CaseElse", "EndSelect"}),
        Lines({"For $i = -1 to $n-1", "SetXPos Ball.XPos $i*10, -$i", "EndFor"}),
        Lines({"Var $t String", "$t := \"x, y // z\"", "Ball.Info:=\"a  b\"+$t", "Do Twice 4, \"s\""}),
        Lines({"Log \"at \"+$x // trace", "LoadScene \"next.gmf\"", "@Value1 := @Value1+1", "Table.$Score := 2"}),
        Lines({"// a whole comment line", "Show NULL", "While $k<>0", "$k:=$k-1", "EndWhile", "Repeat",
               "Until $k>=3"}),
    };
    for (const QString& text : texts) {
        TScriptMacroEngine engine;
        auto list = engine.Parse(text, false);
        ASSERT_TRUE(list) << qPrintable(text);
        // Also sets LineIndex in list, counting from 5, which the loop below checks on a but not
        // on b.
        const QString decoded = list->Decode(5);
        auto back = engine.Parse(decoded, false);
        ASSERT_TRUE(back) << qPrintable(decoded);
        // Has to stop the test on a mismatch, since the loop takes items from both lists by the
        // same index.
        ASSERT_EQ(back->Count(), list->Count()) << qPrintable(decoded);
        for (int i = 0; i < list->Count(); ++i) {
            const TMacroItem& a = *list->GetItem(i);
            const TMacroItem& b = *back->GetItem(i);
            EXPECT_EQ(a.LineIndex, 5 + i);
            EXPECT_EQ(a.Command, b.Command) << qPrintable(decoded);
            EXPECT_EQ(a.Name, b.Name) << qPrintable(decoded);
            EXPECT_EQ(a.FOriginName, b.FOriginName) << qPrintable(decoded);
            EXPECT_EQ(a.Parameter1, b.Parameter1) << qPrintable(decoded);
            EXPECT_EQ(a.Parameter2, b.Parameter2) << qPrintable(decoded);
            EXPECT_EQ(a.Comment, b.Comment) << qPrintable(decoded);
        }
        // Blanks that printing adds are dropped again by parsing, so a second round must not widen
        // the text.
        EXPECT_EQ(back->Decode(5), decoded) << "decoding is stable";
    }
}

}  // namespace
}  // namespace kv
