/*
 * Keeps a small table of text cells in memory and gives scripts two ways to it. Numbered
 * properties work on a current cell, whose place is held in FCol and FRow, while direct calls name
 * column and row themselves; both end in GetData and SetData. Places count from 1, and the current
 * cell is checked against the table only when it is used, so it may point outside. A cell's own
 * valueData decides whether the number or the text of an access counts.
 */
#include "objects/interactive/data_table/dg_obj_data_table.h"

#include "graphics/text/case_fold.h"
#include "graphics/text/number_text.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

namespace kv {

TDGObjDataTable::TDGObjDataTable() : TDGObjBase(BlankObject)
{
    TDGObjDataTable::Create();
}

// Create is not called here: the cell place starts at 0, 0 from the member initializers, and
// FStyle is not set to Kind until Create or CopyFrom runs.
TDGObjDataTable::TDGObjDataTable(TBlankObject blank) : TDGObjBase(blank) {}

void TDGObjDataTable::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FContent = {};
    FRow = 0;
    FCol = 0;
}

void TDGObjDataTable::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FRow = 0;
    FCol = 0;
}

bool TDGObjDataTable::ReadFromStream(TByteReader& in, int32_t version)
{
    // Emptied before the base reads, since emptying afterwards would wipe the rows the record has
    // just brought.
    FContent = {};
    return TDGObjBase::ReadFromStream(in, version);
}

void TDGObjDataTable::SetTable(QStringView text)
{
    // A false result means the table was cut at MaxCells, not refused; without a parent the cut
    // goes unlogged.
    if (!FContent.SetTable(text) && FParent)
        FParent->Log(QStringLiteral("data table '%1': rows past %2 cells dropped")
                         .arg(FName)
                         .arg(TDataTableContent::MaxCells));
}

// --- the property text and scripts ---

void TDGObjDataTable::KindProps(TPropTextIo& io)
{
    // A clone takes the table whole, every row as it is.
    io.Textual(
        {u"Data", pnText}, FContent, [](const TDataTableContent& table) { return table.Text(); },
        [this](QStringView value, TDataTableContent&) { SetTable(value); });
}

void TDGObjDataTable::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnData: SetData(FCol, FRow, value, text); break;
    // Stored without a range check, so a script may set Row and Column in either order.
    case pnRow: FRow = RoundHalfEven<int32_t>(value); break;
    case pnColumn: FCol = RoundHalfEven<int32_t>(value); break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjDataTable::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnData: {
        const uint8_t kind = GetData(FCol, FRow, value, text);
        // GetData's 0 for a cell outside the table becomes 2, the number kind.
        return kind == 0 ? 2 : kind;
    }
    case pnRow: value = FRow; return 2;
    case pnColumn: value = FCol; return 2;
    case pnColCount: value = ColCount(); return 2;
    case pnRowCount: value = RowCount(); return 2;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjDataTable::OfferKindProps(TDataStringList& list)
{
    for (const int number : {pnRow, pnColumn, pnData, pnRowCount, pnColCount, pnText})
        AddPropertyName(list, number);
}

// --- cells and rows ---

int32_t TDGObjDataTable::ColumnOfName(const QString& name) const
{
    for (size_t i = 0; i < FContent.Columns.size(); ++i) {
        // The first match wins when two columns share a name. The 0 for no match is rejected by
        // InColumns, so a result can go straight into GetData or SetData.
        if (SameAsciiCaseBlind(FContent.Columns[i].FName, name))
            return int32_t(i + 1);
    }
    return 0;
}

uint8_t TDGObjDataTable::GetData(int32_t column, int32_t row, double& value, QString& text) const
{
    if (!InRows(row) || !InColumns(column))
        return 0;
    // InColumns checks the column list, not this row's FData, so each row must hold one cell per
    // column. Column 2 of row 3 is Rows[2].FData[1].
    const TDataStringItem& cell = FContent.Rows[size_t(row - 1)].FData[size_t(column - 1)];
    if (cell.valueData == dcNumber) {
        value = StrValueToFloat(cell.valueString);
        return 2;
    }
    text = cell.valueString;
    return 3;
}

bool TDGObjDataTable::SetData(int32_t column, int32_t row, double value, const QString& text)
{
    if (!InRows(row))
        return false;
    if (InColumns(column)) {
        TDataStringItem& cell = FContent.Rows[size_t(row - 1)].FData[size_t(column - 1)];
        // The cell's type stays as it is: a number cell ignores text, any other ignores value.
        cell.valueString = cell.valueData == dcNumber ? FloatToStrValue(value) : text;
    }
    return true;
}

int32_t TDGObjDataTable::AddNewRow()
{
    FContent.Rows.push_back(FContent.NewRow());
    FRow = RowCount();
    return FRow;
}

int32_t TDGObjDataTable::InsertNewRowAt(int32_t row)
{
    // RowCount + 1 is allowed because it inserts at the end: with 3 rows, 4 appends, while 5
    // returns 0 and leaves FRow alone.
    if (row < 1 || row > RowCount() + 1)
        return 0;
    FContent.Rows.insert(FContent.Rows.begin() + (row - 1), FContent.NewRow());
    FRow = row;
    return row;
}

bool TDGObjDataTable::DeleteRow(int32_t row)
{
    if (!InRows(row))
        return false;
    FContent.Rows.erase(FContent.Rows.begin() + (row - 1));
    return true;
}

void TDGObjDataTable::ClearData()
{
    // The columns and the current cell place stay; reads answer 0 until rows are added again.
    FContent.Rows.clear();
}

int32_t TDGObjDataTable::IndexOf(int32_t column, const QString& value) const
{
    if (!InColumns(column))
        return 0;
    // Number cells are compared as numbers, so "5" finds a cell holding "5.00"; in a text cell
    // those two differ.
    const double number = StrValueToFloat(value);
    for (size_t i = 0; i < FContent.Rows.size(); ++i) {
        const TDataStringItem& cell = FContent.Rows[i].FData[size_t(column - 1)];
        const bool match = cell.valueData == dcNumber ? StrValueToFloat(cell.valueString) == number
                                                      : SameAsciiCaseBlind(cell.valueString, value);
        if (match)
            return int32_t(i + 1);
    }
    return 0;
}

}  // namespace kv
