#pragma once

#include "graphics/text/data_string_list.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace kv {

// The column types, as a cell's datum keeps them.
enum TDataColumnType : uint8_t { dcNumber = 2, dcText = 3 };

struct TDataColumnInfo {
    uint8_t FType = dcText;
    QString FName;
};

// One row: a cell per column, its text and the type it was made with. A
// number cell holds its number as text, "0" when new.
struct TRowDataContent {
    std::vector<TDataStringItem> FData;
};

// A data table's columns and rows, and their one text form. The header
// lists each column i as "\i=0:Name" (number) or "\i=1:Name" (text); each
// row lists its cells as "\i=text"; header and every row end with ESC. In
// cell texts CR LF is 0x01 "_", a lone CR 0x01 "r", a lone LF 0x01 "n",
// a backslash 0x01 "^", ESC 0x01 "e" and 0x01 itself 0x01 "1", so that no
// cell cuts its row or reads back as another text. A table without
// columns is the empty text.
struct TDataTableContent {
    std::vector<TDataColumnInfo> Columns;
    std::vector<TRowDataContent> Rows;

    // Texts from scenes and scripts are held to this many cells: rows past
    // it are dropped. A table of a lesson is some hundreds.
    static constexpr size_t MaxCells = size_t(1) << 18;

    // Replaces columns and rows by those of a text, in which ESC, CR, LF and
    // CR LF end lines alike; false when rows were dropped at MaxCells.
    bool SetTable(QStringView text);
    QString Text() const;
    // A row of new cells, one per column.
    TRowDataContent NewRow() const;
    // The row with the cells that the entries of line ("\i=text" …) name.
    TRowDataContent ReadRow(QStringView line) const;
    // The row's entries, as a row of the text form says them.
    static QString RowText(const TRowDataContent& row);
};

QString EscapeCellText(QStringView text);
// Also reads the texts written before lone line breaks were escaped.
QString UnescapeCellText(QStringView text);

}  // namespace kv
