// The path mover in a playing scene: stepping along its path, riding its
// rails, the scripts that edit and extend the path, and the objects it
// holds and lets go.
#include "mover_scene.h"

#include "graphics/draw/dib_context.h"
#include "scene/object/property_names.h"
#include "test_support.h"

#include <QPointF>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kv::test {
namespace {

using PathMoverPlay = TMoverScene;

// Points 0 to 4 along y = 20, at x = 10, 20, 30, 40 and 50.
constexpr const char* FivePoints = "10:20:0,20:20:0,30:20:0,40:20:0,50:20:0,";
// Which object stepped and the point it applies next.
constexpr const char* ReportStep = "RaiseEvent $Object $ItemIndex, 0";

// A scene of 400 × 300 seen through a view of 160 × 120: picture objects
// "A" at (100, 50) and "B" at (200, 50), both 10 × 10, and a mover "M" over
// the path with the source lines; more sets up the rest before the scene
// is written.
TDGObjPathMover* LoadMover(TMoverScene& f, const char* path, std::initializer_list<const char*> sources,
                           const std::function<void(TDGScene&, TDGObjPathMover&)>& more = {})
{
    const int solid = f.Solid(10, 10);
    f.Load([&](TDGScene& scene) {
        scene.SetDibAttr(400, 300);
        f.Picture(scene, QStringLiteral("A"), solid, 100, 50);
        f.Picture(scene, QStringLiteral("B"), solid, 200, 50);
        TDGObjPathMover& m = f.Place<TDGObjPathMover>(scene, QStringLiteral("M"));
        TMoverScene::Line(m, "Path", path);
        for (const char* source : sources)
            TMoverScene::Line(m, "Source", source);
        if (more)
            more(scene, m);
    });
    return f.Obj<TDGObjPathMover>(QStringLiteral("M"));
}

// A mover over the five points that moves A, turning back with Return,
// and tells of every step.
TDGObjPathMover* LoadStepper(TMoverScene& f, bool withReturn)
{
    return LoadMover(f, FivePoints, {"A,0,0,0,0"}, [&](TDGScene&, TDGObjPathMover& m) {
        Set(m, 28, withReturn);
        f.On(m, msUser, ReportStep);
    });
}

QPointF At(const TDGObjBase& obj)
{
    return {obj.XPos(), obj.YPos()};
}

TEST_F(PathMoverPlay, AnObjectStepsFromTheSecondPointAndStartsAgainOrTurnsBackWithReturn)
{
    const struct {
        const char* Name;
        bool Return;
        // The points applied, tick by tick.
        std::vector<int> Points;
    } cases[] = {
        {"over and over", false, {1, 2, 3, 4, 1, 2, 3}},
        // Each end point is applied twice, on the way there and back.
        {"back and forth", true, {1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2}},
    };
    for (const auto& c : cases) {
        TMoverRow f;
        TDGObjPathMover* m = LoadStepper(f, c.Return);
        ASSERT_TRUE(m) << c.Name;
        TDGObjBase* a = f.Obj<TDGObjBase>(QStringLiteral("A"));
        f.Play();
        QStringList expected;
        for (size_t i = 0; i < c.Points.size(); ++i) {
            f.Frames(1);
            EXPECT_EQ(At(*a), QPointF(10 + 10 * c.Points[i], 20)) << c.Name << ", tick " << i + 1;
            if (i + 1 < c.Points.size())
                expected << QStringLiteral("A %1 0").arg(c.Points[i + 1]);
        }
        f.Reports.removeLast();
        EXPECT_EQ(f.Reports, expected) << c.Name;
    }
}

TEST_F(PathMoverPlay, APictureOfTheObjectsWhereTheMoverPutsThem)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,0,1,1"});
    ASSERT_TRUE(m);
    Play();
    Frames(2);
    const QImage& shown = Shown();
    shown.save(OutputPath(QStringLiteral("path_mover_objects.png")));
    ExpectShownAsDrawn();
    // A centred on point 2 (30, 20), gone from where it stood; the mover
    // itself shows nothing.
    const QRgb colour = 0xFF3070C0;
    EXPECT_EQ(shown.pixel(30, 20), colour);
    EXPECT_EQ(shown.pixel(26, 16), colour);
    EXPECT_NE(shown.pixel(105, 55), colour);
    EXPECT_NE(shown.pixel(5, 5), colour);
}

TEST_F(PathMoverPlay, Speed3StepsOnEveryThirdTick)
{
    TDGObjPathMover* m =
        LoadMover(*this, FivePoints, {"A,0,0,0,0"}, [](TDGScene&, TDGObjPathMover& m) { Set(m, 30, 3); });
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    Play();
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        xs.push_back(a->XPos());
    }
    EXPECT_EQ(xs, std::vector<float>({100, 100, 20, 20, 20, 30, 30}));
}

TEST_F(PathMoverPlay, PositionsAreAbsoluteWithAlignmentOrRelativeAndFollowTheScrollOffset)
{
    const struct {
        const char* Name;
        const char* Source;
        bool Scrolled, Locked;
        // Where A stands after the first step, at point 1 (20, 20).
        QPointF Expected;
    } cases[] = {
        {"absolute", "A,0,0,0,0", false, false, {20, 20}},
        {"absolute, the bottom centre on the path", "A,0,0,1,2", false, false, {15, 10}},
        {"absolute, the right edge on the path", "A,0,0,2,0", false, false, {10, 20}},
        {"absolute, an alignment of no meaning as the left edge", "A,0,0,7,9", false, false, {20, 20}},
        {"absolute, scrolled", "A,0,0,0,0", true, false, {-10, 0}},
        {"absolute, scrolled, on a locked mover", "A,0,0,0,0", true, true, {20, 20}},
        // From its start (100, 50) by the point's offset from the first (10, 20).
        {"relative", "A,1,0,1,2", false, false, {110, 50}},
        {"relative, scrolled", "A,1,0,0,0", true, false, {80, 30}},
    };
    for (const auto& c : cases) {
        TMoverRow f;
        TDGObjPathMover* m =
            LoadMover(f, FivePoints, {c.Source}, [&](TDGScene&, TDGObjPathMover& m) { m.SetLocked(c.Locked); });
        ASSERT_TRUE(m) << c.Name;
        f.Play();
        if (c.Scrolled)
            f.Scene().Scroll(nullptr, 30, 20);
        f.Frames(1);
        EXPECT_EQ(At(*f.Obj<TDGObjBase>(QStringLiteral("A"))), c.Expected) << c.Name;
    }
}

TEST_F(PathMoverPlay, ItemIndexJumpsEveryObjectAndNamesThePointThatScriptsEdit)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,0,0,0", "B,0,0,0,0"});
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    TDGObjBase* b = Obj<TDGObjBase>(QStringLiteral("B"));
    Play();
    Frames(1);
    Set(*m, pnItemIndex, 3);
    Frames(1);
    EXPECT_EQ(At(*a), QPointF(40, 20));
    EXPECT_EQ(At(*b), QPointF(40, 20));
    EXPECT_EQ(Number(*m, pnCount), 5);

    // Point 2 is read and edited through the mover's position and angle,
    // and the mover goes there too.
    Set(*m, pnItemIndex, 2);
    EXPECT_EQ(Number(*m, pnXPos), 30);
    Set(*m, pnXPos, 33);
    Set(*m, pnYPos, 44);
    Set(*m, pnAngle, 180);
    const TPathItem* point = m->MoverPath()->GetItem(2);
    EXPECT_EQ(*point, (TPathItem{33, 44, 180}));
    EXPECT_EQ(At(*m), QPointF(33, 44));
    EXPECT_EQ(Number(*m, pnAngle), 180);

    // The last point is out of reach: the mover's own position answers.
    Set(*m, pnItemIndex, 4);
    EXPECT_EQ(Number(*m, pnXPos), 33);
    Set(*m, pnXPos, 70);
    Set(*m, pnAngle, 90);
    EXPECT_EQ(*m->MoverPath()->GetItem(4), (TPathItem{50, 20, 0}));
    EXPECT_EQ(Number(*m, pnXPos), 70);
    EXPECT_EQ(Number(*m, pnAngle), 0);
}

TEST_F(PathMoverPlay, PathToAppendsSegmentsThatStartAtTheMoverItself)
{
    TDGObjPathMover* m = LoadMover(*this, "", {});
    ASSERT_TRUE(m);
    Play();
    // The mover stands at (0, 0); both segments start there.
    Scene().PathTo(m, 30, 0);
    Scene().PathTo(m, 0, 30);
    const TPathItemList& path = *m->MoverPath();
    ASSERT_EQ(path.Count(), 22);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(*path.GetItem(i), (TPathItem{3.0f * i, 0, 90})) << i;
        EXPECT_EQ(*path.GetItem(11 + i), (TPathItem{0, 3.0f * i, 180})) << i;
    }
    // A wavy segment swings beside the line and faces the line's way.
    Set(*m, 193, 1);
    Scene().ExecuteClear(m);
    Scene().PathTo(m, 60, 0);
    ASSERT_EQ(path.Count(), 21);
    EXPECT_NE(path.GetItem(1)->Y, 0);
    for (int i = 0; i < path.Count(); ++i)
        EXPECT_EQ(path.GetItem(i)->Angle, 90) << i;
    EXPECT_EQ(*path.GetItem(20), (TPathItem{60, 0, 90}));
}

TEST_F(PathMoverPlay, AfterClearTheMovedObjectsNeverIndexPastThePath)
{
    const struct {
        const char* Name;
        bool Return;
        // The new path's end, from the mover at (0, 0) with a point every 3 pixels.
        float To;
        // A's x, tick by tick, on the new path.
        std::vector<float> Xs;
    } cases[] = {
        {"three points, over and over", false, 6, {3, 6, 3, 6}},
        {"three points, back and forth", true, 6, {6, 3, 0, 0, 3, 6, 6}},
        {"one point", false, 0, {0, 0, 0}},
        {"one point, back and forth", true, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        TMoverRow f;
        TDGObjPathMover* m = LoadStepper(f, c.Return);
        ASSERT_TRUE(m) << c.Name;
        TDGObjBase* a = f.Obj<TDGObjBase>(QStringLiteral("A"));
        f.Play();
        // A applies points 1 to 3 and heads for point 4.
        f.Frames(3);
        f.Scene().ExecuteClear(m);
        EXPECT_EQ(Number(*m, pnCount), 0) << c.Name;
        EXPECT_EQ(Number(*m, pnItemIndex), -1) << c.Name;
        // On no path A stays where it is, and is still told of.
        f.Reports.clear();
        f.Frames(2);
        EXPECT_EQ(At(*a), QPointF(40, 20)) << c.Name;
        EXPECT_EQ(f.Reports, QStringList({"A 4 0", "A 4 0"})) << c.Name;
        f.Scene().PathTo(m, c.To, 0);
        f.Reports.clear();
        std::vector<float> xs;
        for (size_t i = 0; i < c.Xs.size(); ++i) {
            f.Frames(1);
            xs.push_back(a->XPos());
            EXPECT_EQ(a->YPos(), 0) << c.Name;
        }
        EXPECT_EQ(xs, c.Xs) << c.Name;
        ASSERT_EQ(f.Reports.size(), qsizetype(c.Xs.size())) << c.Name;
    }
}

TEST_F(PathMoverPlay, ARailSetsYFromXAsNumbersOnBothSidesOf0And9999)
{
    // Points 0 to 9 at these x, each at y = 100 + 10 × its index; the first
    // and the last are never ridden.
    const char* rail = "-30:100:0,-10:110:10,-5:120:20,0:130:30,5:140:40,9990:150:50,9998:160:60,"
                       "10004:170:70,12000:180:80,20000:190:90,";
    const struct {
        const char* Name;
        float X;
        const char* Source;
        // A's y after one tick: 50 where it stays.
        float Y;
    } cases[] = {
        {"below 0, between two points", -7, "A,0,1,0,0", 110},
        {"just under 0", -1, "A,0,1,0,0", 120},
        {"on 0", 0, "A,0,1,0,0", 130},
        {"across 0", 3, "A,0,1,0,0", 130},
        {"at 9,999", 9999, "A,0,1,0,0", 160},
        {"just past 9,999", 10001, "A,0,1,0,0", 160},
        {"from 10,000 on", 11000, "A,0,1,0,0", 170},
        {"before the first point", -40, "A,0,1,0,0", 50},
        {"on the first point", -30, "A,0,1,0,0", 50},
        {"beyond the last inner point", 25000, "A,0,1,0,0", 50},
        {"the middle on the rail", 9999, "A,0,1,0,1", 155},
        {"relative: from its start by the point's offset from the first", -7, "A,1,1,0,2", 60},
    };
    for (const auto& c : cases) {
        TMoverRow f;
        TDGObjPathMover* m = LoadMover(f, rail, {c.Source}, [&](TDGScene& scene, TDGObjPathMover&) {
            scene.GetObjectName(u"A")->SetXPos(c.X);
        });
        ASSERT_TRUE(m) << c.Name;
        TDGObjBase* a = f.Obj<TDGObjBase>(QStringLiteral("A"));
        f.Play();
        f.Frames(1);
        EXPECT_EQ(At(*a), QPointF(c.X, c.Y)) << c.Name;
    }
}

TEST_F(PathMoverPlay, ARailAlongYSetsXAndIgnoresTheScrollOffset)
{
    TDGObjPathMover* m = LoadMover(*this, "0:-20:0,15:-7:0,25:10010:0,35:20000:0,", {"A,0,2,1,0"},
                                   [](TDGScene& scene, TDGObjPathMover& m) {
                                       scene.GetObjectName(u"A")->SetYPos(10012);
                                       Set(m, pnEnableRotate, 1);
                                   });
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    Play();
    Frames(1);
    // Point 2 at x 25, less half of A's width.
    EXPECT_EQ(At(*a), QPointF(20, 10012));
    Scene().Scroll(nullptr, 30, 0);
    Frames(1);
    EXPECT_EQ(At(*a), QPointF(20, 10012));
}

TEST_F(PathMoverPlay, RailsAreLaidAtTheStartOfPlay)
{
    TDGObjPathMover* m = LoadMover(*this, "", {"A,0,1,0,0"});
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    Play();
    // The mover at (0, 0): a path of points at x 0, 3, ..., 300 along y = 30 × x / 300.
    Scene().PathTo(m, 300, 30);
    Frames(2);
    EXPECT_EQ(At(*a), QPointF(100, 50));
}

TEST_F(PathMoverPlay, WithEnableRotateTheObjectsTakeEachPointsAngle)
{
    const int strip = Solid(20, 10);
    Load([&](TDGScene& scene) {
        TDGObjButton& b = Place<TDGObjButton>(scene, QStringLiteral("A"), strip);
        b.SetPosition(100, 50);
        TDGObjPathMover& m = Place<TDGObjPathMover>(scene, QStringLiteral("M"));
        Line(m, "Path", "10:20:45,20:20:90,30:20:135,");
        Line(m, "Source", "A,0,0,0,0");
        Line(m, "EnableRotate", "1");
    });
    TDGObjButton* a = Obj<TDGObjButton>(QStringLiteral("A"));
    ASSERT_TRUE(a);
    Play();
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        angles.push_back(a->GetAngle());
    }
    EXPECT_EQ(angles, std::vector<float>({90, 135, 90, 135}));
}

TEST_F(PathMoverPlay, OnlyVisibleActiveObjectsStepButEveryStyleIsToldOf)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,3,0,0", "B,0,0,0,0"},
                                   [this](TDGScene&, TDGObjPathMover& m) { On(m, msUser, ReportStep); });
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    TDGObjBase* b = Obj<TDGObjBase>(QStringLiteral("B"));
    Play();
    Frames(1);
    // A path style of no meaning leaves A where it is.
    EXPECT_EQ(At(*a), QPointF(100, 50));
    EXPECT_EQ(At(*b), QPointF(20, 20));
    EXPECT_EQ(Reports, QStringList({"A 1 0", "B 2 0"}));
    Reports.clear();
    b->ChangeVisible(false);
    Frames(1);
    a->ChangeActive(false);
    Frames(1);
    EXPECT_EQ(Reports, QStringList({"A 1 0"}));
    EXPECT_EQ(At(*b), QPointF(20, 20));
}

TEST_F(PathMoverPlay, SwitchedOnAgainEveryObjectStartsOverAtTheSecondPoint)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,0,0,0"});
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    Play();
    Frames(3);
    EXPECT_EQ(a->XPos(), 40);
    Set(*m, pnActive, 0);
    Frames(2);
    EXPECT_EQ(a->XPos(), 40);
    Set(*m, pnActive, 1);
    Frames(1);
    EXPECT_EQ(a->XPos(), 20);
}

TEST_F(PathMoverPlay, AFreedMovedObjectLeavesTheMoverAndTheOthersGoOn)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,0,0,0", "B,0,0,0,0"});
    ASSERT_TRUE(m);
    TDGObjBase* b = Obj<TDGObjBase>(QStringLiteral("B"));
    Play();
    Frames(1);
    Scene().DeleteThis(Obj<TDGObjBase>(QStringLiteral("A")));
    Frames(2);
    EXPECT_EQ(Obj<TDGObjBase>(QStringLiteral("A")), nullptr);
    EXPECT_EQ(b->XPos(), 40);
    // A save or a later start finds no sources.
    for (const QString& line : PropLinesOf(*m))
        EXPECT_FALSE(line.startsWith(u"Source:")) << line.toStdString();
    ExpectRecordRoundTrip(*m);
}

TEST_F(PathMoverPlay, AMoverFreedFirstGivesItsObjectsNoticesBack)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,0,0,0"});
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    Play();
    Frames(1);
    EXPECT_TRUE(a->OnDeleted);
    Scene().DeleteThis(m);
    Frames(1);
    ASSERT_EQ(Obj<TDGObjBase>(QStringLiteral("M")), nullptr);
    EXPECT_EQ(a->XPos(), 20);
    // Nothing of the mover is left in A, which another mover may take now.
    EXPECT_FALSE(a->OnDeleted);
    Scene().DeleteThis(a);
    Frames(1);
    EXPECT_EQ(Obj<TDGObjBase>(QStringLiteral("A")), nullptr);
}

TEST_F(PathMoverPlay, AnObjectIsMovedByTheFirstMoverThatTakesItOnly)
{
    TDGObjPathMover* m = LoadMover(*this, FivePoints, {"A,0,0,0,0"}, [this](TDGScene& scene, TDGObjPathMover&) {
        TDGObjPathMover& n = Place<TDGObjPathMover>(scene, QStringLiteral("N"));
        Line(n, "Path", "0:0:0,7:7:0,9:9:0,");
        Line(n, "Source", "a,0,0,0,0");
    });
    ASSERT_TRUE(m);
    TDGObjBase* a = Obj<TDGObjBase>(QStringLiteral("A"));
    Play();
    Frames(2);
    EXPECT_EQ(a->XPos(), 30);
    // Nor does a clone take it from the mover that holds it.
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*m);
    ASSERT_TRUE(clone);
    TDGDibContext context(1, 1);
    clone->Action(context);
    EXPECT_EQ(a->XPos(), 30);
}

}  // namespace
}  // namespace kv::test
