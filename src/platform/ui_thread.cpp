#include "platform/ui_thread.h"

#include "platform/thread_handover.h"

#include <QCoreApplication>
#include <QThread>

namespace kv {

bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

namespace {

// What a sender wrote before it posted a call is the call's to read. The
// hand-over is marked as Qt's event queue orders it: on one address, which
// the call takes over before it reads anything the queue holds for it.
char PostedCall;

}  // namespace

// The application is the receiver: it outlives every sender, and pool tasks
// end before it goes, since it waits for the global pool as it goes.
void PostToUiThread(std::weak_ptr<const int> owner, std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    HandOver(&PostedCall);
    QMetaObject::invokeMethod(
        app,
        [owner = std::move(owner), call = std::move(call)] {
            TakeOver(&PostedCall);
            if (!owner.expired())
                call();
        },
        Qt::QueuedConnection);
}

}  // namespace kv
