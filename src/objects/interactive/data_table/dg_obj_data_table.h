#pragma once

#include "objects/interactive/data_table/data_table_text.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

// The data table: a small in-memory table of typed columns and rows that
// scripts keep as a working store, cell by cell by column number or name.
// Its content is stored as its table text ("Data"); it draws nothing and
// takes no input. Accesses outside the rows or columns answer 0, false or
// nothing and change nothing. Columns come only from a header.
class TDGObjDataTable : public TDGObjBase, public TObjDataTable {
public:
    static constexpr uint8_t Kind = 43;

    TDGObjDataTable();
    explicit TDGObjDataTable(TBlankObject blank);

    void Create() override;
    // The base copy, the columns and the rows as they are; no current cell.
    void CopyFrom(const TDGObjBase& source) override;
    // Reading replaces the table with the record's.
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    void Draw(TDGDibContext&) override {}

    // --- cells, rows and columns counted from 1 ---
    TObjDataTable* AsDataTable() override { return this; }
    int32_t ColumnOfName(const QString& name) const override;
    uint8_t GetData(int32_t column, int32_t row, double& value, QString& text) const override;
    // A number cell keeps the number with 2 decimals; false outside the rows only.
    bool SetData(int32_t column, int32_t row, double value, const QString& text) override;
    int32_t AddNewRow() override;
    // 1 .. RowCount + 1, else nothing and 0.
    int32_t InsertNewRowAt(int32_t row) override;
    bool DeleteRow(int32_t row) override;
    void ClearData() override;
    // column counted from 1 here.
    int32_t IndexOf(int32_t column, const QString& value) const override;

    // Replaces the table with the one a table text says.
    void SetTable(QStringView text);
    QString TableText() const { return FContent.Text(); }
    int32_t RowCount() const { return int32_t(FContent.Rows.size()); }
    int32_t ColCount() const { return int32_t(FContent.Columns.size()); }

protected:
    // The table's text ("Data"), which scripts reach as Text.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    bool InRows(int32_t row) const { return row >= 1 && row <= RowCount(); }
    bool InColumns(int32_t column) const { return column >= 1 && column <= ColCount(); }

    TDataTableContent FContent;
    int32_t FRow = 0;
    int32_t FCol = 0;
};

}  // namespace kv
