#include "app/display/display_sleep.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// The desktop's screen-saver service as far as the switch uses it: it hands
// out cookies and remembers what it was asked.
class TFakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    std::vector<QString> Calls;
    uint NextCookie = 41;

public slots:
    uint Inhibit(const QString& application, const QString& reason)
    {
        Calls.push_back(QStringLiteral("Inhibit %1: %2").arg(application, reason));
        return ++NextCookie;
    }
    void UnInhibit(uint cookie) { Calls.push_back(QStringLiteral("UnInhibit %1").arg(cookie)); }
};

// A bus of the test's own, so that neither the desktop nor other tests see
// what the switch asks.
struct DisplaySleep : ::testing::Test {
    void SetUp() override
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed, so no private bus can be started";
        bus.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                           QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted(5000));
        ASSERT_TRUE(bus.waitForReadyRead(5000));
        address = QString::fromLocal8Bit(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    void TearDown() override
    {
        for (const QString& name : names)
            QDBusConnection::disconnectFromBus(name);
        if (bus.state() != QProcess::NotRunning) {
            bus.terminate();
            bus.waitForFinished(5000);
        }
    }
    QDBusConnection Connect(const QString& name)
    {
        names.push_back(name);
        return QDBusConnection::connectToBus(address, name);
    }
    void OfferService()
    {
        QDBusConnection service = Connect(QStringLiteral("service"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &fake,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }
    // The service answers through the event loop of this thread.
    bool WaitForCalls(size_t n)
    {
        return QTest::qWaitFor([&] { return fake.Calls.size() >= n; }, 5000);
    }

    QProcess bus;
    QString address;
    std::vector<QString> names;
    TFakeScreenSaver fake;
};

TEST_F(DisplaySleep, KeepingTheDisplayOnTakesACookieAndAllowingSleepGivesItBack)
{
    OfferService();
    TDisplaySleep sleep(Connect(QStringLiteral("program")));
    sleep.SetDisplaySleep(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleep.KeepingDisplayOn(); }, 5000));
    // Asked twice, the desktop holds one request.
    sleep.SetDisplaySleep(false);
    sleep.SetDisplaySleep(true);
    EXPECT_FALSE(sleep.KeepingDisplayOn());
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(fake.Calls, (std::vector<QString>{QStringLiteral("Inhibit Kavoti5: a lesson is playing"),
                                                QStringLiteral("UnInhibit 42")}));
}

TEST_F(DisplaySleep, SleepAllowedWhileTheDesktopIsAnsweringIsGivenBackOnItsAnswer)
{
    OfferService();
    TDisplaySleep sleep(Connect(QStringLiteral("program")));
    sleep.SetDisplaySleep(false);
    sleep.SetDisplaySleep(true);
    ASSERT_TRUE(WaitForCalls(2));
    EXPECT_EQ(fake.Calls.back(), QStringLiteral("UnInhibit 42"));
    EXPECT_FALSE(sleep.KeepingDisplayOn());
}

TEST_F(DisplaySleep, WithoutTheServiceNothingChangesButALine)
{
    QDBusConnection program = Connect(QStringLiteral("program"));
    TDisplaySleep sleep(program);
    ::testing::internal::CaptureStderr();
    sleep.SetDisplaySleep(false);
    // The bus answers at once that no one holds the name.
    const bool answered = QTest::qWaitFor([&] { return !sleep.Asking(); }, 5000);
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    EXPECT_NE(terminal.find("Failed to disable screensaver"), std::string::npos) << terminal;
    EXPECT_FALSE(sleep.KeepingDisplayOn());
    sleep.SetDisplaySleep(true);
    EXPECT_FALSE(sleep.KeepingDisplayOn());
}

}  // namespace
}  // namespace kv

#include "display_sleep_test.moc"
