// The path mover's settings: a new one, its script properties, its
// property text, its record and its clone.
#include "mover_scene.h"

#include "objects/support/picture_scene.h"

namespace kv::test {
namespace {

using PathMoverRecord = TMoverScene;

// The bare numbers are script property numbers, named in the next test: 30 is the speed, 251 the
// step, 361 the amplitude, 360 the frequency, 165 the item index and 169 the count. The item index
// is 0 although the path is empty, so it is no proof that a point exists.
TEST(PathMoverObject, ANewOneIsKind42WithoutAPicture)
{
    TDGObjPathMover m;
    EXPECT_EQ(m.Style(), 42);
    EXPECT_EQ(m.ID(), -1);
    EXPECT_EQ(m.macroUserName, QStringLiteral("OnMoveObject"));
    EXPECT_EQ(Number(m, 30), 1);
    EXPECT_EQ(Number(m, 251), 3);
    EXPECT_EQ(Number(m, 361), 5);
    EXPECT_EQ(Number(m, 360), 3);
    EXPECT_EQ(Number(m, 165), 0);
    EXPECT_EQ(Number(m, 169), 0);
    EXPECT_EQ(m.MoverPath()->Count(), 0);
}

TEST(PathMoverObject, ItsPropertyNumbersAreTheNamedOnesAndOfferedInOrder)
{
    ExpectPropertyNames({
        {5, u"XPos"},
        {6, u"YPos"},
        {28, u"Return"},
        {30, u"Speed"},
        {125, u"Angle"},
        {165, u"ItemIndex"},
        {169, u"Count"},
        {193, u"Turbulence"},
        {223, u"EnableRotate"},
        {251, u"Step"},
        {360, u"Frequency"},
        {361, u"Amplify"},
    });
    TDGObjPathMover m;
    // Compares the offered list in this order, which isn't that of the numbers. XPos and YPos are
    // named above but aren't among these ten.
    ExpectOffersLast(m, {169, 28, 30, 165, 223, 125, 251, 193, 360, 361});
}

TEST(PathMoverObject, TheWritersHoldTheirValues)
{
    // Each row gives the property, the value written and the value read back. The step is held to
    // 1 to 50, while speed and item index pass unchecked: 12 stays although the path has no
    // points. The switches read 7, -1 and 0.5 all as 1, so a fraction must not be cut to 0 first.
    ExpectWritesRead<TDGObjPathMover>({
        {"a step above 50", 251, 80, 50},
        {"a step below 1", 251, 0, 1},
        {"a step rounded", 251, 4.5, 4},
        {"a frequency below 2", 360, 1, 2},
        {"an amplitude below 0.5", 361, 0.1, 0.5},
        {"a speed of 0, kept", 30, 0, 0},
        {"a negative speed, kept", 30, -3, -3},
        {"Return", 28, 7, 1},
        {"Turbulence", 193, -1, 1},
        {"EnableRotate", 223, 0.5, 1},
        {"an item index beyond the path", 165, 12, 12},
    });
}

TEST(PathMoverObject, ThePropertyTextReadsAsStored)
{
    // The step skips the writer's limits here, but frequency and amplitude keep their least
    // values. An unreadable value doesn't fall back to that of a new mover: the step becomes 1,
    // not 3, and the amplitude 2, not 5. The comma that ends the path adds no third point.
    ExpectTextReads<TDGObjPathMover>({
        {"an unreadable speed", "Speed", "fast", 30, 0},
        {"an unreadable step", "Step", "x", 251, 1},
        {"a step beyond the writer's limit, kept", "Step", "80", 251, 80},
        {"a step of 0, kept", "Step", "0", 251, 0},
        {"an unreadable frequency", "Freq", "x", 360, 2},
        {"a frequency below 2", "Freq", "1", 360, 2},
        {"a frequency", "Freq", "4.25", 360, 4.25},
        {"an unreadable amplitude", "Amplify", "", 361, 2},
        {"an amplitude below 0.5", "Amplify", "0.1", 361, 0.5},
        {"Return", "Return", "1", 28, 1},
        {"EnableRotate", "EnableRotate", "1", 223, 1},
        {"Turbulent", "Turbulent", "1", 193, 1},
        {"a path", "Path", "1:2:3,4:5:6,", 169, 2},
    });
}

TEST(PathMoverObject, SourceLinesNeedFivePartsAndKeepTheNameAsItStands)
{
    // After the name come four styles of one byte each: 300 is 256 + 44 and reads as 44, -1 as
    // 255, and x, being no number, as 0.
    const struct {
        const char* Name;
        const char* Value;
        // The line written back; empty for none.
        const char* Written;
    } rows[] = {
        {"every style", "Fish,1,2,1,2", "Source:Fish,1,2,1,2"},
        {"blanks of the name kept", " Fish ,0,0,0,0", "Source: Fish ,0,0,0,0"},
        {"the low 8 bits of each style", "Fish,300,-1,x,2", "Source:Fish,44,255,0,2"},
        {"parts after the fifth ignored", "Fish,1,1,1,1,9", "Source:Fish,1,1,1,1"},
        {"four parts", "Fish,1,2,1", ""},
        {"a name alone", "Fish", ""},
    };
    for (const auto& row : rows) {
        TDGObjPathMover m;
        TMoverScene::Line(m, "Source", row.Value);
        QStringList sources = PropLinesOf(m).filter(QStringLiteral("Source:"));
        // The whole list is compared, so a short line must leave no source at all, not one filled
        // up with zeros.
        EXPECT_EQ(sources, row.Written[0] ? QStringList{QString::fromUtf8(row.Written)} : QStringList())
            << row.Name;
    }
}

TEST(PathMoverObject, ThePropertyTextKeepsTheStoredOrder)
{
    TDGObjPathMover m;
    TMoverScene::Line(m, "Path", "1.004:2:3,");
    TMoverScene::Line(m, "Source", "A,0,1,0,0");
    TMoverScene::Line(m, "Source", "B,1,0,2,2");
    TMoverScene::Line(m, "SourcePath", "drawn by hand");
    Set(m, 28, 1);
    Set(m, 30, 2);
    QStringList lines = PropLinesOf(m);
    // Lines before Return aren't looked at; from there on the list must match to its end, so
    // nothing may follow the sources.
    const qsizetype first = lines.indexOf(QStringLiteral("Return:1"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines.mid(first),
              QStringList({"Return:1", "Speed:2", "EnableRotate:0", "Path:1.00:2.00:3.00,",
                           "SourcePath:drawn by hand", "Step:3", "Turbulent:0", "Freq:3.00", "Amplify:5.00",
                           "Source:A,0,1,0,0", "Source:B,1,0,2,2"}));
    // Writing leaves the points as they are, and a clone takes them so.
    EXPECT_EQ(m.MoverPath()->GetItem(0)->X, 1.004f);
    // The path is written with two decimals, so a clone made by way of the text would get 1.00.
    TDGObjPathMover clone(BlankObject);
    clone.CopyFrom(m);
    ASSERT_EQ(clone.MoverPath()->Count(), 1);
    EXPECT_EQ(clone.MoverPath()->GetItem(0)->X, 1.004f);
}

TEST(PathMoverObject, ReadingARecordDropsTheSourcesOfAnEarlierOne)
{
    TPictureScene scene;
    TDGObjPathMover stored;
    TMoverScene::Line(stored, "Source", "Y,0,0,0,0");
    const QByteArray record = RecordOf(stored);
    TDGObjPathMover m;
    TMoverScene::Line(m, "Source", "X,0,0,0,0");
    TByteReader in(record.constData(), record.size());
    // Read is handed the record from its fourth byte on.
    in.Skip(3);
    ASSERT_TRUE(m.Read(scene, nullptr, in, 0));
    EXPECT_EQ(PropLinesOf(m).filter(QStringLiteral("Source:")), QStringList{"Source:Y,0,0,0,0"});
    EXPECT_EQ(m.Style(), 42);
    EXPECT_EQ(m.ID(), -1);
}

TEST_F(PathMoverRecord, ItsRecordReadsBackAndItsCloneKeepsItsSettings)
{
    const int solid = Solid(10, 10);
    Load([&](TDGScene& scene) {
        Picture(scene, QStringLiteral("A"), solid, 100, 50);
        TDGObjPathMover& m = Place<TDGObjPathMover>(scene, QStringLiteral("M"));
        // No object in this scene is called Nobody, so one source finds its object and the other
        // doesn't.
        m.SetPropsFromText(u"Path:10:20:0,20:20:45.5,30:25:90,\rSource:A,1,0,2,1\rSource:Nobody,0,2,0,0\r"
                           u"SourcePath:a curve\rReturn:1\rSpeed:4\rEnableRotate:1\rStep:7\rTurbulent:1\r"
                           u"Freq:2.5\rAmplify:8\r");
    });
    TDGObjPathMover* m = Obj<TDGObjPathMover>(QStringLiteral("M"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->MoverPath()->Count(), 3);
    ExpectRecordRoundTrip(*m);
    ExpectCloneKeeps(*m);
    // The checks run again after a tick, since playing moves A and that must not alter what the
    // mover stores.
    Play();
    Frames(1);
    ExpectRecordRoundTrip(*m);
    ExpectCloneKeeps(*m);
}

}  // namespace
}  // namespace kv::test
