#include "platform/ui_thread.h"

#include "platform/thread_handover.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <memory>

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

constexpr int TaskStart = 0;

// A capture that notes the thread it goes on.
struct TNotesItsEnd {
    explicit TNotesItsEnd(std::atomic<QThread*>* where) : endedOn(where) {}
    ~TNotesItsEnd() { *endedOn = QThread::currentThread(); }
    std::atomic<QThread*>* endedOn;
};

TEST(PostToUiThread, ACallFromAnotherThreadIsFreedWithItsCapturesOnTheUiThread)
{
    // A call and its captures may hold what only the UI thread may free (a
    // Qt object, a scene object's last reference), so the sender's thread
    // never frees them, also when the owner has gone before the call runs.
    enum TOwner { Stays, GoneBeforePosting, GoneAfterPosting };
    for (const TOwner when : {Stays, GoneBeforePosting, GoneAfterPosting}) {
        TUiToken owner = MakeUiToken();
        const std::weak_ptr<const int> weak = owner;
        if (when == GoneBeforePosting)
            owner.reset();
        std::atomic<QThread*> endedOn = nullptr;
        bool ran = false;
        // Held by the task too: it may still be leaving count_down when the wait ends.
        const auto posted = std::make_shared<std::latch>(1);
        std::function<void()> task = [&, posted] {
            TakeOver(&TaskStart);
            auto capture = std::make_shared<TNotesItsEnd>(&endedOn);
            PostToUiThread(weak, [&ran, capture = std::move(capture)] { ran = true; });
            posted->count_down();
        };
        // The pool's start orders the task after what came before it.
        HandOver(&TaskStart);
        QThreadPool::globalInstance()->start(std::move(task));
        posted->wait();
        if (when == GoneAfterPosting)
            owner.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return endedOn != nullptr; }, 5000)) << when;
        EXPECT_EQ(endedOn, QThread::currentThread()) << when;
        EXPECT_EQ(ran, when == Stays) << when;
    }
}

}  // namespace
}  // namespace kv
