#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace kv {

bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

// The application is the receiver: it outlives every sender, and pool tasks
// end before it goes, since it waits for the global pool as it goes.
void PostToUiThread(std::weak_ptr<const int> owner, std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [owner = std::move(owner), call = std::move(call)] {
            if (!owner.expired())
                call();
        },
        Qt::QueuedConnection);
}

}  // namespace kv
