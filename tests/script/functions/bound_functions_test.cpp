/*
 * Runs click scripts in a playing scene and judges them by the global $g, the log and the files
 * left in a temporary data folder. Each Run adds a new button, starts the scene, clears the log
 * and fires the script. Rows that expect 0 after an earlier 5 or 7 rely on Play setting $g up
 * afresh.
 */
#include "../binding/bound_scene_fixture.h"

#include "script/binding/dg_script_scene.h"
#include "script/variables/variable_list.h"

#include <QFile>

namespace kv::test {
namespace {

// The functions as scene scripts call them, through the scene's own script view.
struct BoundFunctions : TBoundSceneFixture {
    BoundFunctions()
    {
        scene->SetDataPath(dir.path());
        scene->Debugging = true;
        scene->Scripts().Set(smOnInit, Script(QStringLiteral("Global $g Number\nGlobal $line String")));
        // SetG is the marker for executed text: $g is 5 only if a script really reached this
        // procedure.
        AddProc(QStringLiteral("SetG"), {}, 0, QStringLiteral("$g := 5"));
    }
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Runs a click script of a new button; the global $g afterwards.
    double Run(const QString& script)
    {
        // An object added while the scene plays would wait for the next pass.
        scene->SetPlaying(false);
        TDGObjBase& button = Add(QStringLiteral("B%1").arg(++buttons), {{msClick, script}});
        Play();
        // Cleared after Play, so Refused sees only what the click script itself logged.
        log.clear();
        button.Macro(msClick)->Execute(&button, msClick);
        const TVariableItem* g = ScriptSceneOf(*scene).GlobalVarList().GetVar(u"$g");
        // The -1 tells a missing $g from one that is still 0.
        return g ? g->Value : -1;
    }
    bool Refused() const { return log.join(u'|').contains(QStringLiteral("Execute refused")); }

    QTemporaryDir dir;
    int buttons = 0;
};

TEST_F(BoundFunctions, ExecuteRunsSceneTextAndRefusesAFilesLine)
{
    WriteFile("cmd.txt", "Do SetG\r\n");
    EXPECT_EQ(Run("$t := \"Do \" + \"SetG\"\nExecute NULL $t"), 5);
    EXPECT_FALSE(Refused());
    // "Do SetG" has 7 characters, so the line end is cut off and the file was really read; the
    // refusals below are not caused by an empty line.
    EXPECT_EQ(Run("$h := FILEOPEN(\"cmd.txt\",0)\n$g := LEN(FILEREADLN($h))"), 7) << "the line is script text";
    EXPECT_EQ(Run("$h := FILEOPEN(\"cmd.txt\",0)\n$t := FILEREADLN($h)\nExecute NULL $t"), 0);
    EXPECT_TRUE(Refused());
    EXPECT_EQ(
        Run("$h := FILEOPEN(\"cmd.txt\",0)\n$r := SETGLOBALVAR(\"line\",FILEREADLN($h))\nExecute NULL $line"), 0);
    EXPECT_TRUE(Refused());
    // The joined text is again "Do SetG", the same characters that were accepted above, so the
    // refusal follows where the text came from and not what it says.
    EXPECT_EQ(Run("$h := FILEOPEN(\"cmd.txt\",0)\n$t := FILEREADLN($h)\nExecute NULL \"Do \" + RIGHT($t,4)"), 0);
    EXPECT_TRUE(Refused()) << "text cut from a file's line";
    AddProc(QStringLiteral("RunIt"), {{QStringLiteral("$s"), vkText}}, 0, QStringLiteral("Execute NULL $s"));
    EXPECT_EQ(Run("Do RunIt \"Do SetG\""), 5);
    EXPECT_FALSE(Refused());
    EXPECT_EQ(Run("$h := FILEOPEN(\"cmd.txt\",0)\nDo RunIt FILEREADLN($h)"), 0);
    EXPECT_TRUE(Refused()) << "a parameter bound to a file's line";
}

TEST_F(BoundFunctions, VariablesObjectsAndFilesOfTheScene)
{
    Add(QStringLiteral("Ball"));
    // Two objects times 10 plus 1 for the existing $line gives 21.
    EXPECT_EQ(Run("$r := SETGLOBALVAR(\"g\",GETOBJCOUNT(0) * 10 + GLOBALVAREXISTS(\"line\"))"), 21)
        << "the ball and the button";
    EXPECT_EQ(Run("$h := FILECREATE(\"out.txt\")\n$r := FILEWRITELN($h,\"Ball\")\n$r := FILECLOSE($h)\n"
                  "$g := FILEEXISTS(\"OUT.TXT\")"),
              1);
    EXPECT_TRUE(QFile::exists(dir.filePath("out.txt")));
    EXPECT_EQ(Run("$g := FILECREATE(\"../escape.txt\")"), 0);
    EXPECT_FALSE(log.isEmpty());
}

TEST_F(BoundFunctions, AScriptsDataPathStaysInsideTheDataFolder)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("Unit1"));
    // DataPath is expected with a closing slash, which dir.path() lacks. The two rejected values
    // below must leave the path as it was.
    const QString root = dir.path() + u'/';
    Run("@DataPath := \"..\"");
    EXPECT_EQ(scene->DataPath, root);
    Run("@DataPath := \"/etc\"");
    EXPECT_EQ(scene->DataPath, root);
    Run("@DataPath := @DataPath + \"Unit1\"");
    EXPECT_EQ(scene->DataPath, root + "Unit1/");
    Run("@DataPath := \"" + root + "\"");
    EXPECT_EQ(scene->DataPath, root) << "back to the data folder itself";
}

}  // namespace
}  // namespace kv::test
