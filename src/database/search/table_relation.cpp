#include "database/search/table_relation.h"

#include "database/index/index_compare.h"
#include "database/search/key_search.h"
#include "database/search/search_state.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "platform/rounding.h"

#include <optional>

namespace kv {

namespace {

int Sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

// The related record's key against the master's: negative when smaller; no
// value when the two cannot be compared (the probe then counts as smaller).
std::optional<int> CompareKeys(const TStructItem& related, const TStructItem& master)
{
    switch (related.FieldType()) {
    case ftAnsiString: return StrCompEx(related.FsView(), master.FsView());
    case ftChar:
    case ftByte: return Sign(int64_t(related.Fb()) - master.Fb());
    case ftWord: return Sign(int64_t(related.Fw()) - master.Fw());
    case ftSmallInt: return Sign(int64_t(related.Fi()) - master.Fi());
    case ftLongInt: return Sign(int64_t(related.Fl()) - master.Fl());
    case ftReal:
    case ftFloat:
        // Reals are matched to the nearest thousand: values closer than 500
        // count as equal. Stored relations were made that way, so it stays.
        return Sign(RoundHalfEven<int64_t>((related.GetDataValue() - master.GetDataValue()) / 1000));
    case ftDate: {
        const QDate a = related.Fd().ToDate(), b = master.Fd().ToDate();
        if (!a.isValid() || !b.isValid())
            return std::nullopt;  // an empty date matches nothing
        return Sign(a.toJulianDay() - b.toJulianDay());
    }
    default: return std::nullopt;
    }
}

}  // namespace

bool SetRelation(TODFFile& table, TODFFile* ODF, QStringView AName)
{
    if (!ODF || AName.isEmpty()) {
        if (TODFSearchState* state = table.SearchStateIfAny()) {
            state->odfRelation.pArea = nullptr;
            state->odfRelation.pRelate = nullptr;
        }
        return true;
    }
    if (table.State() != odfOk)
        return false;
    TStructItem* own = table.GetStructOfName(AName);
    TStructItem* other = ODF->GetStructOfName(AName);
    if (!own || !other || own->FieldType() != other->FieldType())
        return false;
    TODFRelation& relation = table.SearchState().odfRelation;
    relation.pArea = ODF;
    relation.pRelate = own;
    ODF->SearchState().odfRelation.pField = other;
    return true;
}

void RelationSeek(TODFFile& table)
{
    TODFSearchState* state = table.SearchStateIfAny();
    if (!state || state->FRelating || !state->odfRelation.pArea || !state->odfRelation.pRelate)
        return;
    TODFFile& related = *state->odfRelation.pArea;
    TODFSearchState* relatedState = related.SearchStateIfAny();
    if (related.State() != odfOk || !relatedState || !relatedState->odfRelation.pField)
        return;
    // A table that relates back to one whose relation is running leaves it
    // where it is: that table has just been moved by its caller, and a cycle
    // of relations ends there.
    if (relatedState->FRelating)
        return;
    state->FRelating = true;
    const TStructItem& key = *relatedState->odfRelation.pField;
    const TStructItem& master = *state->odfRelation.pRelate;
    if (!BinarySearch(related, [&] { return CompareKeys(key, master).value_or(-1); }).found)
        related.Go(related.Reccount());
    state->FRelating = false;
}

}  // namespace kv
