#include <gtest/gtest.h>

#include <QApplication>

// Every test program runs inside a Qt application on the offscreen platform,
// so images, fonts and timers behave as in the player without a display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
