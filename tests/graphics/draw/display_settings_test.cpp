#include "graphics/draw/display_settings.h"
#include "graphics/files/app_version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Asked while the test program starts, before its application exists, as a
// static of the player might.
const float EarlyScreenScale = ScreenScale();
const bool EarlyTouch = IsTouchDevice();

TEST(DisplaySettings, ComeFromTheScreenAndInputDevices)
{
    EXPECT_EQ(ScreenScale(), float(QGuiApplication::primaryScreen()->devicePixelRatio()));
    EXPECT_FALSE(IsTouchDevice()) << "the offscreen platform has no touch screen";
    EXPECT_EQ(ContentScale, 2.0f);
}

// The offscreen screen's scale is 1, the default too, so the test runs the
// program again on a screen scaled by 2, where a default fixed too early shows.
TEST(DisplaySettings, AskedBeforeTheApplicationTheyAreStillReadOnceItExists)
{
    EXPECT_EQ(EarlyScreenScale, 1.0f) << "the default while there is no screen";
    EXPECT_FALSE(EarlyTouch);
    const QString testName = u"DisplaySettings.AskedBeforeTheApplicationTheyAreStillReadOnceItExists"_qs;
    if (qEnvironmentVariable("KV_SCALED_SCREEN_RUN") == u"1") {
        EXPECT_EQ(ScreenScale(), 2.0f);
        return;
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_SCALE_FACTOR"_qs, u"2"_qs);
    environment.insert(u"KV_SCALED_SCREEN_RUN"_qs, u"1"_qs);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_qs + testName});
    ASSERT_TRUE(run.waitForFinished(120000)) << "the scaled run did not end";
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

TEST(AppVersion, IsMajorDotMinor)
{
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(u"7.3.12"_qs);
    EXPECT_EQ(GetAppVersion(), u"7.3");
    QCoreApplication::setApplicationVersion(u"6"_qs);
    EXPECT_EQ(GetAppVersion(), u"6.0");
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(GetAppVersion(), u"5.0") << "the version the program is built as";
    QCoreApplication::setApplicationVersion(saved);
}

}  // namespace
}  // namespace kv
