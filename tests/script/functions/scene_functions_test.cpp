#include "kind_stand_in.h"
#include "scene_function_fixture.h"

#include "scene/handles/held_objects.h"
#include "scene/handles/object_manager.h"
#include "scene/path/path_object.h"
#include "script/functions/scene_arguments.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

using Fixture = test::TSceneFunctionFixture;

// The last field is shown with the formula when a row fails.
struct TNumberCase {
    const char* formula;
    double value;
    const char* because;
};

// "(H" in a formula stands for "(" and the handle.
void ExpectNumbers(Fixture& f, std::initializer_list<TNumberCase> cases, int32_t handle = 0)
{
    // The rows run from first to last on the same scene, so an earlier row may prepare a later
    // one. A failed row does not stop the rest.
    for (const TNumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " " + c.because);
        QString formula = QString::fromUtf8(c.formula);
        // With handle 7, "GETDIBWIDTH(H)" becomes "GETDIBWIDTH(7)". Every "(H" is replaced, so a
        // nested call to a function whose name starts with H cannot be written here. A quoted name
        // such as "Hero" is not touched, as the quote stands between.
        formula.replace(QStringLiteral("(H"), QStringLiteral("(%1").arg(handle));
        EXPECT_EQ(f.Number(formula), c.value);
    }
}

// Gives the tests a name of their own. GoogleTest builds a new object, and with it a new scene,
// for each test.
class SceneFunctions : public Fixture {};

TEST_F(SceneFunctions, ObjectsOfTheScene)
{
    // Ball covers 0 to 20 and Box 10 to 30 in both directions, so they overlap; Far lies away from
    // both and outside the view set below.
    TDGObjBase& ball = Add("Ball", 0, 0, 20, 20);
    TDGObjBase& box = Add("Box", 10, 10, 20, 20);
    Add("Far", 500, 500, 10, 10);
    scene.ResetVisibleBounding(QRect(0, 0, 100, 100));
    // Names are matched without case: "ball" finds "Ball".
    EXPECT_EQ(Eval("GETOBJECT(\"ball\")").obj, &ball);
    EXPECT_EQ(Eval("GETOBJECT(\"ball\")").value, ball.ObjectNumber());
    // A name without a match still gives a result of the object kind, only with a null object.
    EXPECT_EQ(Eval("GETOBJECT(\"none\")").kind, vkObject);
    EXPECT_EQ(Eval("GETOBJECT(\"none\")").obj, nullptr);
    // Members of the scene are counted from 1 in the order they were added. With three objects, 0
    // and 4 lie just outside.
    EXPECT_EQ(Eval("GETOBJECTOF(0,2)").obj, &box);
    EXPECT_EQ(Eval("GETOBJECTOF(0,1)").obj, &ball);
    EXPECT_EQ(Eval("GETOBJECTOF(0,0)").obj, nullptr);
    EXPECT_EQ(Eval("GETOBJECTOF(0,4)").obj, nullptr);
    // Calls that cannot be carried out do not all answer alike: the animation functions give -1,
    // the others here give 0.
    ExpectNumbers(*this,
                  {
                      {"GETOBJCOUNT(0)", 3, "the scene's objects"},
                      {"GETOBJCOUNT(\"\")", 3, "an empty text is the scene"},
                      {"GETOBJCOUNT(\"nothing\")", 0, "a name that matches nothing"},
                      {"GETOBJCOUNT(\"Ball\")", 0, "a plain object has no members"},
                      {"GETOBJCOUNT()", 0, "no argument"},
                      {"INTERSECT(GETOBJECT(\"Ball\"),GETOBJECT(\"Box\"))", 1, ""},
                      {"INTERSECT(GETOBJECT(\"Ball\"),GETOBJECT(\"Far\"))", 0, ""},
                      {"INTERSECT(GETOBJECT(\"Ball\"))", 0, "exactly two"},
                      {"ISINVIEW(GETOBJECT(\"Box\"))", 1, ""},
                      {"ISINVIEW(GETOBJECT(\"Far\"))", 0, ""},
                      {"ISINVIEW(5)", 0, "no object"},
                      {"MOVEONLINE(GETOBJECT(\"Ball\"),0,0,10,0)", 0, "five arguments"},
                      {"SETANIMATEVALUE(GETOBJECT(\"Ball\"),\"a\")", -1, "too few"},
                      {"GETANIMATEVALUE(5,\"a\",\"b\")", -1, "no object"},
                  });
    // The call with five arguments in the table above must not have started a movement.
    EXPECT_FALSE(ball.PathMoving());
    EXPECT_EQ(Number("MOVEONLINE(GETOBJECT(\"Ball\"),0,0,10,0,1)"), 1);
    EXPECT_TRUE(ball.PathMoving());
    // From 0 to 10 in steps of 1 there are 11 points, as both ends count.
    EXPECT_EQ(ball.PathObject().MaxPoint(), 11);
}

// While the scene is being designed a script must not add objects; the same formula works once the
// scene plays.
TEST_F(SceneFunctions, ClonesOnlyWhilePlaying)
{
    // Registers a maker of blank plain objects under code 0 before the first clone is asked for.
    registry.Add(
        0, [] { return std::make_unique<TDGObjBase>(BlankObject); }, false, false);
    Add("Ball", 0, 0, 20, 20);
    scene.SetDesigning(true);
    EXPECT_EQ(Eval("NEWOBJECTFROM(GETOBJECT(\"Ball\"))").obj, nullptr);
    // A null result is not enough: the list must not have grown either.
    EXPECT_EQ(scene.ObjectList().size(), 1u);
    scene.SetDesigning(false);
    TDGObjBase* clone = Eval("NEWOBJECTFROM(GETOBJECT(\"Ball\"))").obj;
    // Stops here on null, because the clone is used below.
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(scene.ObjectList().size(), 2u);
    // The clone becomes the current object and has the size of its source, although the registered
    // maker builds a blank one.
    EXPECT_EQ(scene.CurrentObj(), clone);
    EXPECT_EQ(clone->Width(), 20);
}

TEST_F(SceneFunctions, KindsByTheirHooks)
{
    auto table = std::make_unique<test::TKindStandIn>(KindDataTable);
    // Taken before the pointer is moved into the scene. The object itself stays where it is, so
    // the reference is good as long as the scene keeps it.
    test::TKindStandIn& t = *table;
    t.rows = {{"An", 5}, {"Binh", 7.5}};
    Add("Table", 0, 0, 10, 10, std::move(table));
    auto label = std::make_unique<test::TKindStandIn>(KindLabel);
    Add("Label", 0, 0, 10, 10, std::move(label));
    // Has the same hooks as the other two but the code of a list box. The empty results for
    // "Other" below therefore come from the check of the kind.
    auto wrong = std::make_unique<test::TKindStandIn>(KindListBox);
    Add("Other", 0, 0, 10, 10, std::move(wrong));
    // A column can be given by name, without regard to case, or by number as in the table below.
    EXPECT_EQ(Eval("GETTABLEDATA(GETOBJECT(\"Table\"),\"NAME\",1)").st, "An");
    EXPECT_EQ(Eval("GETTABLEDATA(GETOBJECT(\"Table\"),\"name\",2)").st, "Binh");
    EXPECT_EQ(Eval("WORDINTEXTATPOS(GETOBJECT(\"Label\"),1,1)").st, "first");
    EXPECT_EQ(Eval("WORDINTEXTATPOS(GETOBJECT(\"Other\"),1,1)").st, "");
    // The rows build on each other. Score 1 changes from 5 to 9, the new row is number 3, and the
    // row inserted at 1 is the one deleted at 1 afterwards. Deleting row 9 changes nothing.
    ExpectNumbers(*this,
                  {
                      {"GETTABLEDATA(GETOBJECT(\"Table\"),2,2)", 7.5, ""},
                      {"GETTABLEDATA(GETOBJECT(\"Table\"),2,3)", 0, "row out of range"},
                      {"GETTABLEDATA(GETOBJECT(\"Other\"),2,1)", 0, "not a data table"},
                      {"INDEXOF(GETOBJECT(\"Table\"),2,7.5)", 2, "a number as a number"},
                      {"INDEXOF(GETOBJECT(\"Table\"),\"Name\",\"binh\")", 2, "texts without case"},
                      {"SETTABLEDATA(GETOBJECT(\"Table\"),2,1,9)", 1, ""},
                      {"GETTABLEDATA(GETOBJECT(\"Table\"),2,1)", 9, "written"},
                      {"TABLEDATANEWROW(GETOBJECT(\"Table\"))", 3, ""},
                      {"TABLEDATAINSERTROW(GETOBJECT(\"Table\"),1)", 1, ""},
                      {"TABLEDATADELETEROW(GETOBJECT(\"Table\"),9)", 0, "out of range"},
                      {"TABLEDATADELETEROW(GETOBJECT(\"Table\"),1)", 1, ""},
                      {"TABLEDATACLEAR(GETOBJECT(\"Table\"))", 0, "always 0"},
                      {"CANADDTEXT(GETOBJECT(\"Label\"),\"abc\")", 1, ""},
                      {"CANADDTEXT(GETOBJECT(\"Label\"),\"abcd\")", 0, ""},
                      {"CANADDTEXT(GETOBJECT(\"Other\"),\"a\")", 0, "not a label"},
                  });
    // TABLEDATACLEAR answers 0 even when it worked, so only the rows themselves show it.
    EXPECT_TRUE(t.rows.empty());
}

// A fourth argument of 0 keeps the data behind the handle. Without that argument ADDEXERCISE frees
// it, whether or not the exercise was added.
TEST_F(SceneFunctions, ExerciseDataIsFreedUnlessKept)
{
    auto holder = std::make_unique<test::TKindStandIn>(KindExerciseHolder);
    test::TKindStandIn& h = *holder;
    Add("Holder", 0, 0, 10, 10, std::move(holder));
    TDGObjectManager& handles = scene.ObjectManager();
    const int32_t kept = handles.AddDataFromBuffer(QByteArray("abc"));
    EXPECT_EQ(Number(QStringLiteral("ADDEXERCISE(GETOBJECT(\"Holder\"),%1,\"hint\",0)").arg(kept)), 1);
    EXPECT_NE(handles.GetData(kept), nullptr);
    // The second use works only because the first call kept the data. This one leaves the argument
    // out, so the handle is empty afterwards.
    EXPECT_EQ(Number(QStringLiteral("ADDEXERCISE(GETOBJECT(\"Holder\"),%1)").arg(kept)), 1);
    EXPECT_EQ(handles.GetData(kept), nullptr);
    const int32_t empty = handles.AddDataFromBuffer(QByteArray(""));
    EXPECT_EQ(Number(QStringLiteral("ADDEXERCISE(GETOBJECT(\"Holder\"),%1)").arg(empty)), 0);
    EXPECT_EQ(handles.GetData(empty), nullptr) << "freed though nothing was added";
    // The sizes show which data arrived: 3 bytes for "abc", then 0. A hint that is left out
    // arrives as an empty text, hence the space at the end of the last two lines.
    EXPECT_EQ(h.asked, QStringList({"exercise 3 hint", "exercise 3 ", "exercise 0 "}));
}

TEST_F(SceneFunctions, HostAndCursors)
{
    // Must run before the callbacks are set below, as the first two rows test a scene without
    // them.
    ExpectNumbers(*this,
                  {
                      {"QUERYVALUE(\"x\")", 0, "no host"},
                      {"REQUIREBUFFER(1,2)", 0, "no host"},
                      {"CURSORCOUNT()", 2, "the built-in shapes"},
                      {"CURSORVISIBLE()", 1, ""},
                      {"ADDCURSOR(0,1,1,0)", -1, "four arguments"},
                      {"ADDCURSOR(0,1,1,0,0)", -1, "no picture"},
                      {"REPLACECURSOR(3,0,1,1,0,0)", 3, ""},
                  });
    scene.OnQueryValue = [](TDGScene*, const QString& id, float& v) { v = id == "Grade" ? 5 : 0; };
    // Makes a buffer as long as the id, so the size found later proves that the first argument
    // reached the host.
    scene.OnRequireBuffer = [](TDGScene*, int32_t id, int32_t, QByteArray& b) { b = QByteArray(id, 'x'); };
    EXPECT_EQ(Number("QUERYVALUE(\"Grade\")"), 5);
    // The function returns a handle and not the bytes. The scene's object manager holds the buffer
    // under that number.
    const int32_t handle = int32_t(Number("REQUIREBUFFER(4,0)"));
    ASSERT_NE(scene.ObjectManager().GetData(handle), nullptr);
    EXPECT_EQ(scene.ObjectManager().GetData(handle)->Size(), 4u);
    EXPECT_EQ(Eval("PLATFORMNAME()").st, "WINDOWS");
}

// Scripts may name a scene with any extension or none; the one of the scene being played is used
// instead.
TEST_F(SceneFunctions, SceneExistsTakesThePlayingSceneExtension)
{
    scene.SetScenePath(dir.path() + u'/');
    // Supplies the extension ".gmf". "Lesson.txt" is thus looked up as "Lesson.gmf", which is the
    // file written next.
    scene.SceneFilename = dir.filePath("User.gmf");
    test::WriteAll(Path("Lesson.gmf"), "x");
    ExpectNumbers(*this,
                  {
                      {"SCENEEXISTS(\"Lesson.txt\")", 1, "the extension replaced"},
                      {"SCENEEXISTS(\"lesson\")", 1, "case-blind, no extension"},
                      {"SCENEEXISTS(\"Other.gmf\")", 0, ""},
                      {"SCENEEXISTS(5)", 0, ""},
                  });
}

TEST_F(SceneFunctions, FilesRoundTrip)
{
    // Creating a file does not create its folder, so this fails until mkdir below has run.
    const int32_t out = int32_t(Number("FILECREATE(\"Notes\\Day.txt\")"));
    EXPECT_EQ(out, 0) << "the folder does not exist";
    QDir(dir.path()).mkdir("Notes");
    // The same name in another spelling: the backslash parts folders, and "notes" finds the folder
    // "Notes".
    const int32_t h = int32_t(Number("FILECREATE(\"notes\\Day.txt\")"));
    ASSERT_GT(h, 0);
    const QString n = QString::number(h);
    // The size of 9 adds up from 4 bytes for "ab" with its two-byte line end, 3 for the "2" that
    // 2.5 becomes, and 2 for 258. FILEPOSITION returns the old place while it moves, so 9 comes
    // back first and then 0. That rewind is what lets the reads below start at the beginning.
    ExpectNumbers(*this,
                  {
                      {"FILEWRITELN(H,\"ab\")", 1, ""},
                      {"FILEWRITELN(H,2.5)", 1, "a number as its rounded text"},
                      {"FILEWRITE(H,258,3)", 1, "3 writes 2"},
                      {"FILEPOSITION(H,0)", 9, "the position before the move"},
                      {"FILEPOSITION(H)", 0, "rewound"},
                      {"FILESIZE(H)", 9, ""},
                      {"ARRAYLEN(H)", -1, "a file is no array"},
                      {"FILEEXISTS()", -1, ""},
                      {"FILEFINDNEXT()", -1, ""},
                      {"FILEEXISTS(\"NOTES/day.TXT\")", 1, "case-blind"},
                  },
                  h);
    // The lines come back without their line ends.
    EXPECT_EQ(Eval(QStringLiteral("FILEREADLN(%1)").arg(n)).st, "ab");
    EXPECT_EQ(Eval(QStringLiteral("FILEREADLN(%1)").arg(n)).st, "2");
    // A size of 3 is taken as 2 here too, as in the write. Those are the last two bytes of the
    // file, so the end is reached next.
    EXPECT_EQ(Number(QStringLiteral("FILEREAD(%1,3)").arg(n)), 258);
    EXPECT_EQ(Number(QStringLiteral("FILEEOF(%1)").arg(n)), 1);
    EXPECT_EQ(Number(QStringLiteral("FILECLOSE(%1)").arg(n)), 1);
    // The first close gave the handle up, so a second one finds nothing to close.
    EXPECT_EQ(Number(QStringLiteral("FILECLOSE(%1)").arg(n)), 0);
    // A search has a handle of its own and already stands on the first match, so its name and size
    // can be read before any FILEFINDNEXT.
    const int32_t search = int32_t(Number("FILEFINDFIRST(\"Notes\\*.txt\")"));
    ASSERT_GT(search, 0);
    EXPECT_EQ(Eval(QStringLiteral("FILEFINDINFO(%1)").arg(search)).st, "Day.txt");
    EXPECT_EQ(Number(QStringLiteral("FILEFINDINFO(%1,1)").arg(search)), 9);
    // There is only one match, so moving on gives 0.
    EXPECT_EQ(Number(QStringLiteral("FILEFINDNEXT(%1)").arg(search)), 0);
    // A forward slash works as well as a backslash. The second call gives 0 because the file is
    // gone.
    EXPECT_EQ(Number("FILEDELETE(\"Notes/Day.txt\")"), 1);
    EXPECT_EQ(Number("FILEDELETE(\"Notes/Day.txt\")"), 0);
}

// Sizes and counts come from scripts and may be huge. An array that is too large is refused, while
// a text written too often is shortened; both leave a line in the log.
TEST_F(SceneFunctions, ArraysAndCaps)
{
    const int32_t a = int32_t(Number("NEWBYTEARRAY(4)"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(Number(QStringLiteral("ARRAYLEN(%1)").arg(a)), 4);
    EXPECT_EQ(Number(QStringLiteral("ARRAY(%1,1)").arg(a)), 0);
    // A length of 0 gives no array, so 0 is no valid handle.
    EXPECT_EQ(Number("NEWINTARRAY(0)"), 0);
    EXPECT_EQ(Number("ARRAYLEN()"), 0);
    // Emptied first, so that a line found afterwards can only come from the next formula.
    log.clear();
    EXPECT_EQ(Number("NEWINTARRAY(10000000000)"), 0);
    EXPECT_FALSE(log.isEmpty()) << "a huge array is refused with a log line";
    const int32_t h = int32_t(Number("FILECREATE(\"big.bin\")"));
    log.clear();
    // Still answers 1, since the shortened text was written; only the log and the size of the file
    // show the cap.
    EXPECT_EQ(Number(QStringLiteral("FILEWRITETEXT(%1,\"a\",10000000000)").arg(h)), 1);
    EXPECT_FALSE(log.isEmpty());
    // The limit is 1 << 20 = 1048576 bytes, far below the 10000000000 asked for.
    EXPECT_LE(QFileInfo(Path("big.bin")).size(), int64_t(1) << 20) << "the count is capped";
}

// Every name a script gives stays inside the data folder.
TEST_F(SceneFunctions, NamesOutsideTheDataFolderAreRefused)
{
    // The data folder lies one level below the fixture's folder. The file written next therefore
    // exists but is outside, so a refusal cannot be mistaken for a missing file.
    QDir(dir.path()).mkdir("data");
    scene.SetDataPath(dir.filePath("data"));
    test::WriteAll(Path("secret.txt"), "s");
    auto player = std::make_unique<test::TKindStandIn>(KindSoundPlayer);
    test::TKindStandIn& p = *player;
    Add("Player", 0, 0, 10, 10, std::move(player));
    // Covers steps upward with both kinds of slash, an absolute path and a drive letter, for every
    // function here that takes a file name.
    const char* refused[] = {
        "FILECREATE(\"../made.txt\")",
        "FILECREATE(\"..\\made.txt\")",
        "FILEOPEN(\"../secret.txt\",0)",
        "FILEOPEN(\"/etc/passwd\",0)",  // an absolute name
        "FILEEXISTS(\"../secret.txt\")",
        "FILEDELETE(\"../secret.txt\")",
        "FILEFINDFIRST(\"../*\")",
        "DIBFROMLIB(\"../GUI.rsf\",1)",
        "MEDIALOADFROMFILE(GETOBJECT(\"Player\"),\"../secret.txt\")",
        "MEDIALOADFROMFILE(GETOBJECT(\"Player\"),\"C:\\secret.txt\")",
        "SCENEEXISTS(\"../secret\")",
    };
    for (const char* formula : refused) {
        SCOPED_TRACE(formula);
        log.clear();
        EXPECT_EQ(Number(QString::fromUtf8(formula)), 0);
        // SCENEEXISTS only answers 0 and is not held to a log line; the other functions must log
        // the refusal.
        if (!QString::fromUtf8(formula).startsWith("SCENEEXISTS")) {
            EXPECT_TRUE(!log.isEmpty() && log.last().contains("refused")) << log.join("|").toStdString();
        }
    }
    // The result 0 could also follow a deed done, so the disk is checked: nothing deleted, nothing
    // made, and the player never asked to open a file.
    EXPECT_TRUE(QFile::exists(Path("secret.txt")));
    EXPECT_FALSE(QFile::exists(Path("made.txt")));
    EXPECT_TRUE(p.asked.isEmpty());
    // An ordinary name passes even though neither folder nor file exists here. The player receives
    // the full path with forward slashes.
    EXPECT_EQ(Number("MEDIALOADFROMFILE(GETOBJECT(\"Player\"),\"Songs\\a.mp3\")"), 1);
    EXPECT_EQ(p.asked, QStringList({"open " + dir.filePath("data/Songs/a.mp3")}));
}

// ChangeScenePath gives no result to test, so each refusal is seen by the path staying as it was.
TEST_F(SceneFunctions, ScenePathStaysInsideTheDataFolder)
{
    QDir(dir.path()).mkpath("data/Lessons");
    scene.SetDataPath(dir.filePath("data"));
    scene.SetScenePath(dir.filePath("data/"));
    // The third name goes up, back into the data folder and up again, so it has to be resolved
    // before it is judged. The last one is inside but does not exist.
    for (const char* folder : {"..", "/etc", "../data/..", "Missing"}) {
        SCOPED_TRACE(folder);
        scene.ChangeScenePath(QString::fromUtf8(folder));
        EXPECT_EQ(scene.ScenePath(), dir.filePath("data/"));
    }
    // The folder is found without regard to case. The path takes the spelling on the disk and ends
    // with a slash.
    scene.ChangeScenePath("lessons");
    EXPECT_EQ(scene.ScenePath(), dir.filePath("data/Lessons/"));
}

TEST_F(SceneFunctions, PicturesAreHeldByHandle)
{
    // One picture is opaque and the other fully transparent, so the alpha read below tells which
    // of them was scaled.
    scene.AddDib(Picture(4, 4, qRgba(0, 0, 0, 255)), "first");
    scene.AddDib(Picture(6, 2, qRgba(0, 0, 0, 0)), "second");
    const int32_t scaled = int32_t(Number("SCALEDIBID(1,3,5)"));
    ASSERT_GT(scaled, 0);
    const QString h = QString::number(scaled);
    // SCALEDIBID takes the number of a picture in the scene, while the GETDIB functions take the
    // handle of a held one. SCALEDIB also returns a handle, so its result can be measured
    // directly, giving the new width 7.
    ExpectNumbers(*this,
                  {
                      {"SCALEDIBID(0,3,5)", 0, "index 0 gives none"},
                      {"SCALEDIBID(9,3,5)", 0, "no such picture"},
                      {"SCALEDIBID(1,3)", 0, "too few"},
                      {"GETDIBWIDTH(H)", 3, ""},
                      {"GETDIBHEIGHT(H)", 5, ""},
                      {"GETDIBALPHA(H,1,1)", 0, "transparent"},
                      {"GETDIBWIDTH(0)", 0, "no picture"},
                      {"GETDIBWIDTH(\"x\")", 0, ""},
                      {"GETDIBWIDTH(SCALEDIB(H,7,1))", 7, ""},
                      {"DIBFROMLIB(\"missing.rsf\",1)", 0, "no pack"},
                  },
                  scaled);
    // Files and pictures both get their handles from the scene, so a picture function must check
    // what a handle holds and not just that it exists.
    const int32_t file = int32_t(Number("FILECREATE(\"f.txt\")"));
    EXPECT_EQ(Number(QStringLiteral("GETDIBWIDTH(%1)").arg(file)), 0) << "a file handle is no picture";
    // After the picture is freed the old number gives 0, like a handle that never held one.
    scene.ObjectManager().FreeDib(scaled);
    EXPECT_EQ(Number("GETDIBWIDTH(" + h + ")"), 0) << "freed";
}

// Gives the functions objects that lack what they need, such as a database, a font or the right
// kind. Each must give its empty result.
TEST_F(SceneFunctions, KindsWithoutTheirDataGiveEmptyResults)
{
    auto character = std::make_unique<test::TKindStandIn>(KindCharacter);
    // Kept to see which calls reached the object, since a refused call and a failed one return the
    // same 0.
    test::TKindStandIn& c = *character;
    Add("Hero", 0, 0, 10, 10, std::move(character));
    auto tracker = std::make_unique<test::TKindStandIn>(KindTracker);
    test::TKindStandIn& t = *tracker;
    Add("Tracker", 0, 0, 10, 10, std::move(tracker));
    auto player = std::make_unique<test::TKindStandIn>(KindSoundPlayer);
    Add("Player", 0, 0, 10, 10, std::move(player));
    Add("Plain", 0, 0, 10, 10);
    // CHARDRAW needs nine values after the object. In the first row 1 and 2 are the place and the
    // final 50 is the opacity; the second row leaves that last value out.
    ExpectNumbers(
        *this,
        {
            {"CHARDRAW(GETOBJECT(\"Hero\"),1,2,0,0,10,10,1,1,50)", 1, ""},
            {"CHARDRAW(GETOBJECT(\"Hero\"),1,2,0,0,10,10,1,1)", 0, "nine values are needed"},
            {"CHARDRAW(GETOBJECT(\"Plain\"),1,2,0,0,10,10,1,1,50)", 0, "no character"},
            {"LOADMEMODIBTOTRACKER(GETOBJECT(\"Tracker\"),GETOBJECT(\"Plain\"),\"Pic\")", 0, "no database"},
            {"MEDIALOADFROMODF(GETOBJECT(\"Player\"),GETOBJECT(\"Plain\"),\"Sound\")", 0, "no database"},
            {"SEEK(GETOBJECT(\"Plain\"),\"a\")", 0, "no database"},
            {"FIND(GETOBJECT(\"Plain\"),\"a\")", 0, ""},
            {"GETMEMOSIZE(GETOBJECT(\"Plain\"),\"a\")", 0, ""},
            {"GETMEMODATA(GETOBJECT(\"Plain\"),\"a\")", 0, ""},
            {"LOADMEMODIBTOENTRY(GETOBJECT(\"Plain\"),\"a\",0)", 0, ""},
            {"CREATENEWODFFROM(GETOBJECT(\"Plain\"),\"new.odf\")", 0, ""},
            {"TEXTWIDTH(GETOBJECT(\"Plain\"),\"abc\")", 0, "a kind without a font"},
            {"ITEMDATA(GETOBJECT(\"Plain\"),1)", 0, ""},
            {"ITEMICON(GETOBJECT(\"Hero\"),1)", 0, "not a list box"},
        });
    // The kind stays a text even without a database, so a formula that joins the result to other
    // texts still gets one.
    EXPECT_EQ(Eval("GETMEMOTEXT(GETOBJECT(\"Plain\"),\"a\")").kind, vkText);
    EXPECT_EQ(Eval("ITEMS(GETOBJECT(\"Plain\"),1)").st, "");
    // Just one line: the call with too few values never reached the character.
    EXPECT_EQ(c.asked, QStringList({"draw 1 2 50"}));
    // No picture was handed over when there was no database to load it from.
    EXPECT_TRUE(t.asked.isEmpty());
}

TEST_F(SceneFunctions, ScriptDataPathStaysInsideTheDataFolder)
{
    QDir(dir.path()).mkpath("data/Sub");
    const QString root = dir.filePath("data/");
    scene.SetDataPath(dir.filePath("data"));
    // The third folder enters Sub and then climbs out past the data folder. The last one is the
    // direct parent of the data folder, written as a full path.
    for (const QString& folder : {QStringLiteral(".."), QStringLiteral("/etc"), QStringLiteral("Sub/../.."),
                                  QStringLiteral("C:\\Windows"), dir.path()}) {
        SCOPED_TRACE(folder.toStdString());
        log.clear();
        // A refusal shows in three ways: the result is false, the path is unchanged and the log
        // has a line.
        EXPECT_FALSE(scene.ChangeDataPath(folder));
        EXPECT_EQ(scene.DataPath, root);
        EXPECT_FALSE(log.isEmpty());
    }
    // The backslash at the end and the small "s" are both accepted; the stored path has the
    // spelling on the disk and one forward slash at the end.
    EXPECT_TRUE(scene.ChangeDataPath("sub\\"));
    EXPECT_EQ(scene.DataPath, dir.filePath("data/Sub/"));
    // File names are now taken from Sub, which the check on the disk confirms.
    EXPECT_GT(Number("FILECREATE(\"x.txt\")"), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("data/Sub/x.txt"))) << "files follow the data path";
    // Going back up from Sub is allowed: the limit is the folder given to SetDataPath, not the
    // current data path.
    EXPECT_TRUE(scene.ChangeDataPath(root)) << "a full path inside the data folder";
    EXPECT_EQ(scene.DataPath, root);
    EXPECT_TRUE(scene.ChangeDataPath(root + "Sub"));
    EXPECT_EQ(scene.DataPath, dir.filePath("data/Sub/"));
}

}  // namespace
}  // namespace kv
