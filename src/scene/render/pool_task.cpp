#include "scene/render/pool_task.h"

#include "platform/thread_handover.h"

#include <QThreadPool>

namespace kv {

namespace {

// The hand-over of a new task is marked on an address of its own: the task
// finds what it runs only by reading what the pool holds for it, which must
// already be taken over then. The task is made before the mark, so that it
// too counts as handed over.
char TaskStart;

}  // namespace

void StartPoolTask(std::function<void()> run)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() + 1);
    QRunnable* task = QRunnable::create([run = std::move(run)] {
        TakeOver(&TaskStart);
        run();
    });
    HandOver(&TaskStart);
    pool->start(task);
}

void EndPoolTask()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(pool->maxThreadCount() - 1);
}

}  // namespace kv
