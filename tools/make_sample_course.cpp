// Writes the sample course the program plays when no other course is put
// in its data folder:
//
//   make_sample_course <data folder>
//
// A menu "User.gmf" and six lessons, drawn, voiced and scripted by our own
// code and stored with the program's own scene writer, and the resource
// pack "GUI.rsf" with the on-screen keyboards. A folder that holds
// another course is left as it is (see course_folder.h).

#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "sample_course/course_folder.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    // Captions are drawn with fonts, which need a GUI application; no display is.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_course <data folder>\n");
        return 2;
    }
    kv::RegisterTextElements(kv::EquationFactory());
    kv::RegisterStructuredEquationItems(kv::EquationFactory());
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QString error;
    switch (kv::course::WriteSampleCourse(folder, error)) {
    case kv::course::TCourseWrite::Written: return 0;
    case kv::course::TCourseWrite::LeftAlone:
        std::printf("%s holds another course: the sample course is not written there\n", qPrintable(folder));
        return 0;
    case kv::course::TCourseWrite::Failed: break;
    }
    std::fprintf(stderr, "make_sample_course: %s\n", qPrintable(error));
    return 1;
}
