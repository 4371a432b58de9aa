#pragma once

#include "app/data_module.h"
#include "app/main_window.h"
#include "course/course_fixture.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "widgets/viewer/dg_viewer.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <memory>

namespace kv::test {

// The window on a course folder of the test's own, offscreen.
struct TMainWindowFixture : TCourseFixture {
    void Spoil(const char* name, const QByteArray& bytes)
    {
        QFile f(File(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // As the program starts: the data folder first, then the window.
    bool StartUp(const QString& folder = {})
    {
        data = std::make_unique<TMainDataObj>(folder.isEmpty() ? Folder() : folder);
        data->DataModuleCreate();
        window = std::make_unique<TMainFrm>(*data, mixer, engine, registry, clock);
        window->resize(800, 600);
        return window->StartUp();
    }
    // One frame of the player, and what it posted to the window.
    void Tick()
    {
        clock.Advance(30);
        window->Viewer()->Player().Tick();
        QCoreApplication::processEvents();
    }
    // A click on the scene's point `at`, then a frame.
    void ClickScene(QPointF at)
    {
        TDGViewer& viewer = *window->Viewer();
        QTest::mouseClick(&viewer, Qt::LeftButton, {},
                          QPoint(int(at.x() * viewer.width() / course::SceneWidth),
                                 int(at.y() * viewer.height() / course::SceneHeight)));
        Tick();
    }
    // Clicks the menu's button and waits for its lesson to play.
    bool OpenLesson(const QRect& button, const char* scene)
    {
        ClickScene(QRectF(button).center());
        return QTest::qWaitFor(
            [&] {
                Tick();
                return window->Viewer()->Player().MainScene().SceneFilename.endsWith(QLatin1String(scene));
            },
            5000);
    }
    // The window started at 1024 × 768, active, on the exercise lesson.
    bool PlayExerciseLesson()
    {
        if (!StartUp())
            return false;
        window->resize(1024, 768);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()) ||
            !OpenLesson(course::Lesson5ButtonRect, course::Lesson5Scene))
            return false;
        Tick();
        return true;
    }
    template <class T> T* Part(const char* name) const
    {
        T* part = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    std::unique_ptr<TMainDataObj> data;
    std::unique_ptr<TMainFrm> window;
};

}  // namespace kv::test
