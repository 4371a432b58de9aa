#include "window/window_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

// The window tests open real windows on the X display that KV_TEST_DISPLAY
// names (scripts/test starts one). Only this program goes there: DISPLAY is
// set for it alone, and without the variable its tests skip.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const QByteArray display = qgetenv("KV_TEST_DISPLAY");
    std::unique_ptr<QApplication> app;
    if (!display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
        app = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
