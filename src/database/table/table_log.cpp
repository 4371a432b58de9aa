/*
 * Defines the kv.tables logging category that the table code writes to.
 */
#include "database/table/table_log.h"

namespace kv {

Q_LOGGING_CATEGORY(lcTables, "kv.tables")

}  // namespace kv
