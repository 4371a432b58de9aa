/*
 * Runs the sample course generator on six prepared folders and checks that it fills a free folder,
 * renews its own and leaves the foreign ones alone. Each case prepares the folder, inspects it,
 * runs the generator and then looks at User.gmf again.
 */
#include "sample_course/course_folder.h"
#include "sample_course/course_layout.h"

#include "course/course_fixture.h"

#include <QFile>
#include <functional>

namespace kv::test {
namespace {

// Creates the parent folders first, since QFile makes none. A failed open ends only this helper:
// the test is marked as failed but goes on.
void Put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a folder held before the generator ran, and what it must do there.
struct TFolderCase {
    const char* name;
    std::function<void(const QString& folder)> before;
    course::TCourseFolder seen;
    course::TCourseWrite result;
};

TEST(SampleCourseFolder, TheCourseIsWrittenOnlyWhereNoOtherCourseLives)
{
    // This test has no fixture to fill the registries, so it does that itself before the generator
    // runs.
    CourseKinds();
    const TFolderCase cases[] = {
        {"absent", [](const QString&) {}, course::TCourseFolder::Free, course::TCourseWrite::Written},
        {"empty", [](const QString& f) { QDir().mkpath(f); }, course::TCourseFolder::Free,
         course::TCourseWrite::Written},
        {"ours, with an old scene",
         [](const QString& f) {
             // The marker makes the folder count as the generator's own: a User.gmf without it is
             // Foreign in the next case.
             Put(f + QStringLiteral("/") + QLatin1String(course::MarkerName), "marker");
             Put(f + QStringLiteral("/User.gmf"), "an older menu");
         },
         course::TCourseFolder::Ours, course::TCourseWrite::Written},
        {"another course", [](const QString& f) { Put(f + QStringLiteral("/User.gmf"), "a real course"); },
         course::TCourseFolder::Foreign, course::TCourseWrite::LeftAlone},
        {"only a hidden file", [](const QString& f) { Put(f + QStringLiteral("/.settings"), "x"); },
         course::TCourseFolder::Foreign, course::TCourseWrite::LeftAlone},
        {"a file, not a folder", [](const QString& f) { Put(f, "not a folder"); }, course::TCourseFolder::Foreign,
         course::TCourseWrite::LeftAlone},
    };
    for (const TFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Data"));
        c.before(folder);
        // The old bytes and the folder's state are taken before the write, which replaces the file
        // and turns a free folder into Ours.
        const QByteArray userBefore = Read(folder + QStringLiteral("/User.gmf"));
        EXPECT_EQ(course::InspectCourseFolder(folder), c.seen);
        QString error;
        EXPECT_EQ(course::WriteSampleCourse(folder, error), c.result) << error.toStdString();
        const QByteArray userAfter = Read(folder + QStringLiteral("/User.gmf"));
        if (c.result == course::TCourseWrite::Written) {
            EXPECT_TRUE(userAfter.startsWith("korvadelmist Animation"));
            EXPECT_EQ(course::InspectCourseFolder(folder), course::TCourseFolder::Ours);
        } else {
            // Where there was no User.gmf both reads are empty, so one written by the generator
            // would show as a difference.
            EXPECT_EQ(userAfter, userBefore);
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Lesson1.gmf")));
        }
    }
}

}  // namespace
}  // namespace kv::test
