#pragma once

#include "graphics/input/gesture_recognizer.h"
#include "scene/object/shown_object.h"
#include "scene/player/player_fixture.h"
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/controls/yol_keyboard_control.h"
#include "widgets/viewer/dg_viewer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kv::test {

// A test object that takes the pointer over its whole rectangle and may
// want typed keys.
class TViewerHitObject : public TRecordingObject {
public:
    bool PtInObject(float x, float y) override
    {
        return x >= Fx && x < Fx + float(FWidth) && y >= Fy && y < Fy + float(FHeight);
    }
    bool NeedsKeys() const override { return WantsKeys; }
    bool UsesKeyNumbers() const override { return WantsNumbers; }

    bool WantsKeys = false;
    bool WantsNumbers = false;
};

// A viewer 640 × 400 over a scene of 320 × 200 (two units a scene pixel),
// with frames, the gesture recogniser's time and scripts all the test's.
struct TViewerFixture : TScriptedObjectsFixture {
    TViewerFixture()
    {
        viewer.SetGestures(gestures);
        viewer.resize(640, 400);
    }
    // A focused field may have made the program's on-screen keyboard; the
    // next test starts without one, as the program does.
    ~TViewerFixture() override { delete OnScreenKeyboard(); }

    TDGPlayer& player() { return viewer.Player(); }
    TDGScene& scene() { return viewer.Player().MainScene(); }

    // A scene file with the scene scripts given by id, through the scene's writer.
    QString WriteScene(const QString& name, std::initializer_list<std::pair<uint8_t, QString>> scripts = {})
    {
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene.SetDibAttr(320, 200);
        scene.SetViewTo(320, 200);
        for (const auto& [id, text] : scripts)
            scene.Scripts().Set(id, engine.ParseMacroText(text));
        const QString file = dir.filePath(name);
        EXPECT_TRUE(scene.SaveToFile(file));
        return file;
    }

    // Loads a scene with those scripts and plays it.
    void Start(std::initializer_list<std::pair<uint8_t, QString>> scripts = {})
    {
        ASSERT_TRUE(viewer.LoadFromFile(WriteScene(QStringLiteral("scene.gmf"), scripts)));
        viewer.Play();
    }

    // A shown, active object in scene pixels; it joins the scene at the
    // frame this runs.
    TViewerHitObject* Add(const QString& name, QRect r)
    {
        auto obj = std::make_unique<TViewerHitObject>();
        SetUpShownObject(*obj, TestKind, name, r);
        obj->ChangeIgnoreClick(false);
        obj->SetMacro(msMouseDown, engine.ParseMacroText(QStringLiteral("down ") + name));
        obj->SetMacro(msMouseUp, engine.ParseMacroText(QStringLiteral("up ") + name));
        TViewerHitObject* raw = obj.get();
        scene().AddObject(std::move(obj));
        Frames(1);
        return raw;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock.Advance(30);
            player().Tick();
        }
    }

    // Mouse events in viewer units, as the platform sends them.
    void Mouse(QEvent::Type type, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove
            ? Qt::NoButton
            : Qt::MouseButtons(Qt::LeftButton);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, viewer.mapToGlobal(at), button, held, modifiers);
        QCoreApplication::sendEvent(&viewer, &event);
    }
    void Press(QPointF at) { Mouse(QEvent::MouseButtonPress, at); }
    void Release(QPointF at) { Mouse(QEvent::MouseButtonRelease, at); }

    // A key event; whether the viewer took it.
    bool Key(QEvent::Type type, int key, const QString& text = QString(),
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(type, key, modifiers, text);
        QCoreApplication::sendEvent(&viewer, &event);
        return event.isAccepted();
    }

    bool Held(int key) { return scene().KeyBuffer[size_t(key)]; }

    TGestureRecognizer gestures{clock};
    TDGViewer viewer{mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual};
};

}  // namespace kv::test
