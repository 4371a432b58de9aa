#pragma once

#include <cstdint>

namespace kv {

class TODFFile;

// The work of one evaluation of a formula. The outermost group evaluated
// starts it; the groups and functions inside share it. SUM visits every
// record, and a SUM inside a SUM visits them all again for each one, so a
// short formula can ask for more work than the player could ever finish:
// past its budget of record visits the evaluation stops, says so once in the
// log, and gives no value. Formulas run on the one user-interface thread.
class TFormulaWork {
public:
    explicit TFormulaWork(uint64_t visitBudget);
    ~TFormulaWork();
    TFormulaWork(const TFormulaWork&) = delete;
    TFormulaWork& operator=(const TFormulaWork&) = delete;

    // Counts one record visit on `table`; false once the budget is spent,
    // and for the rest of the evaluation.
    static bool Visit(const TODFFile* table);
    static bool Stopped();
};

}  // namespace kv
