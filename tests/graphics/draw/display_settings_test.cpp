#include "graphics/files/app_version.h"
#include "graphics/draw/display_settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(DisplaySettings, ComeFromTheScreenAndInputDevices)
{
    EXPECT_EQ(ScreenScale(), float(QGuiApplication::primaryScreen()->devicePixelRatio()));
    EXPECT_FALSE(IsTouchDevice()) << "the offscreen platform has no touch screen";
    EXPECT_EQ(ContentScale, 2.0f);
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
