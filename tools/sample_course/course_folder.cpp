/*
 * Decides whether a folder may be written to and, if so, fills it with the sample course. The
 * inspection runs first and a foreign folder ends the work before anything is touched; after it
 * come the folder, the marker, and then the scenes, keyboards and instructions.
 */
#include "course_folder.h"

#include "course_instructions.h"
#include "course_keyboards.h"
#include "course_layout.h"
#include "course_scenes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kv::course {
namespace {

const QByteArray MarkerText = "This folder holds the sample course that the build of Kavoti5 writes.\n"
                              "The build writes it again while this file is here; delete this file to\n"
                              "keep your changes, or put another course in this folder instead.\n";

}  // namespace

TCourseFolder InspectCourseFolder(const QString& folder)
{
    const QDir dir(folder);
    // A path that exists but is no folder, such as a plain file, counts as foreign.
    if (!dir.exists())
        return QFileInfo::exists(folder) ? TCourseFolder::Foreign : TCourseFolder::Free;
    if (QFileInfo(dir.filePath(QLatin1String(MarkerName))).isFile())
        return TCourseFolder::Ours;
    // Hidden and system entries count too, so a folder holding just a dot file is not taken for
    // empty.
    return dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        ? TCourseFolder::Free
        : TCourseFolder::Foreign;
}

TCourseWrite WriteSampleCourse(const QString& folder, QString& error)
{
    if (InspectCourseFolder(folder) == TCourseFolder::Foreign)
        return TCourseWrite::LeftAlone;
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("%1 cannot be made").arg(folder);
        return TCourseWrite::Failed;
    }
    QSaveFile marker(QDir(folder).filePath(QLatin1String(MarkerName)));
    if (!marker.open(QIODevice::WriteOnly) || marker.write(MarkerText) != MarkerText.size() || !marker.commit()) {
        error = QStringLiteral("%1 cannot be written").arg(marker.fileName());
        return TCourseWrite::Failed;
    }
    // The chain stops at the first part that fails, so no later part can overwrite its `error`.
    return WriteCourseScenes(folder, error) && WriteCourseKeyboards(folder, error) &&
            WriteCourseInstructions(folder, error)
        ? TCourseWrite::Written
        : TCourseWrite::Failed;
}

}  // namespace kv::course
