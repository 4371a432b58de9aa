#pragma once

#include "exercise_scene.h"

#include "widgets/viewer/viewer_fixture.h"

#include <QWheelEvent>
#include <functional>

namespace kv::test {

// The program's road for the pupil's input: a scene of 320 × 200 with the
// exercise kinds, played in the viewer (two viewer units a scene pixel),
// which gets the platform's mouse, wheel and key events.
struct TExerciseViewer : TViewerFixture {
    TExerciseViewer() { RegisterExerciseScene(registry); }

    // Writes the scene that place fills, loads it and plays a frame.
    void Start(const std::function<void(TDGScene&)>& place)
    {
        TDGScene written(mixer, engine, registry, TCanvasQuality::HighQuality);
        written.SetDibAttr(320, 200);
        written.SetViewTo(320, 200);
        place(written);
        const QString file = dir.filePath(QStringLiteral("exercises.gmf"));
        ASSERT_TRUE(written.SaveToFile(file));
        ASSERT_TRUE(viewer.LoadFromFile(file));
        viewer.Play();
        Frames(1);
    }
    // An object of kind T in the scene being written, named, at (x, y) of w × h.
    template <typename T> static T& Place(TDGScene& scene, const QString& name, QRect r)
    {
        auto obj = std::make_unique<T>();
        T& placed = *obj;
        obj->SetObjName(name);
        obj->ChangeParent(&scene);
        obj->SetPosition(float(r.x()), float(r.y()));
        obj->SetSize(r.width(), r.height());
        scene.AddObject(std::move(obj));
        return placed;
    }
    template <typename T> T* Obj(const QString& name) { return dynamic_cast<T*>(scene().GetObjectName(name)); }

    // A press and release at a scene point, then a frame.
    void Tap(QPointF at)
    {
        Press(at * 2);
        Release(at * 2);
        Frames(1);
    }
    // The pointer moved to a scene point, then a wheel turned there.
    void Wheel(QPointF at, QPoint angle)
    {
        Mouse(QEvent::MouseMove, at * 2);
        QWheelEvent event(at * 2, viewer.mapToGlobal(at * 2), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&viewer, &event);
    }
    // A key pressed and let go, with the text the platform gives it.
    void Stroke(int key, const QString& text = QString(), Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        Key(QEvent::KeyPress, key, text, modifiers);
        Key(QEvent::KeyRelease, key, text, modifiers);
    }
    // Typed text; Enter as the platform sends it: the key with no text.
    void Type(const QString& text)
    {
        for (QChar c : text) {
            if (c == u'\r')
                Stroke(Qt::Key_Return);
            else
                Stroke(0, QString(c));
        }
    }
};

}  // namespace kv::test
