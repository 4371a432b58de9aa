#pragma once

#include <QLoggingCategory>

namespace kv {

// Log lines of the table database: what it met and went on from, such as a
// table file holding fewer records than its header counts or a formula
// stopped for doing too much work.
Q_DECLARE_LOGGING_CATEGORY(lcTables)

}  // namespace kv
