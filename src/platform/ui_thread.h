#pragma once

// For Q_ASSERT(OnUiThread()) where the shared state is entered.
#include <QtGlobal>
#include <functional>
#include <memory>

namespace kv {

// Scenes, scripts, tables, formulas and bitmap fonts share state without
// locks (the one font manager, the open-table slots, the formula budget, the
// symbol cache, the runs of a scene's scripts): all of it is used on the
// user-interface thread only, and debug builds check that where it is
// entered. True also before the application exists (a fuzz harness has none).
bool OnUiThread();

// What a call posted to the UI thread is for: the call runs only while the
// token lives. Its owner makes it and lets it go on the UI thread, so a call
// never reaches an owner that has gone.
using TUiToken = std::shared_ptr<const int>;
inline TUiToken MakeUiToken()
{
    return std::make_shared<const int>(0);
}

// From any thread: runs `call` on the UI thread at a later pass of its event
// loop, never inside the caller, unless the owner's token has gone by then.
// Nothing runs without an application.
void PostToUiThread(std::weak_ptr<const int> owner, std::function<void()> call);

}  // namespace kv
