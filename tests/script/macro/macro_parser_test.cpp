/*
 * Checks how script text is cut into lines and each line into a command code, a target, up to two
 * parameters and a comment. The tables give one line each and compare the item's fields, or expect
 * Parse to give null and MacroErrorLine to name the failing line. Longer texts then cover line
 * breaks, blank lines and lines joined by a trailing semicolon. The last test checks the keyword
 * table in both directions.
 */
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct Line {
    uint16_t command;
    QString name, p1, p2, comment;
};

// The texts a line was written with, as the parser leaves them.
Line Fields(const TMacroItem& item)
{
    // A For line keeps its loop variable in Name only.
    if (item.Command != mcFor) {
        // Holds only until the list is analysed or edited in some other way, so Fields is meant
        // for freshly parsed items.
        EXPECT_EQ(item.Name, item.FOriginName) << "a parsed target is the target as written";
    }
    return {item.Command, item.Name, item.Parameter1, item.Parameter2, item.Comment};
}

// Reports every differing field with the row's text, and goes on with the next row, because it
// uses EXPECT throughout.
void ExpectLine(const Line& got, const Line& want, const char* row)
{
    EXPECT_EQ(got.command, want.command) << row;
    EXPECT_EQ(got.name, want.name) << row;
    EXPECT_EQ(got.p1, want.p1) << row;
    EXPECT_EQ(got.p2, want.p2) << row;
    EXPECT_EQ(got.comment, want.comment) << row;
}

TEST(MacroParser, EachCommandReadsItsRestForm)
{
    struct Case {
        const char* text;
        Line want;
    };
    // Keywords match in any case, while a target keeps the case it was written in. Blanks outside
    // quotes are dropped from parameters, and a comma splits only outside quotes and parentheses:
    // Max(1, 2) is one parameter, and Case keeps its whole list in the first. Var adds a missing $
    // and gives the type name its standard case. NULL leaves the target empty, just as no target
    // does.
    const Case cases[] = {
        {"Show Ball // now", {mcShow, "Ball", "", "", " // now"}},
        {"show   ball", {mcShow, "ball", "", "", ""}},
        {"Show", {mcShow, "", "", "", ""}},
        {"Show NULL 5", {mcShow, "", "5", "", ""}},
        {"SetXPos THIS 10, 20", {mcSetXPos, "THIS", "10", "20", ""}},
        {"SetXPos THIS Max(1, 2)", {mcSetXPos, "THIS", "Max(1,2)", "", ""}},
        {"SetXPos THIS \"a, b\" , 2", {mcSetXPos, "THIS", "\"a, b\"", "2", ""}},
        {"Set Ball.XPos 5", {mcSet, "Ball.XPos", "5", "", ""}},
        {"$y:=$y + 1", {mcSet, "$y", "$y+1", "", ""}},
        {"Ball.Info := \"x := y\"", {mcSet, "Ball.Info", "\"x := y\"", "", ""}},
        // A quoted "//" starts the comment all the same; the quote stays open.
        {"Set Info \"a // b\"", {mcSet, "Info", "\"a", "", " // b\""}},
        {"If $a = 1 // test", {mcIf, "", "$a=1", "", " // test"}},
        {"While ($n < 3)", {mcWhile, "", "($n<3)", "", ""}},
        {"EndIf // done", {mcEndIf, "", "", "", " // done"}},
        {"Else anything at all", {mcElse, "", "", "", ""}},
        // These three never kept a comment.
        {"ShowCursor // x", {mcShowCursor, "", "", "", ""}},
        {"For $i = 1 to 3", {mcFor, "$i", "1", "3", ""}},
        {"For $i=$a - 1 to $b*2", {mcFor, "$i", "$a-1", "$b*2", ""}},
        {"Select $n", {mcSelect, "$n", "", "", ""}},
        {"Case 1, 2,3", {mcCase, "", "1,2,3", "", ""}},
        {"Var x number", {mcVar, "$x", "Number", "", ""}},
        {"AppVar $t STRING", {mcAppVar, "$t", "String", "", ""}},
        {"Global $o object", {mcGlobal, "$o", "Object", "", ""}},
        {"Do Twice 4", {mcDo, "Twice", "4", "", ""}},
        {"DoThread Wait", {mcDoThread, "Wait", "", "", ""}},
        {"Log   \"a  b\"   +  1", {mcLog, "", "\"a  b\"+1", "", ""}},
        {"LoadScene \"next.gmf\"", {mcLoadScene, "", "\"next.gmf\"", "", ""}},
        {"// only a note", {mcComment, "// only a note", "", "", ""}},
        {"Hide (Ball", {mcHide, "(Ball", "", "", ""}},
    };
    for (const Case& c : cases) {
        TScriptMacroEngine engine;
        // With the parenthesis check off, as the last row needs: "(Ball" is accepted as a target
        // here and refused when the check is on.
        auto list = engine.Parse(QString::fromUtf8(c.text), false);
        ASSERT_TRUE(list) << c.text;
        ASSERT_EQ(list->Count(), 1) << c.text;
        ExpectLine(Fields(*list->GetItem(0)), c.want, c.text);
        EXPECT_EQ(list->GetItem(0)->LineIndex, 0) << c.text;
    }
}

TEST(MacroParser, LinesThatDoNotParse)
{
    struct Case {
        const char* text;
        bool checkParens;
    };
    // An open parenthesis in a parameter fails even without the check, unlike one in a target. The
    // variable of For needs its $, and its "to" must be in lower case although keywords may be in
    // any case. A trailing comma promises a second parameter that has to follow.
    const Case cases[] = {
        {"Frobnicate Ball", false},
        {"SetXPos THIS 10,", false},
        {"Hide Ball Max(1", false},
        {"Hide (Ball", true},
        {"If ($a", true},
        {"For i = 1 to 3", false},
        {"For $i = 1 TO 3", false},
        {"For $i 1 to 3", false},
        {"For $i = 1 to", false},
        {"Var $x Text", false},
        {"Var $x", false},
        {"Var \t Number", false},
        {"Do", false},
        {"/ not a comment", false},
    };
    for (const Case& c : cases) {
        TScriptMacroEngine engine;
        EXPECT_EQ(engine.Parse(QString::fromUtf8(c.text), c.checkParens), nullptr) << c.text;
        EXPECT_EQ(engine.MacroErrorLine(), 1) << c.text;
    }
}

TEST(MacroParser, ErrorLineCountsPhysicalLines)
{
    struct Case {
        const char* name;
        QString text;
        int count;
        int errorLine;
    };
    const Case cases[] = {
        {"empty text", "", 0, 0},
        {"only empty lines", "\r\n  \n\t\r", 0, 0},
        {"third line not a command", "Show A\r\nShow B\r\nNope C\r\nShow D", 0, 3},
        {"joined lines 3 and 4 fail", "Show A\r\nShow B\r\nSetXPos THIS 1,;\r\n\r\nShow C", 0, 4},
        {"lone CR breaks lines", "Show A\rNope", 0, 2},
        {"blank lines still count", "\r\n\r\nNope", 0, 3},
        {"CR, LF and CR LF", "Show A\rShow B\nShow C\r\nShow D\n", 4, 0},
        {"a continuation joins without a space", "SetXPos THIS 1 +;\r\n  2", 1, 0},
        {"a ; on the last line is dropped", "Show A\r\nShow B;", 2, 0},
    };
    for (const Case& c : cases) {
        TScriptMacroEngine engine;
        // Leaves an error line of 1 behind, so the rows that expect 0 show that each Parse resets
        // it.
        engine.Parse(QStringLiteral("Nope"), false);
        auto list = engine.Parse(c.text, false);
        // A failed parse and an empty text both count as 0 here; the error line tells them apart.
        EXPECT_EQ(list ? list->Count() : 0, c.count) << c.name;
        EXPECT_EQ(engine.MacroErrorLine(), c.errorLine) << c.name;
    }
    TScriptMacroEngine engine;
    auto joined = engine.Parse(QStringLiteral("SetXPos THIS 1 +;\r\n  2\r\nShow B;"), false);
    ASSERT_TRUE(joined);
    // The blanks around the join go the same way as other blanks outside quotes, so "1 +" and "
    // 2" give 1+2.
    EXPECT_EQ(joined->GetItem(0)->Parameter1, QStringLiteral("1+2"));
    EXPECT_EQ(joined->GetItem(1)->Name, QStringLiteral("B"));
}

TEST(MacroParser, TheCommandTableKeepsItsCodes)
{
    EXPECT_EQ(GetCommandIndex(u"show"), mcShow);
    EXPECT_EQ(GetCommandIndex(u"ODFFLUSH"), mcOdfFlush);
    EXPECT_EQ(GetCommandIndex(u"PlayFramesEx"), mcPlayFramesEx);
    // 0 is the answer for an unknown keyword, which is why the codes start at 1.
    EXPECT_EQ(GetCommandIndex(u"Sh0w"), 0);
    EXPECT_EQ(MacroCommandName(mcDoThread), QStringLiteral("DoThread"));
    EXPECT_EQ(MacroCommandName(0), QString());
    EXPECT_EQ(MacroCommandName(MacroCommandCount + 1), QString());
    // Were a keyword listed twice, the lookup would give one code for both and fail for the other.
    // The codes must also run up to MacroCommandCount without a gap, since a code without a name
    // would not lead back to itself.
    for (uint16_t code = 1; code <= MacroCommandCount; ++code)
        EXPECT_EQ(GetCommandIndex(MacroCommandName(code)), code) << "each keyword once";
}

}  // namespace
}  // namespace kv
