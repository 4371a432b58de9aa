#include "exercises/objects/register_exercise_objects.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "scene/object/shown_object.h"
#include "scene/scene/object_registry.h"
#include "script/macro/script_macro_engine.h"
#include "widgets/viewer/dg_viewer.h"
#include "window/window_support.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace kv::test {
namespace {

// Set for the copy of this program that types through the input method.
constexpr const char* TypingCopy = "KV_TEST_IBUS_TYPING";
const QRect FieldRect(40, 60, 240, 40);

// A process of the test's own, ended with the test.
struct TDaemon {
    ~TDaemon()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
    QProcess process;
};

// IBus as a pupil's desktop runs it, on a session bus of the test's own:
// the daemon with the Vietnamese engine as its engine for every window.
struct TVietnameseIBus {
    // Empty when it runs, else why not.
    QString Start(const QString& folder)
    {
        for (const char* tool : {"dbus-daemon", "ibus-daemon", "ibus"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
        }
        if (!QFileInfo::exists(QStringLiteral("/usr/share/ibus/component/unikey.xml")))
            return QStringLiteral("the Vietnamese engine (ibus-unikey) is not installed");
        QProcess& busProcess = bus.process;
        busProcess.start(QStringLiteral("dbus-daemon"),
                         {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                          QStringLiteral("--print-address=1")});
        if (!busProcess.waitForReadyRead(5000))
            return QStringLiteral("dbus-daemon did not start");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(qgetenv("KV_TEST_DISPLAY")));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QString::fromLocal8Bit(busProcess.readLine()).trimmed());
        // Its settings and caches stay in the test's folder.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), folder + QStringLiteral("/cache"));
        env.insert(QStringLiteral("IBUS_ADDRESS"), QStringLiteral("unix:path=%1/ibus").arg(folder));
        ibus.process.setProcessEnvironment(env);
        ibus.process.start(QStringLiteral("ibus-daemon"),
                           {QStringLiteral("--single"), QStringLiteral("--panel=disable"),
                            QStringLiteral("--emoji-extension=disable"), QStringLiteral("--cache=none"),
                            QStringLiteral("--address=") + env.value(QStringLiteral("IBUS_ADDRESS"))});
        if (!ibus.process.waitForStarted(5000))
            return QStringLiteral("ibus-daemon did not start");
        // The engine is taken once the daemon answers; "ibus engine" fails
        // on its keyboard map, which a virtual display need not have, so the
        // engine is read back instead.
        const bool engine = QTest::qWaitFor(
            [&] {
                Ibus({QStringLiteral("engine"), QStringLiteral("Unikey")});
                return Ibus({QStringLiteral("engine")}).trimmed() == u"Unikey";
            },
            10000);
        return engine ? QString() : QStringLiteral("the IBus daemon did not take the Vietnamese engine");
    }
    QString Ibus(const QStringList& args) const
    {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("ibus"), args);
        tool.waitForFinished(5000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    TDaemon bus;
    TDaemon ibus;
    QProcessEnvironment env;
};

// A pupil's desktop types Vietnamese through IBus: Telex keys on the desk
// keyboard ("dd", "ee", "r") come to the viewer as composed text and are
// the answer field's text. Qt takes its input method when the program
// starts, so a copy of this program types, with the desktop's settings.
using InputMethodWindow = TWindowTest;

TEST_F(InputMethodWindow, TelexKeysThroughIBusTypeVietnameseIntoTheAnswerField)
{
    QTemporaryDir dir;
    TVietnameseIBus ibus;
    const QString why = ibus.Start(dir.path());
    if (!why.isEmpty())
        GTEST_SKIP() << "IBus cannot start here: " << why.toStdString();
    QProcess copy;
    QProcessEnvironment env = ibus.env;
    env.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("ibus"));
    env.insert(QLatin1String(TypingCopy), QStringLiteral("1"));
    copy.setProcessEnvironment(env);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=IBusTyping.*")});
    ASSERT_TRUE(copy.waitForFinished(60000)) << "the typing copy did not end";
    const QString out = QString::fromLocal8Bit(copy.readAll());
    EXPECT_EQ(copy.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

struct IBusTyping : TWindowTest {
    void SetUp() override
    {
        TWindowTest::SetUp();
        if (qEnvironmentVariableIsEmpty(TypingCopy))
            GTEST_SKIP() << "typed by the copy that TelexKeysThroughIBus starts";
    }
};

TEST_F(IBusTyping, TheFieldReadsWhatTheTelexKeysCompose)
{
    TManualClock clock;
    TAudioMixer mixer{clock};
    TScriptMacroEngine engine;
    TObjectRegistry registry;
    registerExerciseObjects(registry);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typing.gmf"));
    {
        TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
        scene.SetDibAttr(320, 160);
        scene.SetViewTo(320, 160);
        auto field = std::make_unique<TDGObjTextfield>();
        SetUpShownObject(*field, TDGObjTextfield::Kind, QStringLiteral("Answer"), FieldRect);
        field->SetPropFromText(u"Size", u"20");
        field->SetPropFromText(u"BorderSize", u"2");
        scene.AddObject(std::move(field));
        ASSERT_TRUE(scene.SaveToFile(file));
    }
    TDGViewer viewer(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
    viewer.setWindowTitle(QStringLiteral("input method window test"));
    viewer.setGeometry(40, 40, 640, 320);
    ASSERT_TRUE(viewer.LoadFromFile(file));
    viewer.Play();
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const auto frames = [&] {
        clock.Advance(30);
        viewer.Player().Tick();
        QCoreApplication::processEvents();
    };
    frames();
    const QPoint centre(FieldRect.center().x() * 2, FieldRect.center().y() * 2);
    const QString clicked = ClickOnScreen(viewer.mapToGlobal(centre));
    ASSERT_TRUE(clicked.isEmpty()) << clicked.toStdString();
    auto* answer = dynamic_cast<TDGObjTextfield*>(viewer.Player().MainScene().GetObjectName(u"Answer"));
    ASSERT_NE(answer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            frames();
            return viewer.Player().MainScene().FocusedObj() == answer && QGuiApplication::focusObject() == &viewer;
        },
        5000))
        << "the field did not take the focus";
    // The space ends the word, which the engine then commits.
    const QString typed = XDoTool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("ddieemr ")});
    ASSERT_TRUE(typed.isEmpty()) << typed.toStdString();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            frames();
            return answer->Text().trimmed() == QStringLiteral("điểm");
        },
        10000))
        << "the field reads \"" << answer->Text().toStdString() << "\"";
}

}  // namespace
}  // namespace kv::test
