#include "database/formula/formula_table.h"

#include "database/formula/odf_formula.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/open_tables.h"
#include "database/table/struct_item.h"
#include "platform/date_number.h"

namespace kv {

namespace {

// A qualifier names a slot when its characters, every non-digit read as 0,
// form a number from 1 to 40 ("A3" is slot 3).
int SlotNumber(QStringView qualifier)
{
    int n = 0;
    for (QChar c : qualifier) {
        n = n * 10 + (c.isDigit() ? c.digitValue() : 0);
        if (n > OpenTableSlots)
            return 0;
    }
    return n;
}

// The slot of the table a qualifier names, 0 for the formula's own table.
int QualifiedSlot(QStringView qualifier)
{
    if (qualifier.isEmpty())
        return 0;
    if (const int slot = SlotNumber(qualifier); slot >= 1)
        return OpenTableAt(slot) ? slot : 0;
    for (int slot = 1; slot <= OpenTableSlots; ++slot) {
        TODFFile* table = OpenTableAt(slot);
        if (table && table->ODFName().compare(qualifier, Qt::CaseInsensitive) == 0)
            return slot;
    }
    return 0;
}

}  // namespace

TFormulaField ResolveFormulaField(TODFFile* own, QStringView word)
{
    const qsizetype dot = word.indexOf(u'.');
    TFormulaField field;
    field.slot = dot < 0 ? 0 : QualifiedSlot(word.first(dot));
    field.table = field.slot ? OpenTableAt(field.slot) : own;
    if (field.table == own)
        field.slot = 0;
    if (!field.table)
        return field;
    const TStructItem* item = field.table->GetStructOfName(dot < 0 ? word : word.sliced(dot + 1));
    for (int i = 0; item && i < field.table->FieldCount(); ++i)
        if (field.table->GetField(i) == item)
            field.index = i;
    return field;
}

TODFFile* FormulaFieldTable(TODFFile* table, int slot)
{
    return slot == 0 || OpenTableAt(slot) == table ? table : nullptr;
}

uint8_t ReadFormulaField(TODFFile* table, int index, double& value, QString& text)
{
    value = 0;
    text.clear();
    const TStructItem* item = table ? table->GetField(index) : nullptr;
    if (!item)
        return vtNumber;
    switch (item->FieldType()) {
    case ftAnsiString:
    case ftChar:
    case ftMemo:  // a memo reads as the name of its kind
    case ftWideString: text = item->GetDataStr(); return vtText;
    case ftLogical: value = item->Flog() ? -1 : 0; return vtNumber;
    case ftDate: {
        // An empty or broken date gives no value rather than stopping the search.
        const QDate date = item->Fd().ToDate();
        if (!date.isValid())
            return vtNone;
        value = DateToNumber(date);
        return vtDate;
    }
    default: value = item->GetDataValue(); return vtNumber;
    }
}

uint32_t FormulaRecNo(TODFFile* table)
{
    return table ? table->RecNo() : 0;
}

uint32_t FormulaReccount(TODFFile* table)
{
    return table ? table->Reccount() : 0;
}

bool FormulaGo(TODFFile* table, uint32_t position)
{
    return table && table->Go(position);
}

}  // namespace kv
