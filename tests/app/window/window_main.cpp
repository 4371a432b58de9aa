#include <gtest/gtest.h>

#include <QGuiApplication>

// The window tests look at the real program on the X display that
// KV_TEST_DISPLAY names, so this program takes its screenshots from that
// display too; without one every test skips, and the program runs offscreen.
int main(int argc, char** argv)
{
    const QByteArray display = qgetenv("KV_TEST_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
