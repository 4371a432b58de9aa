#include "app/start_up.h"

#include <QApplication>
#include <QStringList>
#include <QThreadPool>
#include <cstdio>

// kavoti5 [course folder]: plays the course in the folder "Data" beside the
// program, or in the folder named.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: kavoti5 [course folder]\n");
        return 2;
    }
    int code = 0;
    {
        kv::TKavotiProgram program(args.size() == 2 ? args[1] : QString());
        program.Start();
        code = QApplication::exec();
    }
    // What the program left running on Qt's pool (a voice being made, which
    // posts back to the UI thread) ends while the application it reaches
    // is still there. The program's own long-running tasks ended with it,
    // so nothing here waits on them forever.
    QThreadPool::globalInstance()->waitForDone();
    return code;
}
