/*
 * Checks the Symbols.oda that lies beside the test program, not a table made up for a test. The
 * first test reads it through the general table component, to show that each named record has a
 * usable outline and the common metrics. The second goes through the glyph lookup and verifies
 * that the points moved in stretching lie on the expected edges. The last paints all records on
 * one picture. The lookup uses a file name shared by the process, so the tests that set it also
 * clear it.
 */
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"
#include "canvas/symbols/symbol_table.h"
#include "database/memo/memo_tool.h"
#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Every record an element kind or a document bullet names, with the number of
// point-list entries its stretching needs (1: any outline will do).
struct TNamedRecord {
    int Record;
    int Entries;
};

// The numbers tie the table to the code that stretches: 23 needs 25 entries because points up to
// that count are moved. A redrawn glyph with fewer entries would come back unstretched, so it must
// fail here.
constexpr TNamedRecord NamedRecords[] = {
    {21, 3},  {22, 3},  {23, 25}, {24, 1},  {25, 1},  {26, 3},   {27, 6},  {29, 1},   {36, 29},  {37, 29},
    {38, 28}, {40, 1},  {41, 1},  {42, 1},  {43, 1},  {44, 1},   {45, 1},  {46, 1},   {47, 1},   {48, 1},
    {49, 1},  {50, 1},  {51, 1},  {52, 1},  {53, 1},  {54, 1},   {55, 1},  {56, 1},   {57, 1},   {58, 1},
    {59, 1},  {60, 1},  {61, 1},  {62, 1},  {63, 1},  {64, 1},   {65, 1},  {66, 1},   {67, 1},   {68, 1},
    {69, 1},  {70, 1},  {71, 1},  {72, 1},  {73, 1},  {74, 1},   {75, 1},  {76, 1},   {77, 1},   {78, 1},
    {79, 1},  {80, 1},  {81, 1},  {82, 1},  {83, 1},  {84, 1},   {85, 1},  {86, 1},   {87, 1},   {89, 1},
    {90, 1},  {91, 1},  {92, 1},  {93, 1},  {94, 1},  {95, 1},   {96, 1},  {97, 1},   {98, 1},   {99, 1},
    {100, 1}, {101, 1}, {102, 1}, {103, 1}, {104, 1}, {105, 14}, {106, 9}, {107, 1},  {108, 1},  {109, 1},
    {110, 1}, {111, 1}, {112, 1}, {113, 1}, {114, 1}, {115, 1},  {116, 1}, {117, 1},  {118, 1},  {119, 1},
    {120, 1}, {121, 1}, {122, 1}, {123, 1}, {124, 1}, {125, 1},  {126, 1}, {127, 1},  {128, 1},  {129, 1},
    {130, 1}, {131, 1}, {132, 1}, {133, 1}, {134, 1}, {135, 1},  {136, 8}, {137, 26}, {138, 32}, {139, 26},
    {140, 1}, {141, 1}, {142, 9}, {143, 6}, {144, 1}, {145, 1},  {183, 1},
};

QString ShippedTable()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Symbols.oda"));
}

TEST(SymbolTable, OpensThroughTheTableComponentWithAnOutlineInEveryNamedRecord)
{
    TODFObj obj;
    obj.SetFilename(ShippedTable());
    obj.SetActive(true);
    ASSERT_TRUE(obj.Active()) << "the build writes Symbols.oda beside the test program";
    // 183 is the highest record named above.
    EXPECT_GE(obj.ODF()->Reccount(), 183u);
    for (const TNamedRecord& named : NamedRecords) {
        SCOPED_TRACE(named.Record);
        TPathDataEx outline;
        // The record number is given only here. The metrics below are read without one, from the
        // record the table then stands on, so the order of these calls matters.
        ASSERT_TRUE(outline.SetData(ReadMemoAnsiText(obj, named.Record, u"Data")));
        // Even a record that needs just 1 gets a minimum of 3, since fewer entries cannot enclose
        // an area.
        EXPECT_GE(outline.Count(), std::max(named.Entries, 3));
        const QRectF bounds = PathBounds(outline);
        EXPECT_GT(bounds.width(), 0);
        EXPECT_GT(bounds.height(), 0);
        // All named records share one line height and baseline, so glyphs of the same size line up
        // with each other.
        EXPECT_EQ(obj.ODF()->GetFr(u"Height"), 245);
        EXPECT_EQ(obj.ODF()->GetFr(u"Baseline"), 201);
    }
}

// The points that the stretches read stand where the moves expect them.
TEST(SymbolTable, StretchedGlyphsHaveTheirReferencePointsAtTheirEdges)
{
    // FindSymbolGlyph takes no file, so the shared name has to point to the shipped table first.
    SetSymbolsFileName(ShippedTable());
    struct Case {
        int record;
        int point;
        char edge;  // t, b, l or r of the outline's bounds
    };
    // Point numbers start at 0. Point 3 of record 136 is listed twice because it is a corner, both
    // topmost and rightmost.
    const Case cases[] = {
        {21, 1, 'l'},   {21, 2, 'l'},  {22, 1, 'r'},   {22, 2, 'r'},   {23, 5, 'r'},   {26, 1, 'r'},
        {26, 2, 'r'},   {27, 1, 'r'},  {27, 5, 'l'},   {36, 9, 't'},   {36, 23, 'b'},  {37, 24, 't'},
        {37, 10, 'b'},  {38, 9, 'l'},  {38, 23, 'r'},  {105, 5, 'b'},  {106, 0, 't'},  {136, 3, 't'},
        {136, 6, 'b'},  {136, 3, 'r'}, {137, 16, 't'}, {137, 12, 'b'}, {138, 11, 'b'}, {139, 3, 't'},
        {139, 16, 'b'}, {142, 0, 'b'}, {143, 2, 'b'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("record %1 point %2").arg(c.record).arg(c.point).toStdString());
        const TSymbolGlyph* glyph = FindSymbolGlyph(c.record);
        ASSERT_NE(glyph, nullptr);
        const QRectF b = PathBounds(glyph->Outline);
        // The bounds are made from the same coordinates, so a point on the edge matches it without
        // a wider tolerance.
        const QPointF p = glyph->Outline.Points(c.point).Point;
        switch (c.edge) {
        case 't': EXPECT_DOUBLE_EQ(p.y(), b.top()); break;
        case 'b': EXPECT_DOUBLE_EQ(p.y(), b.bottom()); break;
        case 'l': EXPECT_DOUBLE_EQ(p.x(), b.left()); break;
        // Stands for 'r'; a letter other than the four would be checked as the right edge too.
        default: EXPECT_DOUBLE_EQ(p.x(), b.right()); break;
        }
    }
    SetSymbolsFileName({});
}

// A sheet of every glyph of the table, numbered, for a person to judge.
TEST(SymbolTable, RendersEveryGlyphOnASheet)
{
    SetSymbolsFileName(ShippedTable());
    constexpr int Cell = 96, Columns = 16;
    const int count = SymbolRecordCount();
    ASSERT_GT(count, 0);
    // The rows are rounded up so that a last, partly filled row fits: 183 glyphs give (183 + 15) /
    // 16 = 12 rows, or 1536 by 1152 pixels.
    QImage sheet(Columns * Cell, (count + Columns - 1) / Columns * Cell, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont label;
    label.setPixelSize(9);
    painter.setFont(label);
    for (int n = 1; n <= count; ++n) {
        // Records count from 1 and cells from 0: record 17 goes to column 0 of row 1, at (0, 96).
        const QPointF cell(((n - 1) % Columns) * Cell, ((n - 1) / Columns) * Cell);
        painter.setPen(QColor(0xCC, 0xCC, 0xCC));
        painter.drawRect(QRectF(cell, QSizeF(Cell, Cell)));
        painter.setPen(Qt::gray);
        painter.drawText(cell + QPointF(2, 10), QString::number(n));
        TSymbolObject glyph(n, 45);  // 60 pixels to the em
        painter.setPen(QColor(0xF0, 0xC0, 0xC0));
        // Uses the same offset of 12 as the glyph below, so the line runs through its baseline.
        // With a baseline of 201 units at 0.3 pixels each, that is 72.3 pixels down the cell.
        painter.drawLine(cell + QPointF(0, 12 + glyph.Baseline()), cell + QPointF(Cell, 12 + glyph.Baseline()));
        glyph.Draw(painter, cell + QPointF(12, 12), 0xFF000000, 1);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(test::OutputPath(QStringLiteral("symbol_table.png"))));
    SetSymbolsFileName({});
}

}  // namespace
}  // namespace kv
