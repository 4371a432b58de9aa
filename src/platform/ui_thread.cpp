#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace kv {

bool OnUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

}  // namespace kv
