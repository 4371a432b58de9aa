#pragma once

#include "window/program_on_display.h"
#include "window/sink_recorder.h"

#include "font_faces.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {

// A copy of the generated course in a folder of the test's own.
inline void CopyCourse(const QString& to)
{
    QDir().mkpath(to);
    const QDir from(QStringLiteral(KV_TEST_COURSE_DIR));
    for (const QString& name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), QDir(to).filePath(name)));
}

// The real program on the test display; skipped without a display or xdotool.
struct WindowPlay : ::testing::Test {
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("KV_TEST_DISPLAY"))
            GTEST_SKIP() << "KV_TEST_DISPLAY is not set: the window tests need an X display "
                            "(scripts/test starts Xvfb and sets it)";
        if (TProgramOnDisplay::Xdotool().isEmpty())
            GTEST_SKIP() << "xdotool is not installed, so no real input can reach the window";
        ASSERT_TRUE(TheFacesOfTheFontTableAreInstalled());
    }

    // Starts the program on a copy of the generated course and waits for its
    // menu: what the lessons' scripts save (the score) stays with the test,
    // out of the course that is installed and that the next test plays.
    void StartOnMenu()
    {
        const QString course = own.filePath(QStringLiteral("Data"));
        ASSERT_NO_FATAL_FAILURE(CopyCourse(course));
        QString why;
        ASSERT_TRUE(program.Start(course, why)) << why.toStdString();
        ASSERT_TRUE(program.WaitForColours(MenuSpots()))
            << "no menu; terminal: " << program.Terminal().toStdString();
    }

    // Starts the program and opens a lesson from the menu by its button.
    void OpenFromMenu(const QRect& button, const TSpots& spots)
    {
        ASSERT_NO_FATAL_FAILURE(StartOnMenu());
        ASSERT_TRUE(program.Click(button.center()));
        ASSERT_TRUE(program.WaitForColours(spots))
            << "the lesson did not open; terminal: " << program.Terminal().toStdString();
    }

    // Skips the test, and answers so, where no sound server can be recorded.
    static bool SkippedWithoutSound()
    {
        if (TSinkRecorder::Available())
            return false;
        [] {
            GTEST_SKIP() << "no PulseAudio daemon answers (scripts/test starts one with a null sink), "
                            "so the sound of the lesson cannot be recorded";
        }();
        return true;
    }

    void Shot(const char* name) { TProgramOnDisplay::Screenshot().save(OutputPath(QLatin1String(name))); }

    QTemporaryDir own;
    TProgramOnDisplay program;
};

}  // namespace kv::test
