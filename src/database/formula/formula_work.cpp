/*
 * Keeps one count of record visits for the whole program, so that nested sums cannot run on
 * without end. The outermost TFormulaWork object resets the count, inner ones just raise the
 * depth, and once Visit has refused a record it refuses all further ones until the next outermost
 * object starts.
 */
#include "database/formula/formula_work.h"

#include "database/table/odf_file.h"
#include "database/table/table_log.h"
#include "platform/ui_thread.h"

#include <QFileInfo>

namespace kv {

namespace {

struct TWork {
    int depth = 0;
    uint64_t budget = 0;
    uint64_t visits = 0;
    bool stopped = false;
};

// One budget for the program, without a lock: table formulas are evaluated
// on the user-interface thread only.
TWork& Current()
{
    Q_ASSERT(OnUiThread());
    static TWork work;
    return work;
}

}  // namespace

TFormulaWork::TFormulaWork(uint64_t visitBudget)
{
    TWork& work = Current();
    // An inner object's budget is ignored. The reset writes depth 1 because it overwrites the
    // increment just made.
    if (work.depth++ == 0)
        work = {1, visitBudget, 0, false};
}

TFormulaWork::~TFormulaWork()
{
    --Current().depth;
}

bool TFormulaWork::Visit(const TODFFile* table)
{
    TWork& work = Current();
    if (work.stopped)
        return false;
    if (++work.visits <= work.budget)
        return true;
    work.stopped = true;
    qCWarning(lcTables).noquote() << QStringLiteral("%1: a formula was stopped after %2 record visits")
                                         .arg(table ? QFileInfo(table->FileName()).fileName() : QString())
                                         .arg(work.budget);
    return false;
}

bool TFormulaWork::Stopped()
{
    return Current().stopped;
}

}  // namespace kv
