/*
 * Takes script procedures through a procedure list: header text is parsed into name, parameters
 * and return kind, printed back as plain or marked-up declarations, found again by name, and
 * copied from one list into another. Names ignore case throughout, over accented letters as well,
 * and a header that is malformed or repeats a name yields null instead of a procedure. The list
 * hands out raw pointers, and the tests compare those pointers to tell a procedure that stayed in
 * place from one that was made anew.
 */
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"
#include "script/procedures/procedure_info.h"
#include "script/procedures/procedure_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ProcedureList, HeadersDeclareProceduresAndFunctions)
{
    struct Param {
        const char* name;
        TValueKind kind;
    };
    struct Case {
        const char* header;
        bool ok;
        const char* name;
        TValueKind returns;
        std::vector<Param> params;
    };
    // The rows that fail mark the edges of the grammar. One comma before the closing bracket is
    // accepted but an empty parameter between two commas is not; a name may hold a space but no
    // underscore or dot; a Function must name its return kind. Only Number and String pass as
    // kinds, so "Text" fails although String is kept as vkText. Parameters come out with a "$"
    // whether or not the header wrote it.
    const Case cases[] = {
        {"Function Twice(a Number) : Number", true, "Twice", vkNumber, {{"$a", vkNumber}}},
        {"function Join ( $s string, n NUMBER ) : STRING",
         true,
         "Join",
         vkText,
         {{"$s", vkText}, {"$n", vkNumber}}},
        {"  Sub   Go  ", true, "Go", vkNone, {}},
        {"Sub Go()", true, "Go", vkNone, {}},
        {"Sub A(x Number,)", true, "A", vkNone, {{"$x", vkNumber}}},
        {"Sub My Proc", true, "My Proc", vkNone, {}},
        {"Sub My_Proc", false, "", vkNone, {}},
        {"Sub A.B", false, "", vkNone, {}},
        {"Sub", false, "", vkNone, {}},
        {"Proc Go", false, "", vkNone, {}},
        {"Sub ()", false, "", vkNone, {}},
        {"Sub A(x Number", false, "", vkNone, {}},
        {"Sub A(x)", false, "", vkNone, {}},
        {"Sub A(x Object)", false, "", vkNone, {}},
        {"Sub A(x Number,,y String)", false, "", vkNone, {}},
        {"Function F", false, "", vkNone, {}},
        {"Function F : Text", false, "", vkNone, {}},
        {"Function F : Object", false, "", vkNone, {}},
        {"Sub EXISTING", false, "", vkNone, {}},
    };
    TProcedureList library;
    // The last row clashes with this entry by case alone. MakeProcedure itself adds nothing to the
    // list, or the second "Go" row would be refused as a duplicate.
    library.AddProcedure(u"Sub Existing");
    for (const Case& c : cases) {
        std::unique_ptr<TProcedureInfo> proc = library.MakeProcedure(QString::fromUtf8(c.header));
        // An ASSERT, because the checks below read through the pointer.
        ASSERT_EQ(bool(proc), c.ok) << c.header;
        if (!proc)
            continue;
        EXPECT_EQ(proc->piName, QString::fromUtf8(c.name)) << c.header;
        EXPECT_EQ(proc->piReturnType, c.returns) << c.header;
        EXPECT_FALSE(proc->piMacro) << c.header;
        // The count must match before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(proc->piParams.Count(), int(c.params.size())) << c.header;
        for (size_t i = 0; i < c.params.size(); ++i) {
            EXPECT_EQ(proc->piParams.GetItem(int(i))->Name, QString::fromUtf8(c.params[i].name)) << c.header;
            EXPECT_EQ(proc->piParams.GetItem(int(i))->VarType, c.params[i].kind) << c.header;
        }
    }
}

TEST(ProcedureList, TextForms)
{
    TProcedureList library;
    TProcedureInfo* join = library.AddProcedure(u"Function Join(s String, n Number) : String");
    TProcedureInfo* go = library.AddProcedure(u"Sub Go");
    ASSERT_TRUE(join && go);
    // The declaration is written afresh, not echoed: the header had no "$" and no space before the
    // bracket. Without parameters the brackets are left out too, as for Go below.
    EXPECT_EQ(join->Declaration(), QStringLiteral("Function Join ($s String, $n Number) : String"));
    EXPECT_EQ(join->FormatDeclaration(),
              QStringLiteral("~MFunction~m ~BJoin~b ($s ~IString~i, $n ~INumber~i) : ~IString~i"));
    EXPECT_EQ(go->Declaration(), QStringLiteral("Sub Go"));
    EXPECT_EQ(go->FormatDeclaration(), QStringLiteral("~MSub~m ~BGo~b"));

    TScriptMacroEngine engine;
    // The body goes in unindented and with "$a=1" unspaced. Decode writes it from the parsed
    // lines, so the operator gets its spaces, each nesting level gets two more, and no line break
    // follows EndSub.
    go->piMacro = engine.Parse(QStringLiteral("If $a=1\r\nShow A\r\nEndIf"), false);
    EXPECT_EQ(go->Decode(), QStringLiteral("Sub Go\r\n  If $a = 1\r\n    Show A\r\n  EndIf\r\nEndSub"));
}

TEST(ProcedureList, LookupsAndOrder)
{
    TProcedureList library;
    TProcedureInfo* a = library.AddProcedure(u"Sub Alpha");
    TProcedureInfo* b = library.AddProcedure(u"Function Beta : Number");
    // Positions outside the list are clamped: -5 puts First at the front and 99 puts Last at the
    // end. With the later append the order is First, Alpha, Beta, Last and the accented name, at
    // indices 0 to 4.
    TProcedureInfo* first = library.InsertProcedure(u"Sub First", -5);
    TProcedureInfo* last = library.InsertProcedure(u"Sub Last", 99);
    TProcedureInfo* score = library.AddProcedure(u"Function TínhĐiểm : Number");
    ASSERT_TRUE(a && b && first && last && score);
    // A refused insert must leave the list as it was; the count of 5 further down covers this one
    // and the accented duplicate.
    EXPECT_EQ(library.InsertProcedure(u"Sub alpha", 1), nullptr);
    EXPECT_EQ(library.IndexOf(first), 0);
    EXPECT_EQ(library.IndexOf(a), 1);
    EXPECT_EQ(library.IndexOf(last), 3);
    EXPECT_EQ(library.IndexOf(nullptr), -1);
    EXPECT_EQ(library.GetProc(u"BETA"), b);
    EXPECT_EQ(library.GetFunc(u"beta"), b);
    EXPECT_EQ(library.GetProc(u"alpha"), a);
    EXPECT_EQ(library.GetFunc(u"alpha"), nullptr) << "a Sub is no function";
    EXPECT_EQ(library.GetProc(u"Gamma"), nullptr);
    EXPECT_EQ(library.GetFunc(u"TÍNHđIỂM"), score) << "case is ignored over every letter";
    EXPECT_EQ(library.InsertProcedure(u"Sub tínhđiểm", 0), nullptr);
    EXPECT_EQ(library.GetItem(5), nullptr);

    // Lives on the stack and was never added. DeleteProc has to look for the pointer in the list
    // before freeing anything, and must ignore null likewise.
    TProcedureInfo stranger;
    library.DeleteProc(&stranger);
    library.DeleteProc(nullptr);
    EXPECT_EQ(library.Count(), 5);
    // From here on the pointer a must not be read, so the check that follows goes by name.
    library.DeleteProc(a);
    EXPECT_EQ(library.Count(), 4);
    EXPECT_EQ(library.GetProc(u"Alpha"), nullptr);
}

TEST(ProcedureList, ReplacingTakesCopiesByName)
{
    TScriptMacroEngine engine;
    TProcedureList scene, imported;
    TProcedureInfo* kept = scene.AddProcedure(u"Sub Keep");
    TProcedureInfo* old = scene.AddProcedure(u"Sub Swap(x Number)");
    TProcedureInfo* swap = imported.AddProcedure(u"Function SWAP(s String) : String");
    imported.AddProcedure(u"Sub Fresh");
    swap->piMacro = engine.Parse(QStringLiteral("@Result := $s"), false);
    // Resolves the source body before the copy is made. Otherwise Formula1 would be null on both
    // sides and the checks below could not tell an unresolved copy from a resolved source.
    swap->piMacro->Analyze(nullptr, nullptr);

    // SWAP matches Swap without regard to case and overwrites it in place, so the pointer old
    // stays valid while name, return kind, parameters and body all change. Fresh matches nothing
    // and is appended, which makes 2 + 1 = 3 procedures.
    scene.ReplaceProcedures(imported);
    ASSERT_EQ(scene.Count(), 3);
    EXPECT_EQ(scene.GetItem(0), kept);
    EXPECT_EQ(scene.GetItem(1), old) << "the procedure of that name keeps its place";
    EXPECT_EQ(old->piName, QStringLiteral("SWAP"));
    EXPECT_EQ(old->piReturnType, vkText);
    ASSERT_EQ(old->piParams.Count(), 1);
    EXPECT_EQ(old->piParams.GetItem(0)->Name, QStringLiteral("$s"));
    ASSERT_TRUE(old->piMacro);
    EXPECT_NE(old->piMacro.get(), swap->piMacro.get());
    EXPECT_FALSE(old->piMacro->GetItem(0)->Formula1) << "the copied body is unresolved";
    EXPECT_TRUE(swap->piMacro->GetItem(0)->Formula1) << "the source keeps its own";
    EXPECT_EQ(scene.GetItem(2)->piName, QStringLiteral("Fresh"));
    EXPECT_NE(scene.GetItem(2), imported.GetItem(1));

    // Source and target are the same objects here; clearing a procedure before copying into it
    // would lose its parameters.
    scene.ReplaceProcedures(scene);
    EXPECT_EQ(old->piParams.Count(), 1) << "replacing a library by itself changes nothing";
}

}  // namespace
}  // namespace kv
