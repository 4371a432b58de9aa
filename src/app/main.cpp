#include "app/start_up.h"

#include <QApplication>
#include <QStringList>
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
    kv::TKavotiProgram program(args.size() == 2 ? args[1] : QString());
    program.Start();
    return QApplication::exec();
}
