#include "database/search/search_state.h"

#include "database/formula/odf_formula.h"
#include "platform/ui_thread.h"

#include <algorithm>
#include <vector>

namespace kv {

namespace {

// Every live state, so that a table that goes away can be taken out of the
// relations of the others. Tables live on the one user-interface thread.
std::vector<TODFSearchState*>& LiveStates()
{
    Q_ASSERT(OnUiThread());
    // Never freed: tables held in statics may go after this list would have.
    static auto* states = new std::vector<TODFSearchState*>;
    return *states;
}

}  // namespace

TODFSearchState::TODFSearchState(TODFFile& owner) : FOwner(owner)
{
    LiveStates().push_back(this);
}

TODFSearchState::~TODFSearchState()
{
    auto& states = LiveStates();
    states.erase(std::remove(states.begin(), states.end(), this), states.end());
    for (TODFSearchState* other : states)
        if (other->odfRelation.pArea == &FOwner)
            other->odfRelation = TODFRelation();
}

}  // namespace kv
