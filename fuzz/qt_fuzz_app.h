#pragma once

#include <QGuiApplication>

// Qt's image plugins (JPEG) load through the application object, so every
// harness makes one, once, on the offscreen platform. Damaged input makes the
// decoders complain on every run; their messages are dropped.
inline void EnsureQtApplication()
{
    static const QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
