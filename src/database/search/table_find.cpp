#include "database/search/table_find.h"

#include "database/formula/odf_formula.h"
#include "database/search/search_state.h"
#include "database/table/odf_date.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "platform/date_number.h"
#include "platform/rounding.h"

namespace kv {

namespace {

bool IsAnswer(const TFormulaValue& v)
{
    return (v.type == vtNumber || v.type == vtLogical) && v.value > 0;
}

// Moves on from FFindingAt + 1 to the first record the find formula answers.
uint32_t FindFrom(TODFFile& table, TODFSearchState& state)
{
    while (state.FFindingAt < table.Reccount()) {
        if (!table.Go(++state.FFindingAt))
            return 0;
        if (IsAnswer(state.FFindingFormula->Value()))
            return state.FFindingAt;
    }
    return 0;
}

// Whether a value of this type may be written into the field at all.
bool Fits(uint8_t valueType, uint8_t fieldType)
{
    switch (valueType) {
    case vtNumber: return (fieldType >= ftByte && fieldType <= ftLogical) || fieldType == ftFloat;
    case vtText: return fieldType == ftAnsiString || fieldType == ftChar || fieldType == ftWideString;
    case vtDate: return fieldType == ftDate;
    case vtLogical: return fieldType == ftLogical;
    default: return false;
    }
}

// Writes one value; false when the field takes nothing of this type.
bool WriteValue(TStructItem& field, const TFormulaValue& v)
{
    const uint8_t type = field.FieldType();
    if (v.type == vtText) {
        if (type != ftAnsiString && type != ftChar && type != ftWideString)
            return false;
        field.SetDataString(v.text);
        return true;
    }
    if (v.type == vtDate) {
        if (type != ftDate)
            return false;
        TODFDate date;
        date.FromDate(NumberToDate(v.value));
        field.SetFd(date);
        return true;
    }
    if (v.type != vtNumber && v.type != vtLogical)
        return false;
    // Whole numbers are kept in the field's width, higher bits dropped.
    const auto whole = uint64_t(RoundHalfEven<int64_t>(v.value));
    switch (type) {
    case ftChar:
    case ftByte: field.SetFb(uint8_t(whole)); return true;
    case ftWord: field.SetFw(uint16_t(whole)); return true;
    case ftSmallInt: field.SetFi(int16_t(uint16_t(whole))); return true;
    case ftLongInt: field.SetFl(int32_t(uint32_t(whole))); return true;
    case ftReal: return field.SetFr(v.value);
    case ftLogical: field.SetFlog(v.value != 0); return true;
    case ftFloat: field.SetFe(v.value); return true;
    default: return false;
    }
}

}  // namespace

uint32_t Find(TODFFile& table, QStringView AFor)
{
    if (table.State() != odfOk)
        return 0;
    TODFSearchState& state = table.SearchState();
    state.FFindingFormula = ParseODFFormula(&table, AFor);
    state.FFindingAt = 1;
    if (table.Reccount() == 0 || !table.Go(1))
        return 0;
    const TFormulaValue first = state.FFindingFormula->Value();
    if (IsAnswer(first))
        return 1;
    // A text or date formula never answers; a record without a value (an
    // empty date, say) only passes the search on.
    if (first.type == vtText || first.type == vtDate)
        return 0;
    return FindFrom(table, state);
}

uint32_t FindNext(TODFFile& table)
{
    TODFSearchState* state = table.SearchStateIfAny();
    if (table.State() != odfOk || !state || !state->FFindingFormula)
        return 0;
    return FindFrom(table, *state);
}

uint32_t Replace(TODFFile& table, QStringView AField, QStringView ARep, QStringView ACriteria)
{
    // Any writable table, whatever share flags it was opened with.
    TStructItem* field = table.GetStructOfName(AField);
    if (table.State() != odfOk || table.ReadOnly() || !field)
        return 0;
    const auto value = ParseODFFormula(&table, ARep);
    const auto condition = ACriteria.isEmpty() ? nullptr : ParseODFFormula(&table, ACriteria);
    TODFSearchState& state = table.SearchState();
    uint32_t written = 0;
    bool checked = false;
    const uint32_t count = table.Reccount();
    // 1 written, 0 passed over, -1 the field cannot take the formula's values.
    auto replaceCurrent = [&]() -> int {
        if (condition) {
            const TFormulaValue c = condition->Value();
            if ((c.type != vtNumber && c.type != vtLogical) || c.value == 0)
                return 0;
        }
        const TFormulaValue v = value->Value();
        // The first value decides whether the field can take the formula at
        // all; records without a value (an empty date) are passed over.
        if (v.type == vtNone)
            return 0;
        if (!checked && !Fits(v.type, field->FieldType()))
            return -1;
        checked = true;
        return WriteValue(*field, v) ? 1 : 0;
    };
    // A record counts once it has reached the file: when a write-back fails,
    // the one changed last is still in the buffer, and the replace stops.
    bool pending = false;
    for (uint32_t k = 1; k <= count; ++k) {
        if (!table.Go(k))
            return written - pending;
        const int result = replaceCurrent();
        if (result < 0)
            return 0;
        written += uint32_t(result);
        pending = result > 0;
        if (state.OnProgress)
            state.OnProgress(&table, k);
    }
    return table.WriteRecord() ? written : written - pending;
}

}  // namespace kv
