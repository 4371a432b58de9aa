#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace kv::test {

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

// A bus of the test's own with the fake service on it, so that neither the
// desktop nor other tests see what the switch asks.
struct TPrivateBus {
    static bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty(); }
    void Start()
    {
        bus.start(QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")),
                  {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                   QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForStarted(5000));
        ASSERT_TRUE(bus.waitForReadyRead(5000));
        address = QString::fromLocal8Bit(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
    }
    ~TPrivateBus()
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

struct TPrivateBusTest : ::testing::Test {
    void SetUp() override
    {
        if (!TPrivateBus::Available())
            GTEST_SKIP() << "dbus-daemon is not installed, so no private bus can be started";
        ASSERT_NO_FATAL_FAILURE(bus.Start());
    }
    TPrivateBus bus;
};

}  // namespace kv::test
