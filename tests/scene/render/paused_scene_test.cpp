#include "graphics/image/dib_object.h"
#include "scene/player/player_pictures.h"
#include "test_support.h"

#include <QTransform>

namespace kv::test {
namespace {

// A scene paused by its script has no draw pass, while the frames go on
// (and with them the sub scene): the picture it drew last stays, through
// whatever makes the renderer draw the screen again.
struct PausedScene : TPlayerFixture {
    const std::vector<Box> boxes = {
        {"back", QRect(0, 0, 64, 48), 0x00336699},
        {"left", QRect(4, 6, 20, 14), 0x000000FF},
        {"over", QRect(16, 10, 30, 30), 0x0000FF00},
    };
};

TEST_F(PausedScene, KeepsItsLastPictureWhateverIsDrawnAgain)
{
    struct TCase {
        const char* name;
        std::function<void(TPlayerFixture&)> change;
        QSize shown;           // the picture's size afterwards
        QTransform toPicture;  // from the scene's view to the picture
    };
    const TCase cases[] = {
        {"more frames", [](TPlayerFixture&) {}, QSize(64, 48), QTransform()},
        {"a whole frame asked for", [](TPlayerFixture& f) { f.player.MainScene().NeedFullRedraw = true; },
         QSize(64, 48), QTransform()},
        {"a larger window", [](TPlayerFixture& f) { f.player.SetTargetSize(QSize(128, 96)); }, QSize(128, 96),
         QTransform::fromScale(2, 2)},
        {"a larger view",
         [](TPlayerFixture& f) {
             f.player.MainScene().SetEnableSize(true, false);
             f.player.ControlResize({80, 48}, QRect(0, 0, 80, 48));
         },
         QSize(80, 48), QTransform()},
    };
    for (const TCase& c : cases) {
        struct TRow : PausedScene {
            void TestBody() override {}
        } f;
        BoxScene(f, f.boxes);
        f.player.SetActive(true);
        f.Frames(2);
        // As a script asks: the task pauses the scene after the frame's drawing.
        f.player.MainScene().SceneTask(stScenePause, 0, 0, QString());
        f.Frames(1);
        ASSERT_TRUE(f.player.MainScene().Paused());
        const qsizetype drawn = f.runs.size();
        f.Frames(2);
        c.change(f);
        f.Frames(2);
        EXPECT_EQ(f.runs.size(), drawn) << c.name << ": a paused scene runs no draw scripts";
        // What a snapshot saves, and what the window shows.
        const QImage shown = Presented(f.player).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage plain(c.shown, QImage::Format_ARGB32_Premultiplied);
        plain.fill(Qt::transparent);
        {
            QPainter p(&plain);
            p.setTransform(c.toPicture);
            for (const Box& b : f.boxes)
                p.fillRect(b.rect, ToQColor(b.color));
        }
        EXPECT_EQ(MaxDifference(shown, plain), 0) << c.name;
        shown.save(
            OutputPath(QStringLiteral("paused_%1.png").arg(QString::fromLatin1(c.name).replace(u' ', u'_'))));
    }
}

// The player cleans its scenes in the background to give memory back; the
// drawing a scene keeps holds its pictures, and goes with them, unless the
// scene is paused and still shows it.
TEST_F(PausedScene, CleaningLetsGoOfTheLastDrawingUnlessTheSceneIsPaused)
{
    for (const bool paused : {false, true}) {
        // Made first, so that it outlasts the scene that draws it.
        TDibObject picture;
        {
            QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::red);
            picture.AssignBitmap(image);
        }
        struct TRow : PausedScene {
            void TestBody() override {}
        } f;
        ASSERT_EQ(f.player.LoadFromFile(f.WriteScene(QStringLiteral("main.gmf"), [](TDGScene&) {})), 0);
        auto obj = f.Object(QStringLiteral("square"), 0, 0, 8, 8);
        obj->SetExternalDib(&picture);
        f.player.MainScene().AddObject(std::move(obj));
        f.player.SetActive(true);
        f.Frames(2);
        if (paused) {
            f.player.MainScene().SceneTask(stScenePause, 0, 0, QString());
            f.Frames(1);
        }
        f.player.Pause();
        f.player.Clean();
        f.player.Renderer().Wait();
        EXPECT_EQ(picture.Image().isDetached(), !paused) << (paused ? "paused" : "playing");
    }
}

}  // namespace
}  // namespace kv::test
