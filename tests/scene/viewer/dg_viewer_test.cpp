/*
 * Loads scenes into a viewer and checks what the host hears through the callbacks and which input
 * gets through to the scene. Input is judged by `runs`: a press on the object "o" that arrives
 * leaves "down o" and "up o", and one that is dropped leaves the list empty.
 */
#include "scene/touch/touch_manager.h"
#include "scene/viewer/viewer_fixture.h"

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
    // Two loads fail in this test, but the expected list holds a single "error 1": one of them
    // tells its failure by the return value alone.
    EXPECT_FALSE(viewer.LoadFromFile(dir.filePath(QStringLiteral("missing.gmf"))));
    const QString broken = dir.filePath(QStringLiteral("broken.gmf"));
    {
        // The inner block closes the file, and so flushes it, before the viewer reads it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("korvadelmist Animation, cut short");
    }
    EXPECT_FALSE(viewer.LoadFromFile(broken));
    EXPECT_FALSE(viewer.Playing());
    Start();
    EXPECT_TRUE(viewer.Playing());
    EXPECT_EQ(told, (QStringList{QStringLiteral("error 1"), QStringLiteral("loaded scene.gmf"),
                                 QStringLiteral("playing")}));
    EXPECT_EQ(viewer.ViewWidth(), 320);
    EXPECT_EQ(viewer.ViewHeight(), 200);
}

TEST_F(Viewer, WithMultiTouchOnlyFingersReachTheSceneAndOnlyWhilePlaying)
{
    ASSERT_TRUE(viewer.LoadFromFile(WriteScene(QStringLiteral("touch.gmf"))));
    Add(QStringLiteral("o"), QRect(0, 0, 100, 100));
    viewer.SetMultiTouchEnabled(true);
    const QList<QPointF> finger{QPointF(20, 20)};
    viewer.HandleMultiTouch(finger, taDown);
    viewer.HandleMultiTouch(finger, taUp);
    EXPECT_EQ(runs, QStringList()) << "not playing yet";

    viewer.Play();
    // Only what the mouse does from here on may count in the next comparison.
    runs.clear();
    Press({20, 20});
    Release({20, 20});
    EXPECT_EQ(runs, QStringList()) << "the mouse is left out";
    viewer.HandleMultiTouch(finger, taDown);
    viewer.HandleMultiTouch(finger, taUp);
    EXPECT_EQ(runs, (QStringList{QStringLiteral("down o"), QStringLiteral("up o")}));

    viewer.SetMultiTouchEnabled(false);
    runs.clear();
    // The same press that was ignored above now arrives, so the switch works in the middle of
    // playing, without a reload.
    Press({20, 20});
    Release({20, 20});
    EXPECT_EQ(runs, (QStringList{QStringLiteral("down o"), QStringLiteral("up o")}));
}

}  // namespace
}  // namespace kv::test
