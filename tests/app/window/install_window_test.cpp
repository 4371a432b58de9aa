#include "course_spots.h"
#include "sample_course/course_layout.h"
#include "window/program_on_display.h"
#include "window/window_play.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kv::test {
namespace {

// Runs a command to its end; its error output, empty when it went well.
QString RunTool(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(120000))
        return command + QStringLiteral(" did not end");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return command + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError()) +
            QString::fromLocal8Bit(process.readAllStandardOutput());
    return {};
}

// The program as a school installs it: into a prefix of its own, which the
// pupil cannot write, with a desktop entry and an icon where the desktop
// looks for them.
struct InstalledProgram : WindowPlay {
    void TearDown() override
    {
        // Writable again, so that the folder can go.
        if (QFileInfo::exists(prefix))
            RunTool(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), prefix});
    }
    QTemporaryDir root;
    QString prefix = root.filePath(QStringLiteral("prefix"));
};

TEST_F(InstalledProgram, PlaysItsCourseFromTheReadOnlyPrefixAndWritesInTheUsersFolder)
{
    ASSERT_TRUE(QFile::setPermissions(root.path(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup));
    const QString installed = RunTool(
        QStringLiteral(KV_TEST_CMAKE),
        {QStringLiteral("--install"), QStringLiteral(KV_TEST_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(installed.isEmpty()) << installed.toStdString();
    const QDir at(prefix);
    for (const char* file :
         {"bin/kavoti5", "share/kavoti5/Symbols.oda", "share/kavoti5/Data/User.gmf", "share/kavoti5/Data/GUI.rsf",
          "share/applications/kavoti5.desktop", "share/icons/hicolor/scalable/apps/kavoti5.svg"})
        EXPECT_TRUE(QFileInfo(at.filePath(QLatin1String(file))).isFile()) << file;
    QFile entry(at.filePath(QStringLiteral("share/applications/kavoti5.desktop")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString desktop = QString::fromUtf8(entry.readAll());
    for (const char* line : {"[Desktop Entry]", "Type=Application", "Exec=kavoti5", "Icon=kavoti5"})
        EXPECT_TRUE(desktop.contains(QLatin1String(line))) << line;
    const QString locked = RunTool(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), prefix});
    ASSERT_TRUE(locked.isEmpty()) << locked.toStdString();

    // The pupil's own folders; root writes anywhere, so as root the program
    // runs as a user who cannot write in the prefix.
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    QString command = at.filePath(QStringLiteral("bin/kavoti5"));
    QStringList arguments;
    if (geteuid() == 0) {
        const QString owned = RunTool(QStringLiteral("chown"), {QStringLiteral("nobody"), home});
        ASSERT_TRUE(owned.isEmpty()) << owned.toStdString();
        arguments = {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                     QStringLiteral("--clear-groups"), command};
        command = QStringLiteral("setpriv");
    }
    QString why;
    ASSERT_TRUE(program.Launch(command, arguments, env, why)) << why.toStdString();
    ASSERT_TRUE(program.WaitForColours(MenuSpots())) << "no menu; terminal: " << program.Terminal().toStdString();
    const QString lessons = at.filePath(QStringLiteral("share/kavoti5/Data"));
    const QString writes = home + QStringLiteral("/data/kavoti5/Data/");
    EXPECT_TRUE(program.Terminal().contains(QStringLiteral("playing %1/User.gmf").arg(lessons)))
        << program.Terminal().toStdString();
    EXPECT_TRUE(program.Terminal().contains(QStringLiteral("what their scripts write goes to ") + writes))
        << program.Terminal().toStdString();
    EXPECT_TRUE(QFileInfo(writes).isDir());
    ASSERT_TRUE(program.Click(course::Lesson1ButtonRect.center()));
    EXPECT_TRUE(program.WaitForColours(Lesson1Spots()))
        << "the lesson did not open; terminal: " << program.Terminal().toStdString();
    Shot("installed_program_lesson.png");

    // The fraction-sum lesson saves the score with a script, in the user's
    // folder; started again, the program reads it back: the next right
    // answer counts on from it.
    const QString score = writes + QLatin1String(course::ScoreFile);
    // From the menu: the lesson, a right answer, and the score it saves.
    const auto answerRight = [&](const QByteArray& value) {
        ASSERT_TRUE(program.Click(course::Lesson3ButtonRect.center()));
        ASSERT_TRUE(program.WaitForColours(Lesson3Spots()))
            << "the lesson did not open; terminal: " << program.Terminal().toStdString();
        ASSERT_TRUE(program.Click(course::AnswerRects[course::RightAnswer].center()));
        EXPECT_TRUE(TProgramOnDisplay::WaitForScreen([&](const QImage&) {
            QFile file(score);
            return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == value;
        })) << "no score "
            << value.toStdString() << "; terminal: " << program.Terminal().toStdString();
    };
    ASSERT_TRUE(program.Click(course::BackButtonRect.center()));
    ASSERT_TRUE(program.WaitForColours(MenuSpots()));
    answerRight("1");
    program.End();
    ASSERT_TRUE(program.Launch(command, arguments, env, why)) << why.toStdString();
    ASSERT_TRUE(program.WaitForColours(MenuSpots())) << "no menu; terminal: " << program.Terminal().toStdString();
    answerRight("2");
    EXPECT_FALSE(
        QFileInfo::exists(at.filePath(QStringLiteral("share/kavoti5/Data/") + QLatin1String(course::ScoreFile))));
}

}  // namespace
}  // namespace kv::test
