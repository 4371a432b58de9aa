/*
 * Runs a command as a child process on the test display, finds its window by process id with
 * xdotool, and maps scene points to screen pixels, both to read colours from screenshots and to
 * aim the pointer. Launch has to succeed first, as it sets the window rectangle that the colour
 * waits, clicks and drags reckon from. The waits poll with QTest::qWaitFor, which keeps the event
 * loop running so that the child's output and its end are noticed meanwhile. A click or drag
 * answers whether xdotool ended well, not whether the program reacted.
 */
#include "window/program_on_display.h"

#include "course_spots.h"

#include "app/window/main_layout.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace kv::test {
namespace {

constexpr int WaitMs = 20000;
// Goes into ComputeMainLayout; it has to match the caption bar the program draws, or scene points
// land beside their place.
constexpr int CaptionHeight = 32;

}  // namespace

void TProgramOnDisplay::End()
{
    // Makes a second call harmless, such as the destructor's after a test has ended the program
    // itself.
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // A polite request first, so that the program can close by itself; only after 5 s is it
    // killed. The waits matter because a QProcess cannot be started again while it still runs.
    FProcess.terminate();
    if (!FProcess.waitForFinished(5000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

QString TProgramOnDisplay::Xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

QString TProgramOnDisplay::RunXdotool(const QStringList& args) const
{
    // The exit code is not looked at: a tool that fails or takes over 5 s gives what it printed so
    // far, perhaps nothing, and the callers treat that as no answer.
    QProcess tool;
    tool.start(Xdotool(), args);
    tool.waitForFinished(5000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

bool TProgramOnDisplay::Start(const QString& courseFolder, QString& why)
{
    return Launch(QStringLiteral(KV_TEST_KAVOTI5), {courseFolder}, {}, why);
}

bool TProgramOnDisplay::Launch(const QString& command, const QStringList& arguments,
                               const QProcessEnvironment& extra, QString& why)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Later inserts win: `extra` replaces inherited values, and the display, platform and
    // sanitizer settings below replace those in `extra`, so a caller cannot send the program to
    // another display.
    env.insert(extra);
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(qgetenv("KV_TEST_DISPLAY")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The sanitizers' leak report at exit is no concern of a window test.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    FProcess.setProcessEnvironment(env);
    // Started before the process, so that MsSinceStart includes the time it takes to spawn.
    FStarted.start();
    FProcess.start(command, arguments);
    if (!FProcess.waitForStarted(5000)) {
        why = QStringLiteral("kavoti5 did not start: ") + FProcess.errorString();
        return false;
    }
    // A command that turns into the program by exec, as setpriv does, keeps its process id, so the
    // search below finds the window in that case too.
    const QString pid = QString::number(FProcess.processId());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const bool shown = QTest::qWaitFor(
        [&] {
            if (FProcess.state() == QProcess::NotRunning)
                return false;
            // With --all a window must match both the pid and the name; xdotool otherwise accepts
            // either.
            const QStringList ids =
                RunXdotool({QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--pid"), pid, QStringLiteral("--name"), QStringLiteral("KAVOTI")})
                    .split(u'\n', Qt::SkipEmptyParts);
            if (ids.isEmpty())
                return false;
            int x = 0, y = 0, w = 0, h = 0;
            for (const QString& line :
                 RunXdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ids.last()})
                     .split(u'\n')) {
                // The answer has lines such as X=0 or WIDTH=1280; other keys are passed over. A
                // missing size stays 0, which cannot equal the screen's, so the search is
                // repeated.
                const QStringList kv = line.split(u'=');
                if (kv.size() != 2)
                    continue;
                const int v = kv[1].toInt();
                if (kv[0] == u"X")
                    x = v;
                else if (kv[0] == u"Y")
                    y = v;
                else if (kv[0] == u"WIDTH")
                    w = v;
                else if (kv[0] == u"HEIGHT")
                    h = v;
            }
            // Kept even when the size is not yet right, so that the message below can tell the
            // last size seen.
            FWindow = QRect(x, y, w, h);
            return FWindow.size() == screen;
        },
        WaitMs);
    if (!shown) {
        why = QStringLiteral("no full-screen window of kavoti5 appeared (last seen %1 × %2); its terminal: %3")
                  .arg(FWindow.width())
                  .arg(FWindow.height())
                  .arg(Terminal());
        return false;
    }
    return true;
}

QPoint TProgramOnDisplay::OnScreen(QPoint scenePoint) const
{
    // The window lays the viewer out as the program does; the scene is
    // stretched over the viewer.
    const QRectF viewer = ComputeMainLayout(QSizeF(FWindow.size()), CaptionHeight, false).Viewer;
    // With a viewer 1600 wide starting at x = 160 and a scene 800 wide, scene x = 100 lands at 160
    // + 100 × 1600 / 800 = 360, plus the window's own x.
    return {FWindow.x() + int(viewer.x() + scenePoint.x() * viewer.width() / course::SceneWidth),
            FWindow.y() + int(viewer.y() + scenePoint.y() * viewer.height() / course::SceneHeight)};
}

QRect TProgramOnDisplay::OnScreen(const QRect& sceneRect) const
{
    // bottomRight() is the last point inside, so the edge just past it is mapped and then stepped
    // back. At twice the size, x from 10 to 14 becomes 20 to 29, the full 10 pixels; mapping 14
    // directly would end at 28.
    return {OnScreen(sceneRect.topLeft()), OnScreen(sceneRect.bottomRight() + QPoint(1, 1)) - QPoint(1, 1)};
}

bool TProgramOnDisplay::WaitForScreen(const std::function<bool(const QImage& screen)>& seen)
{
    return QTest::qWaitFor([&] { return seen(Screenshot()); }, WaitMs);
}

QImage TProgramOnDisplay::Screenshot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool TProgramOnDisplay::WaitForColours(const TSpots& spots)
{
    // The first mismatch of the latest poll, printed only when time runs out. All points must
    // match in one and the same screenshot.
    QString last;
    const bool seen = QTest::qWaitFor(
        [&] {
            const QImage screen = Screenshot();
            for (const auto& [scenePoint, colour] : spots) {
                const QPoint p = OnScreen(scenePoint);
                // The bounds are tested first, as pixel() is not valid outside the image; a point
                // off the screen counts as a mismatch.
                if (!screen.rect().contains(p) || !NearColour(screen.pixel(p), colour)) {
                    last = QStringLiteral("scene (%1, %2) at screen (%3, %4) shows %5, not %6")
                               .arg(scenePoint.x())
                               .arg(scenePoint.y())
                               .arg(p.x())
                               .arg(p.y())
                               .arg(screen.rect().contains(p) ? screen.pixel(p) : 0, 8, 16)
                               .arg(colour, 8, 16);
                    return false;
                }
            }
            return true;
        },
        WaitMs);
    if (!seen)
        std::fprintf(stderr, "%s\n", qPrintable(last));
    return seen;
}

bool TProgramOnDisplay::WaitForWindowColour(QPoint windowPoint, QRgb colour)
{
    return QTest::qWaitFor(
        [&] {
            const QImage screen = Screenshot();
            const QPoint p = FWindow.topLeft() + windowPoint;
            return screen.rect().contains(p) && NearColour(screen.pixel(p), colour);
        },
        WaitMs);
}

bool TProgramOnDisplay::WaitForMiddleRowColour(QRgb colour)
{
    // Neighbouring pixels needed in a row; one miss sets the count back to 0, so scattered pixels
    // of the colour do not pass.
    constexpr int Run = 8;
    return QTest::qWaitFor(
        [&] {
            const QImage screen = Screenshot();
            const int y = FWindow.center().y();
            int run = 0;
            for (int x = FWindow.left(); x <= FWindow.right() && y < screen.height() && x < screen.width(); ++x) {
                run = NearColour(screen.pixel(x, y), colour) ? run + 1 : 0;
                if (run >= Run)
                    return true;
            }
            return false;
        },
        WaitMs);
}

QPoint TProgramOnDisplay::Pointer() const
{
    // Stays when xdotool gives no answer; it equals no point on the screen, so a click or drag
    // then moves the pointer first.
    QPoint at(-1, -1);
    for (const QString& line :
         RunXdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")}).split(u'\n')) {
        if (line.startsWith(u"X="))
            at.setX(line.mid(2).toInt());
        else if (line.startsWith(u"Y="))
            at.setY(line.mid(2).toInt());
    }
    return at;
}

bool TProgramOnDisplay::Click(QPoint scenePoint)
{
    return ClickScreen(OnScreen(scenePoint));
}

bool TProgramOnDisplay::ClickWindow(QPoint windowPoint)
{
    return ClickScreen(FWindow.topLeft() + windowPoint);
}

bool TProgramOnDisplay::ClickScreen(QPoint p)
{
    // A synchronous move waits for the pointer to move, so it never ends
    // when the pointer stands there already (the last test's last click).
    QStringList args;
    if (Pointer() != p)
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y());
    // xdotool carries out chained commands in order, so the press comes after the move has
    // arrived.
    args << QStringLiteral("click") << QStringLiteral("1");
    QProcess tool;
    tool.start(Xdotool(), args);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

bool TProgramOnDisplay::Drag(QPoint fromScene, QPoint toScene)
{
    constexpr int Steps = 12;
    const QPoint from = OnScreen(fromScene), to = OnScreen(toScene);
    QStringList args;
    if (Pointer() != from)
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(from.x())
             << QString::number(from.y());
    args << QStringLiteral("mousedown") << QStringLiteral("1");
    for (int i = 1; i <= Steps; ++i) {
        // Multiplying before dividing keeps rounding from adding up: 100 pixels give offsets 8,
        // 17, 25 and so on, and step 12 is exactly `to`. These moves go without --sync, since in a
        // short drag two steps may fall on the same pixel.
        const QPoint at = from + (to - from) * i / Steps;
        args << QStringLiteral("sleep") << QStringLiteral("0.015") << QStringLiteral("mousemove")
             << QString::number(at.x()) << QString::number(at.y());
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess tool;
    tool.start(Xdotool(), args);
    return tool.waitForFinished(5000) && tool.exitCode() == 0;
}

QString TProgramOnDisplay::Terminal()
{
    // Reading empties the process's buffers, so the text is gathered here. It is kept across
    // launches, and error output goes before standard output within each call, whatever order they
    // were written in.
    FTerminal += QString::fromLocal8Bit(FProcess.readAllStandardError());
    FTerminal += QString::fromLocal8Bit(FProcess.readAllStandardOutput());
    return FTerminal;
}

bool TProgramOnDisplay::WaitForTerminal(const QString& text)
{
    // What it writes reaches us through the event loop, which may be a
    // moment after its window shows what goes with it.
    return QTest::qWaitFor([&] { return Terminal().contains(text); }, WaitMs);
}

}  // namespace kv::test
