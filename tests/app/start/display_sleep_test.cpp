/*
 * Runs the display-sleep object against a fake desktop service on a private bus and compares the
 * calls the fake recorded. Requests go out without waiting for the answer, so the tests wait on
 * KeepingDisplayOn, Asking or the number of calls before they judge the outcome.
 */
#include "app/display/display_sleep.h"

#include "start/private_bus.h"

namespace kv {
namespace {

using DisplaySleep = test::TPrivateBusTest;

TEST_F(DisplaySleep, KeepingTheDisplayOnTakesACookieAndAllowingSleepGivesItBack)
{
    bus.OfferService();
    TDisplaySleep sleep(bus.Connect(QStringLiteral("program")));
    sleep.SetDisplaySleep(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sleep.KeepingDisplayOn(); }, 5000));
    // Asked twice, the desktop holds one request.
    sleep.SetDisplaySleep(false);
    sleep.SetDisplaySleep(true);
    EXPECT_FALSE(sleep.KeepingDisplayOn());
    ASSERT_TRUE(bus.WaitForCalls(2));
    // Three requests make two calls: the repeated one adds no Inhibit, and UnInhibit carries the
    // cookie.
    EXPECT_EQ(bus.fake.Calls,
              (std::vector<QString>{QStringLiteral("Inhibit Kavoti5: a lesson is playing"),
                                    QStringLiteral("UnInhibit 42")}));
}

TEST_F(DisplaySleep, SleepAllowedWhileTheDesktopIsAnsweringIsGivenBackOnItsAnswer)
{
    bus.OfferService();
    TDisplaySleep sleep(bus.Connect(QStringLiteral("program")));
    sleep.SetDisplaySleep(false);
    // No event loop runs between the two requests, so the cookie is not yet known here and can be
    // given back only later.
    sleep.SetDisplaySleep(true);
    ASSERT_TRUE(bus.WaitForCalls(2));
    EXPECT_EQ(bus.fake.Calls.back(), QStringLiteral("UnInhibit 42"));
    EXPECT_FALSE(sleep.KeepingDisplayOn());
}

TEST_F(DisplaySleep, WithoutTheServiceNothingChangesButALine)
{
    QDBusConnection program = bus.Connect(QStringLiteral("program"));
    TDisplaySleep sleep(program);
    ::testing::internal::CaptureStderr();
    sleep.SetDisplaySleep(false);
    // The bus answers at once that no one holds the name.
    const bool answered = QTest::qWaitFor([&] { return !sleep.Asking(); }, 5000);
    // The capture is ended before the assertion, whose early return would otherwise leave stderr
    // captured.
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answered);
    EXPECT_NE(terminal.find("Failed to disable screensaver"), std::string::npos) << terminal;
    EXPECT_FALSE(sleep.KeepingDisplayOn());
    sleep.SetDisplaySleep(true);
    EXPECT_FALSE(sleep.KeepingDisplayOn());
}

}  // namespace
}  // namespace kv
