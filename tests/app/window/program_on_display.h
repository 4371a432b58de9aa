#pragma once

#include "course_spots.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace kv::test {

// The real program started on the test display with a course folder, seen
// through screenshots of that display and driven by real X input (xdotool).
class TProgramOnDisplay {
public:
    ~TProgramOnDisplay() { End(); }

    // Ends the program, as the desktop does at log-out; it can be started again.
    void End();

    // Starts kavoti5 on `courseFolder` and waits for its window to cover
    // the screen; false, with `why`, when it does not come.
    bool Start(const QString& courseFolder, QString& why);
    // The same for another command that becomes the program (the installed
    // one, or one run as another user), with more of the environment set.
    bool Launch(const QString& command, const QStringList& arguments, const QProcessEnvironment& extra,
                QString& why);
    // A point of the scene (scaled over the viewer) on the screen.
    QPoint OnScreen(QPoint scenePoint) const;
    // A rectangle of the scene on the screen.
    QRect OnScreen(const QRect& sceneRect) const;
    // The whole screen now.
    static QImage Screenshot();
    // Waits until a screenshot shows what `seen` looks for; false after 20 s.
    static bool WaitForScreen(const std::function<bool(const QImage& screen)>& seen);
    // Waits until every point shows its colour (within a small tolerance);
    // false after 20 s.
    bool WaitForColours(const TSpots& spots);
    // Waits until a point of the window (not of the scene) shows the
    // colour; false after 20 s.
    bool WaitForWindowColour(QPoint windowPoint, QRgb colour);
    QRect Window() const { return FWindow; }
    // Waits until the middle row of the window holds a run of that colour;
    // false after 20 s.
    bool WaitForMiddleRowColour(QRgb colour);
    // Moves the pointer to a point of the scene and clicks there.
    bool Click(QPoint scenePoint);
    // The same at a point of the window (not of the scene).
    bool ClickWindow(QPoint windowPoint);
    // Presses at one point of the scene, moves the pointer to another in
    // small steps over a short while, as a finger swipes, and lets go there.
    bool Drag(QPoint fromScene, QPoint toScene);
    // What the program wrote on its terminal so far.
    QString Terminal();
    // Waits until the program has written text on its terminal; false after 20 s.
    bool WaitForTerminal(const QString& text);

    static QString Xdotool();

    // The program's process, and the time since it was started.
    qint64 ProcessId() const { return FProcess.processId(); }
    qint64 MsSinceStart() const { return FStarted.elapsed(); }

private:
    QString RunXdotool(const QStringList& args) const;
    bool ClickScreen(QPoint p);
    // Where the pointer is on the screen.
    QPoint Pointer() const;

    QProcess FProcess;
    QElapsedTimer FStarted;
    QRect FWindow;
    QString FTerminal;
};

}  // namespace kv::test
