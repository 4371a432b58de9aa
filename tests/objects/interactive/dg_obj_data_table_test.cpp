/*
 * Checks the data table at two levels: TDataTableContent, which turns a text into columns and rows
 * and back, and TDGObjDataTable, the scene object that offers such a table to scripts. A text is a
 * header line, whose entries give a column's number, type and name, followed by a line for each
 * row. The first tests work on the content directly, the later ones change cells and rows through
 * the object and read them back by cell, by property, from a record or from a clone. Columns and
 * rows count from 1 on the object, while the content's vectors count from 0.
 */
#include "objects/interactive/data_table/dg_obj_data_table.h"

#include "objects/interactive/data_table/data_table_text.h"
#include "objects/support/kind_harness.h"
#include "objects/support/picture_scene.h"
#include "objects/support/property_access.h"
#include "scene/object/property_names.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kv::test {
namespace {

// Ends a line of the table text, the header line as well as a row. A cell that holds this
// character must therefore be escaped before it is written.
const QString Esc = QStringLiteral("\x1b");

// A number column Score and a text column Name, one row: 5 and An.
QString ScoreTable()
{
    return u"\\1=0:Score\\2=1:Name"_qs + Esc + u"\\1=5\\2=An"_qs + Esc;
}

// Joins the three results of one GetData call, so that a single comparison covers them. Kind is 2
// for a number, 3 for a text and 0 where there is no such cell.
struct TCell {
    uint8_t Kind;
    double Value;
    QString Text;
    bool operator==(const TCell&) const = default;
};

TCell Cell(const TObjDataTable& table, int32_t column, int32_t row)
{
    // The fields start at zero, so a missing cell compares equal to {0, 0, {}} only if GetData
    // puts nothing else into Value or Text.
    TCell cell{0, 0, {}};
    cell.Kind = table.GetData(column, row, cell.Value, cell.Text);
    return cell;
}

TEST(DataTableText, HeadersAndRowsReadAsTheirEntriesSay)
{
    const struct {
        const char* Name;
        QString Text;
        int Columns;  // of which the first is a number column when Number
        bool Number;
        int Rows;
    } cases[] = {
        {"score and name", ScoreTable(), 2, true, 1},
        {"a blank text", QString(), 0, false, 0},
        {"columns 1 and 3 give one column", u"\\1=1:A\\3=1:C"_qs + Esc, 1, false, 0},
        // The name is read after the next colon, wherever it stands.
        {"an entry without its colon takes the next one's name", u"\\1=0\\2=1:B"_qs + Esc, 1, true, 0},
        {"any type but 0 is text", u"\\1=x:A\\2=0:B"_qs + Esc + u"\\2=3"_qs + Esc, 2, false, 1},
        {"lines end at CR LF, CR and LF too", u"\\1=0:A\r\n\\1=1\r\\1=2\n\\1=3"_qs, 1, true, 3},
        {"blank rows are skipped", u"\\1=0:A"_qs + Esc + u"  "_qs + Esc + Esc + u"\\1=4"_qs + Esc, 1, true, 1},
        {"a row without entries keeps its defaults", u"\\1=0:A"_qs + Esc + u"x"_qs + Esc, 1, true, 1},
    };
    for (const auto& c : cases) {
        TDataTableContent table;
        // SetTable accepts all of these texts, even those with odd entries. An entry it can't use
        // changes the columns or rows but is no failure.
        EXPECT_TRUE(table.SetTable(c.Text)) << c.Name;
        // The counts are asserted because Columns[0] is read below; a wrong count ends the test
        // before that read.
        ASSERT_EQ(int(table.Columns.size()), c.Columns) << c.Name;
        ASSERT_EQ(int(table.Rows.size()), c.Rows) << c.Name;
        if (c.Columns > 0) {
            EXPECT_EQ(table.Columns[0].FType == dcNumber, c.Number) << c.Name;
        }
        // A row has one cell per column even when its line names fewer, as the row "x" does, so
        // code may index FData by column without checking the row's own size.
        for (const TRowDataContent& row : table.Rows)
            EXPECT_EQ(row.FData.size(), table.Columns.size()) << c.Name;
    }
}

TEST(DataTableText, CellTextsSurviveWritingAndReading)
{
    // An escaped character becomes the mark \x01 and one letter: CR LF is _, a lone CR r, a lone
    // LF n, a backslash ^, ESC e and the mark itself 1. CR LF counts as one unit, but LF CR gives
    // two marks. Some literals are split in two because a hex escape would otherwise take in a
    // following b, e or 1 as a further digit.
    const struct {
        const char* Name;
        QString Cell;
        QString Escaped;
    } cases[] = {
        {"CR LF", u"a\r\nb"_qs, u"a\x01_b"_qs},
        {"a backslash", u"c:\\bai"_qs, u"c:\x01^bai"_qs},
        {"a lone CR", u"a\rb"_qs, u"a\x01rb"_qs},
        {"a lone LF", u"a\nb"_qs, u"a\x01nb"_qs},
        {"LF CR", u"\n\r"_qs, u"\x01n\x01r"_qs},
        {"an equals sign and a Vietnamese word", u"x = m\u1ed9t"_qs, u"x = m\u1ed9t"_qs},
        {"ESC",
         u"a\x1b"
         "b"_qs,
         u"a\x01"
         "eb"_qs},
        {"the mark before n", u"\x01n"_qs,
         u"\x01"
         "1n"_qs},
    };
    std::vector<std::pair<std::string, QString>> cells;
    for (const auto& c : cases)
        cells.emplace_back(c.Name, c.Cell);
    // Every control character, before each letter that follows the mark.
    for (char16_t code = 0; code < 0x20; ++code)
        cells.emplace_back("control " + std::to_string(int(code)), u"a"_qs + QChar(code) + u"n^_re1b"_qs);
    for (const auto& c : cases)
        EXPECT_EQ(EscapeCellText(c.Cell), c.Escaped) << c.Name;
    // Each cell goes through Text and SetTable. The second column holds "after" to show that the
    // first cell neither ends the row early nor runs into the next entry.
    for (const auto& [name, cell] : cells) {
        TDataTableContent table;
        table.SetTable(u"\\1=1:T\\2=1:U"_qs + Esc);
        TRowDataContent row = table.NewRow();
        row.FData[0].valueString = cell;
        row.FData[1].valueString = QStringLiteral("after");
        table.Rows.push_back(row);
        TDataTableContent back;
        back.SetTable(table.Text());
        // A line end left unescaped in the cell would cut the row in two, and the count would be
        // 2.
        ASSERT_EQ(back.Rows.size(), 1u) << name;
        EXPECT_EQ(back.Rows[0].FData[0].valueString, cell) << name;
        EXPECT_EQ(back.Rows[0].FData[1].valueString, QStringLiteral("after")) << name;
    }
    // A text stored before lone line breaks were escaped reads as it did:
    // the line break cuts the row.
    TDataTableContent old;
    // The CR ends the first row after "a", so the second row's line is "b\2=c", whose entry still
    // fills the second column.
    old.SetTable(u"\\1=1:T\\2=1:U"_qs + Esc + u"\\1=a\rb\\2=c"_qs + Esc);
    ASSERT_EQ(old.Rows.size(), 2u);
    EXPECT_EQ(old.Rows[0].FData[0].valueString, QStringLiteral("a"));
    EXPECT_EQ(old.Rows[1].FData[1].valueString, QStringLiteral("c"));
}

TEST(DataTableText, ATableOfTooManyCellsKeepsTheRowsThatFit)
{
    QString text;
    // Both %1 marks take the same number, so the header runs from \1=1:C1 to \64=1:C64 and a row
    // costs 64 cells.
    for (int i = 1; i <= 64; ++i)
        text += QStringLiteral("\\%1=1:C%1").arg(i);
    text += Esc;
    const size_t rows = TDataTableContent::MaxCells / 64;
    // The rows are ten more than fit. Their "x" holds no entry, yet each still counts in full
    // toward MaxCells, since cells are counted by column and not by what the text fills in.
    for (size_t i = 0; i < rows + 10; ++i)
        text += QStringLiteral("x") + Esc;
    TDataTableContent table;
    // A false result does not mean an empty table: the rows read before the limit stay usable.
    EXPECT_FALSE(table.SetTable(text));
    EXPECT_EQ(table.Rows.size(), rows);
}

TEST(DataTableObject, CellsAreFoundByNumberAndByNameOfLettersAToZ)
{
    TDGObjDataTable t;
    t.SetTable(ScoreTable());
    EXPECT_EQ(Cell(t, 1, 1), (TCell{2, 5, {}}));
    EXPECT_EQ(Cell(t, t.ColumnOfName(QStringLiteral("name")), 1), (TCell{3, 0, QStringLiteral("An")}));
    EXPECT_EQ(t.ColumnOfName(QStringLiteral("SCORE")), 1);
    EXPECT_EQ(t.ColumnOfName(QStringLiteral("Nobody")), 0);
    // With two columns and one row, these step just outside each edge: column 0, column 3, row 0
    // and row 2.
    for (const auto& [column, row] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 2}})
        EXPECT_EQ(Cell(t, column, row), (TCell{0, 0, {}})) << column << ", " << row;
    // Case is ignored for A to Z only.
    TDGObjDataTable v;
    v.SetTable(u"\\1=1:\u0110i\u1ec3m"_qs + Esc);
    // The first name also changes the case of the two Vietnamese letters and isn't found; the
    // second changes only i and m and is.
    EXPECT_EQ(v.ColumnOfName(u"\u0111I\u1ec2M"_qs), 0);
    EXPECT_EQ(v.ColumnOfName(u"\u0110I\u1ec3M"_qs), 1);
}

TEST(DataTableObject, NumbersKeepTwoDecimalsAndRowsAreAddedInsertedAndDeleted)
{
    TDGObjDataTable t;
    t.SetTable(ScoreTable());
    EXPECT_TRUE(t.SetData(1, 1, 3.14159, {}));
    EXPECT_EQ(Cell(t, 1, 1), (TCell{2, 3.14, {}}));
    // In a text column the text argument is stored, and the 7 passed beside it does not show.
    EXPECT_TRUE(t.SetData(2, 1, 7, QStringLiteral("B\u00ecnh")));
    EXPECT_EQ(Cell(t, 2, 1).Text, QStringLiteral("B\u00ecnh"));
    // The result depends on the row: column 9 does not exist and the call still returns true,
    // while the missing row 2 gives false.
    EXPECT_TRUE(t.SetData(9, 1, 1, {}));
    EXPECT_FALSE(t.SetData(1, 2, 1, {}));
    // With one row, new rows may go in at 1 or 2, that is up to one past the last. Positions 0 and
    // 3 return 0 and add nothing, so the next insert still lands at 2.
    EXPECT_EQ(t.InsertNewRowAt(0), 0);
    EXPECT_EQ(t.InsertNewRowAt(3), 0);
    EXPECT_EQ(t.InsertNewRowAt(2), 2);
    EXPECT_EQ(Number(t, pnRow), 2);
    EXPECT_EQ(Cell(t, 1, 2), (TCell{2, 0, {}}));
    EXPECT_EQ(t.AddNewRow(), 3);
    // Inserting at 1 moves the row with 3.14 down to 2, so row numbers kept from before an insert
    // or a delete no longer fit.
    EXPECT_EQ(t.InsertNewRowAt(1), 1);
    EXPECT_EQ(t.RowCount(), 4);
    EXPECT_EQ(Cell(t, 1, 2), (TCell{2, 3.14, {}}));
    EXPECT_FALSE(t.DeleteRow(5));
    EXPECT_TRUE(t.DeleteRow(1));
    EXPECT_EQ(Number(t, pnRow), 1);
    EXPECT_EQ(t.RowCount(), 3);
    t.ClearData();
    EXPECT_EQ(t.RowCount(), 0);
    EXPECT_EQ(t.ColCount(), 2);
}

TEST(DataTableObject, IndexOfMatchesNumbersAsNumbersAndTextsWithoutTheirCase)
{
    TDGObjDataTable t;
    t.SetTable(u"\\1=0:N\\2=1:W"_qs + Esc + u"\\1=2.50\\2=cam"_qs + Esc + u"\\1=7\\2=Qu\u1ea3"_qs + Esc);
    const struct {
        int32_t Column;
        const char16_t* Value;
        int32_t Row;
    } cases[] = {
        {1, u"2.5", 1},      {1, u"2,5", 1},      {1, u"7.00", 2}, {1, u"8", 0},   {2, u"CAM", 1},
        {2, u"qu\u1ea3", 2}, {2, u"QU\u1ea2", 0}, {3, u"cam", 0},  {0, u"cam", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.IndexOf(c.Column, QString::fromUtf16(c.Value)), c.Row) << c.Column << " " << c.Row;
}

TEST(DataTableObject, ScriptsReachTheCurrentCellAndTheWholeText)
{
    TDGObjDataTable t;
    EXPECT_EQ(t.Style(), 43);
    ExpectPropertyNames({{pnData, u"Data"},
                         {pnText, u"Text"},
                         {pnRow, u"Row"},
                         {pnColumn, u"Column"},
                         {pnColCount, u"ColCount"},
                         {pnRowCount, u"RowCount"}});
    ExpectOffersLast(t, {pnRow, pnColumn, pnData, pnRowCount, pnColCount, pnText});
    Set(t, pnText, 0, ScoreTable());
    EXPECT_EQ(Number(t, pnColCount), 2);
    EXPECT_EQ(Number(t, pnRowCount), 1);
    // A script's numbers are doubles; 1.4 selects row 1, as the read of 5 below shows.
    Set(t, pnRow, 1.4);
    Set(t, pnColumn, 1);
    EXPECT_EQ(Number(t, pnData), 5);
    // 8.125 lies exactly between two values of two decimals and becomes 8.12, not 8.13. Another
    // way of rounding would change this result.
    Set(t, pnData, 8.125);
    EXPECT_EQ(Number(t, pnData), 8.12);
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    EXPECT_EQ(t.GetValue(pnText, value, text, obj), 3);
    EXPECT_EQ(text, u"\\1=0:Score\\2=1:Name"_qs + Esc + u"\\1=8.12\\2=An"_qs + Esc);
    Set(t, pnColumn, 5);
    // Through the property a missing cell reads as the number 0 with result 2, unlike GetData,
    // which reports kind 0.
    EXPECT_EQ(t.GetValue(pnData, value, text, obj), 2);
    EXPECT_EQ(value, 0);
    // A table without columns is the empty text, whatever its rows.
    Set(t, pnText, 0, Esc + QStringLiteral("\\1=4") + Esc);
    // The text begins with ESC, so its header line is blank and gives no columns, but the line
    // after it still counts as a row.
    EXPECT_EQ(t.RowCount(), 1);
    EXPECT_TRUE(t.TableText().isEmpty());
}

TEST(DataTableObject, TheTableIsStoredAsItsDataLineAndClonedCellByCell)
{
    TDGObjDataTable t;
    t.SetTable(ScoreTable());
    t.SetData(2, 1, 0, u"hai\r\nd\u00f2ng\\"_qs);
    const QStringList lines = PropLinesOf(t);
    EXPECT_EQ(lines.last(), u"Data:\\1=0:Score\\2=1:Name"_qs + Esc + u"\\1=5\\2=hai\x01_d\u00f2ng\x01^"_qs + Esc);
    TPictureScene scene;
    std::unique_ptr<TDGObjDataTable> back = ReadRecordOf<TDGObjDataTable>(scene, RecordOf(t), nullptr);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TableText(), t.TableText());
    // The source's current cell is moved off 0 first; otherwise the zeros expected of the clone
    // would prove nothing.
    Set(t, pnRow, 1);
    Set(t, pnColumn, 2);
    TDGObjDataTable clone(BlankObject);
    clone.CopyFrom(t);
    EXPECT_EQ(clone.TableText(), t.TableText());
    EXPECT_EQ(Number(clone, pnRow), 0);
    EXPECT_EQ(Number(clone, pnColumn), 0);
    EXPECT_EQ(Cell(clone, 2, 1).Text, u"hai\r\nd\u00f2ng\\"_qs);
}

TEST(DataTableObject, AClonesTableIsTheSourcesWholeWhereItsTextSaysLess)
{
    // Rows without columns have no text, and rows past the cells a text may
    // hold are added by scripts only: the clone has them all the same.
    TDGObjDataTable bare;
    bare.AddNewRow();
    bare.AddNewRow();
    ASSERT_TRUE(bare.TableText().isEmpty());
    TDGObjDataTable big;
    big.SetTable(u"\\1=1:Name"_qs + Esc);
    // With a single column, rows equal cells, so this is two rows more than SetTable would take
    // from a text.
    const auto rows = int32_t(TDataTableContent::MaxCells) + 2;
    for (int32_t i = 0; i < rows; ++i)
        big.AddNewRow();
    // The mark sits in the very last row, past the limit, so the clone can have it only if the
    // cells are copied without going through the text.
    big.SetData(1, rows, 0, u"last"_qs);
    for (TDGObjDataTable* source : {&bare, &big}) {
        TDGObjDataTable clone(BlankObject);
        clone.CopyFrom(*source);
        EXPECT_EQ(clone.RowCount(), source->RowCount());
        EXPECT_EQ(clone.ColCount(), source->ColCount());
    }
    TDGObjDataTable clone(BlankObject);
    clone.CopyFrom(big);
    EXPECT_EQ(Cell(clone, 1, rows).Text, u"last"_qs);
}

}  // namespace
}  // namespace kv::test
