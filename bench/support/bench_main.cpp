#include <benchmark/benchmark.h>

#include <QGuiApplication>

// Every benchmark runs inside a Qt application on the offscreen platform, as
// the tests do, so images, fonts and files behave as in the player.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
