#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

// Until the application shell exists the program only checks that its data
// folder holds the start scene, so a school can see whether it is installed.
int main(int argc, char** argv)
{
    // No window yet, so no display is needed to run the check.
    QCoreApplication app(argc, argv);
    const QString start = QDir(QCoreApplication::applicationDirPath()).filePath("Data/User.gmf");
    if (!QFileInfo::exists(start)) {
        std::fprintf(stderr, "Kavoti5: no start scene at %s\n", qPrintable(QDir::toNativeSeparators(start)));
        return 0;
    }
    std::fprintf(stderr, "Kavoti5: start scene found at %s\n", qPrintable(QDir::toNativeSeparators(start)));
    return 0;
}
