#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PostToUiThread, ACallRunsLaterOnTheUiThreadWhileItsOwnerLives)
{
    TUiToken owner = MakeUiToken();
    std::vector<int> ran;
    PostToUiThread(owner, [&] { ran.push_back(1); });
    EXPECT_TRUE(ran.empty()) << "not inside the caller";
    QThread* uiThread = QThread::currentThread();
    QThread* ranOn = nullptr;
    QThreadPool::globalInstance()->start([&, weak = std::weak_ptr(owner)] {
        PostToUiThread(weak, [&] {
            ranOn = QThread::currentThread();
            ran.push_back(2);
        });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 2; }, 5000));
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(ranOn, uiThread);

    PostToUiThread(owner, [&] { ran.push_back(3); });
    owner.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.size(), 2u) << "a call for an owner that has gone";
}

}  // namespace
}  // namespace kv
