#pragma once

// For Q_ASSERT(OnUiThread()) where the shared state is entered.
#include <QtGlobal>

namespace kv {

// Scenes, scripts, tables, formulas and bitmap fonts share state without
// locks (the one font manager, the open-table slots, the formula budget, the
// symbol cache, the runs of a scene's scripts): all of it is used on the
// user-interface thread only, and debug builds check that where it is
// entered. True also before the application exists (a fuzz harness has none).
bool OnUiThread();

}  // namespace kv
