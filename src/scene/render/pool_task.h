#pragma once

#include <functional>

namespace kv {

// Starts `run` as one long-running task of Qt's global thread pool: painted
// from a thread of that pool, the raster engine fills its spans itself
// instead of handing them to the pool and waiting, and a thread kept warm
// keeps its caches. The pool's maximum is raised by one, so that the task
// never takes a thread the pool's other users count on. The starter stops
// the task and waits for its end (a task still running would hang the
// program's exit), then gives the thread back with EndPoolTask.
void StartPoolTask(std::function<void()> run);
void EndPoolTask();

}  // namespace kv
