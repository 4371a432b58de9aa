#include "graphics/image/dib_object.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/shown_object.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"
#include "test_support.h"
#include "widgets/viewer/dg_viewer.h"
#include "window/window_support.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace kv::test {
namespace {

constexpr QRgb Blue = 0xFF2050D0;
constexpr QRgb Red = 0xFFD02020;

// Scene pixels of the object that a click hides.
const QRect TargetRect(130, 80, 60, 40);

// A shown, active picture object of the scene's picture `id`.
std::unique_ptr<TDGObjDraw> PictureObject(TDGScene& scene, const QString& name, const QRect& r, int id)
{
    auto obj = std::make_unique<TDGObjDraw>();
    SetUpShownObject(*obj, TDGObjDraw::Kind, name, r);
    obj->ChangeIgnoreClick(false);
    obj->SetID(int16_t(id));
    scene.AssignDibToObject(obj.get(), id);
    return obj;
}

std::unique_ptr<TDibObject> Filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(image);
    return dib;
}

struct ViewerWindow : TWindowTest {
    // A scene of 320 × 200: a blue background picture object and, over it,
    // a red one whose click script hides it.
    QString WriteScene()
    {
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene.SetDibAttr(320, 200);
        scene.SetViewTo(320, 200);
        const int back = scene.AddDib(Filled(320, 200, Blue), QStringLiteral("back"));
        const int red = scene.AddDib(Filled(TargetRect.width(), TargetRect.height(), Red), QStringLiteral("red"));
        scene.AddObject(PictureObject(scene, QStringLiteral("background"), QRect(0, 0, 320, 200), back));
        auto target = PictureObject(scene, QStringLiteral("target"), TargetRect, red);
        target->SetMacro(msClick, engine.ParseMacroText(QStringLiteral("THIS.Visible := 0")));
        EXPECT_NE(target->Macro(msClick), nullptr);
        scene.AddObject(std::move(target));
        const QString file = dir.filePath(QStringLiteral("window.gmf"));
        EXPECT_TRUE(scene.SaveToFile(file));
        return file;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            viewer->Player().Tick();
        }
        viewer->Player().Renderer().Wait();
    }

    // The viewer as the X server shows it, once the pixel at `probe`
    // (viewer units) has the colour asked for, or after five seconds.
    QImage ScreenShot(QPoint probe, QRgb colour)
    {
        QImage shot;
        const auto shows = [&] {
            QCoreApplication::processEvents();
            shot = viewer->screen()->grabWindow(viewer->winId()).toImage();
            return !shot.isNull() && shot.pixel(probe) == colour;
        };
        // The caller checks the pixel: a shot that never matched says what it shows.
        (void)QTest::qWaitFor(shows, 5000);
        return shot;
    }

    QTemporaryDir dir;
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    std::unique_ptr<TDGViewer> viewer;
};

TEST_F(ViewerWindow, ARealClickRunsTheClickScriptOfAnObjectInAPlayingScene)
{
    registerInteractiveObjects(registry);
    viewer = std::make_unique<TDGViewer>(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
    viewer->setWindowTitle(QStringLiteral("viewer window test"));
    viewer->setGeometry(40, 40, 640, 400);
    ASSERT_TRUE(viewer->LoadFromFile(WriteScene()));
    viewer->Play();
    viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
    Frames(2);

    // Two viewer units a scene pixel: the target's centre and a place of
    // the background, in viewer units.
    const QPoint centre(TargetRect.center().x() * 2, TargetRect.center().y() * 2);
    const QPoint aside(40, 40);
    const QImage before = ScreenShot(centre, Red);
    before.save(OutputPath(QStringLiteral("viewer_window_before.png")));
    ASSERT_EQ(before.pixel(centre), Red) << "the target shows before the click";
    ASSERT_EQ(before.pixel(aside), Blue);

    const QString failed = ClickOnScreen(viewer->mapToGlobal(centre));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    TDGObjBase* target = viewer->Player().MainScene().GetObjectName(u"target");
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !target->GetObjectVisible(); }, 5000))
        << "the click reached the object and its script ran";
    Frames(2);

    const QImage after = ScreenShot(centre, Blue);
    after.save(OutputPath(QStringLiteral("viewer_window_after.png")));
    EXPECT_EQ(after.pixel(centre), Blue) << "the target is gone from the screen";
    EXPECT_EQ(after.pixel(aside), Blue) << "the background is as it was";
}

}  // namespace
}  // namespace kv::test
