#include "course_spots.h"
#include "font_faces.h"
#include "window/course_lessons.h"
#include "window/program_on_display.h"

#include "sample_course/course_layout.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace kv::test {
namespace {

// The figures of the real program on the course: the time from its start to
// its first frame on the screen beside the splash's own waits and
// animations, its share of a core while nothing is pressed, on the menu
// (whose stars move) and on a still lesson page, and its resident memory in
// each lesson. They are written out, not checked: the machine decides them;
// what is checked is that each step comes. The program under test is the
// test build's, with its sanitizers; the figures of an optimised build come
// from the same steps run on it.
struct StartFigures : ::testing::Test {
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KV_TEST_DISPLAY"))
            GTEST_SKIP() << "KV_TEST_DISPLAY is not set: the window tests need an X display";
        if (TProgramOnDisplay::Xdotool().isEmpty())
            GTEST_SKIP() << "xdotool is not installed, so no real input can reach the window";
        ASSERT_TRUE(TheFacesOfTheFontTableAreInstalled());
    }

    // The program's own CPU time so far, in clock ticks.
    qint64 CpuTicks() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(program.ProcessId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // The name in parentheses may hold spaces: the fields are counted after it.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
    }

    // The program's share of a core over the next ten seconds, in percent.
    double IdleShare() const
    {
        const qint64 before = CpuTicks();
        QElapsedTimer idle;
        idle.start();
        QTest::qWait(10000);
        const qint64 after = CpuTicks();
        EXPECT_GE(before, 0);
        return 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / (double(idle.elapsed()) / 1000.0);
    }

    QString Memory() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(program.ProcessId()));
        if (!status.open(QIODevice::ReadOnly))
            return {};
        QStringList kept;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS") || line.startsWith("VmHWM"))
                kept.append(QString::fromLatin1(line.simplified()));
        }
        return kept.join(QStringLiteral(", "));
    }

    TProgramOnDisplay program;
};

TEST_F(StartFigures, TheFirstFrameComesAndTheFiguresAreWritten)
{
    QString why;
    ASSERT_TRUE(program.Start(QStringLiteral(KV_TEST_COURSE_DIR), why)) << why.toStdString();
    ASSERT_TRUE(program.WaitForTerminal(QStringLiteral("first frame shown"))) << program.Terminal().toStdString();
    const qint64 firstFrameMs = program.MsSinceStart();
    const QRegularExpressionMatch splash =
        QRegularExpression(QStringLiteral("first frame shown; (\\d+) ms")).match(program.Terminal());
    ASSERT_TRUE(splash.hasMatch());
    std::printf("start to the first frame: %lld ms, of them %s ms the splash's own\n", firstFrameMs,
                qPrintable(splash.captured(1)));
    ASSERT_TRUE(program.WaitForColours(MenuSpots()));

    // The menu's stars always move, so its share is not that of a still
    // scene; a lesson's page is one once its chime (0.7 s) has played.
    const double menuShare = IdleShare();
    std::printf("idle on the menu, its stars moving: %.2f %% of a core; %s\n", menuShare, qPrintable(Memory()));
    const std::vector<TCourseLesson> lessons = CourseLessons();
    for (const TCourseLesson& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        ASSERT_TRUE(program.Click(lesson.button.center()));
        ASSERT_TRUE(program.WaitForColours(lesson.spots));
        if (&lesson == &lessons.front())
            std::printf("idle on the still page of %s: %.2f %% of a core\n", lesson.name, IdleShare());
        std::printf("in %s: %s\n", lesson.name, qPrintable(Memory()));
        ASSERT_TRUE(program.Click(course::BackButtonRect.center()));
        ASSERT_TRUE(program.WaitForColours(MenuSpots()));
    }
}

}  // namespace
}  // namespace kv::test
