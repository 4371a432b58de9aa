#include "graphics/image/dib_object.h"
#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/register_interactive_objects.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/render/frame_renderer.h"
#include "scene/scene/object_registry.h"
#include "scene/viewer/dg_viewer.h"
#include "script/macro/script_macro_engine.h"
#include "test_support.h"
#include "window/window_support.h"

#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

namespace kv::test {
namespace {

constexpr QRgb Blue = 0xFF2050D0;
constexpr QRgb Red = 0xFFD02020;
constexpr QRgb Green = 0xFF20C040;

// Scene pixels of the toggle button.
const QRect ButtonRect(130, 80, 60, 40);

std::unique_ptr<TDibObject> Picture(const QImage& image)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(image);
    return dib;
}

QImage Filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Two frames side by side: red while up, green while down.
QImage ButtonStrip()
{
    QImage strip = Filled(ButtonRect.width() * 2, ButtonRect.height(), Red);
    QPainter p(&strip);
    p.fillRect(QRect(ButtonRect.width(), 0, ButtonRect.width(), ButtonRect.height()), QColor::fromRgba(Green));
    return strip;
}

struct ViewerWindow : TWindowTest {
    // A scene of 320 × 200: a blue background picture object and, over it,
    // a toggle button that stays down (green) once clicked. The toggle needs
    // no script to show the click; scripts of a real scene run only once the
    // interpreter is bound to scenes.
    QString WriteScene()
    {
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene.SetDibAttr(320, 200);
        scene.SetViewTo(320, 200);
        const int back = scene.AddDib(Picture(Filled(320, 200, Blue)), QStringLiteral("back"));
        const int strip = scene.AddDib(Picture(ButtonStrip()), QStringLiteral("button"));

        auto background = std::make_unique<TDGObjDraw>();
        background->Create();
        background->SetStyle(TDGObjDraw::Kind);
        background->SetObjName(QStringLiteral("background"));
        background->SetPosition(0, 0);
        background->SetSize(320, 200);
        background->ChangeVisible(true);
        TDGObjBase* b = background.get();
        scene.AddObject(std::move(background));
        b->SetID(int16_t(back));
        scene.AssignDibToObject(b, back);

        auto toggle = std::make_unique<TDGObjButton>();
        toggle->Create();
        toggle->SetStyle(TDGObjButton::Kind);
        toggle->SetObjName(QStringLiteral("toggle"));
        toggle->SetFrames(2);
        toggle->SetStates(1, 1, 1, 1, 2, 2);
        toggle->SetUpDownButton(true);
        toggle->SetPosition(float(ButtonRect.x()), float(ButtonRect.y()));
        toggle->SetSize(ButtonRect.width(), ButtonRect.height());
        toggle->ChangeVisible(true);
        toggle->ChangeActive(true);
        TDGObjBase* t = toggle.get();
        scene.AddObject(std::move(toggle));
        t->SetID(int16_t(strip));
        scene.AssignDibToObject(t, strip);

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

TEST_F(ViewerWindow, ARealClickOnAToggleInAPlayingSceneShowsItDown)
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

    // Two viewer units a scene pixel: the button's centre and a place of
    // the background, in viewer units.
    const QPoint centre(ButtonRect.center().x() * 2, ButtonRect.center().y() * 2);
    const QPoint aside(40, 40);
    const QImage before = ScreenShot(centre, Red);
    before.save(OutputPath(QStringLiteral("viewer_window_before.png")));
    ASSERT_EQ(before.pixel(centre), Red) << "the button shows up before the click";
    ASSERT_EQ(before.pixel(aside), Blue);

    const QString failed = ClickOnScreen(viewer->mapToGlobal(centre));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    auto* toggle = static_cast<TDGObjButton*>(viewer->Player().MainScene().GetObjectName(u"toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return toggle->Downed(); }, 5000)) << "the click reached the scene";
    Frames(3);

    const QImage after = ScreenShot(centre, Green);
    after.save(OutputPath(QStringLiteral("viewer_window_after.png")));
    EXPECT_EQ(after.pixel(centre), Green) << "the button shows down after the click";
    EXPECT_EQ(after.pixel(aside), Blue) << "the background is as it was";
    EXPECT_NE(before.pixel(centre), after.pixel(centre));
}

}  // namespace
}  // namespace kv::test
