#pragma once

#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kv::test {

// A test that needs the real display; it skips, saying why, without one.
struct TWindowTest : ::testing::Test {
    void SetUp() override
    {
        if (!qApp)
            GTEST_SKIP() << "KV_TEST_DISPLAY is not set: no X display for window tests (scripts/test starts one)";
    }
};

// Runs xdotool on the test display with `args`; its error output, empty
// when it went well.
inline QString XDoTool(const QStringList& args)
{
    QProcess xdotool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(qgetenv("KV_TEST_DISPLAY")));
    xdotool.setProcessEnvironment(env);
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForFinished(10000))
        return QStringLiteral("xdotool did not run: ") + xdotool.errorString();
    if (xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return QStringLiteral("xdotool failed: ") + QString::fromLocal8Bit(xdotool.readAllStandardError());
    return QString();
}

// A real click of the left button at a screen point, through the X server.
inline QString ClickOnScreen(QPoint at)
{
    return XDoTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

}  // namespace kv::test
