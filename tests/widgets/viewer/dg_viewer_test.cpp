/*
 * Drives a viewer through loading, playing, resizing and pointer input, and checks what it reports
 * to its host and to the scenes it plays. The fixture supplies the viewer and steps its frames by
 * hand, and executed scripts leave their text in the shared list `runs`. Tests empty that list
 * just before the step they measure, so leftovers of an earlier step cannot satisfy or spoil a
 * check.
 */
#include "scene/player/dg_player.h"
#include "scene/scene/scene_scripts.h"
#include "scene/touch/touch_manager.h"
#include "widgets/viewer/viewer_fixture.h"

#include <QFile>

namespace kv::test {
namespace {

using Viewer = TViewerFixture;

TEST_F(Viewer, TellsTheHostOfLoadsPlayingAndErrorsAsItself)
{
    QStringList told;
    viewer.OnLoaded = [&](QObject* sender, const QString& file) {
        EXPECT_EQ(sender, &viewer);
        told.append(QStringLiteral("loaded ") + QFileInfo(file).fileName());
    };
    viewer.OnFinishInit = [&](QObject* sender) {
        EXPECT_EQ(sender, &viewer);
        told.append(QStringLiteral("playing"));
    };
    viewer.OnError = [&](QObject* sender, int code, const QString&) {
        EXPECT_EQ(sender, &viewer);
        told.append(QStringLiteral("error %1").arg(code));
    };
    // Two loads fail before the good one, yet `told` ends up with a single error entry and no
    // "loaded" entry from either.
    EXPECT_FALSE(viewer.LoadFromFile(dir.filePath(QStringLiteral("missing.gmf"))));
    const QString broken = dir.filePath(QStringLiteral("broken.gmf"));
    {
        // The file closes at the end of this block, so its text is on disk before the viewer opens
        // it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("korvadelmist Animation, cut short");
    }
    EXPECT_FALSE(viewer.LoadFromFile(broken));
    EXPECT_FALSE(viewer.Playing());
    Start();
    EXPECT_TRUE(viewer.Playing());
    EXPECT_EQ(
        told,
        (QStringList{QStringLiteral("error 1"), QStringLiteral("loaded scene.gmf"), QStringLiteral("playing")}));
    EXPECT_EQ(viewer.ViewWidth(), 320);
    EXPECT_EQ(viewer.ViewHeight(), 200);
}

// Scripts lay the scene out by the part of it in view: every resize and
// every move of the control tells both scenes that part, in scene pixels,
// and runs their resize scripts, whether or not the view size changed.
TEST_F(Viewer, EveryResizeAndMoveTellsTheScenesThePartInView)
{
    Start({{smOnResize, QStringLiteral("main resized")}});
    const QString sub = WriteScene(QStringLiteral("sub.gmf"), {{smOnResize, QStringLiteral("sub resized")}});
    scene().SceneTask(stLoadSubScene, 0, 0, sub);
    Frames(1);
    QWidget parent;
    parent.resize(400, 300);
    // A QWidget deletes its children, but the viewer is a member of the fixture. Declared after
    // `parent`, this guard is destroyed first and takes the viewer out again, on an early return
    // too.
    struct TAdopted {
        TDGViewer& child;
        ~TAdopted() { child.setParent(nullptr); }
    } adopted{viewer};
    viewer.setParent(&parent);
    parent.show();
    viewer.show();
    // `geometry` is in parent units, `seen` in scene pixels, and each axis has its own scale. At
    // 800 x 400 a scene pixel is 2.5 units wide and 2 high, so 400 x 300 units show 160 x 150
    // pixels. Moved 600 units left, the view starts at 600 / 2.5 = 240, leaving 320 - 240 = 80
    // pixels.
    struct Case {
        const char* name;
        QRect geometry;
        QRect seen;
    };
    // The scene is 320 x 200; the parent shows 400 x 300 units.
    const Case cases[] = {
        {"partly out to the left and top", {-100, -50, 640, 400}, {50, 25, 200, 150}},
        {"back inside", {0, 0, 640, 400}, {0, 0, 200, 150}},
        {"wider, the view kept", {0, 0, 800, 400}, {0, 0, 160, 150}},
        {"far out to the left: cut at the scene's edge", {-600, 0, 800, 400}, {240, 0, 80, 150}},
    };
    for (const Case& c : cases) {
        runs.clear();
        viewer.setGeometry(c.geometry);
        EXPECT_EQ(scene().VisibleBounds(), c.seen) << c.name;
        EXPECT_EQ(player().SubScene().VisibleBounds(), c.seen) << c.name;
        EXPECT_TRUE(runs.contains(QStringLiteral("main resized"))) << c.name;
        EXPECT_TRUE(runs.contains(QStringLiteral("sub resized"))) << c.name;
    }
}

TEST_F(Viewer, WithMultiTouchOnlyFingersReachTheSceneAndOnlyWhilePlaying)
{
    ASSERT_TRUE(viewer.LoadFromFile(WriteScene(QStringLiteral("touch.gmf"))));
    Add(QStringLiteral("o"), QRect(0, 0, 100, 100));
    viewer.SetMultiTouchEnabled(true);
    // Two viewer units make a scene pixel, so (20, 20) falls on (10, 10), well inside the object.
    const QList<QPointF> finger{QPointF(20, 20)};
    viewer.HandleMultiTouch(finger, taDown);
    viewer.HandleMultiTouch(finger, taUp);
    EXPECT_EQ(runs, QStringList()) << "not playing yet";

    viewer.Play();
    runs.clear();
    Press({20, 20});
    Release({20, 20});
    EXPECT_EQ(runs, QStringList()) << "the mouse is left out";
    viewer.HandleMultiTouch(finger, taDown);
    viewer.HandleMultiTouch(finger, taUp);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("down o"), QStringLiteral("up o")}));

    // Switching multi-touch off gives the mouse back to the scene without a reload or another
    // Play().
    viewer.SetMultiTouchEnabled(false);
    runs.clear();
    Press({20, 20});
    Release({20, 20});
    EXPECT_EQ(runs, (QStringList{QStringLiteral("down o"), QStringLiteral("up o")}));
}

}  // namespace
}  // namespace kv::test
