/*
 * Checks the object that holds one symbol glyph at a given font size. It looks up the record's
 * outline and metrics in the symbol table, or takes a fallback circle when there is none, and
 * scales them by the em in whole pixels over 200 glyph units. The table's file name and the glyphs
 * read from it are shared by the whole program, so each test installs its own table and puts the
 * setting back at the end. Further tests cover alignment, painting, the binary point list and
 * damaged outlines.
 */
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/symbols/glyph_path.h"
#include "canvas/symbols/symbol_object.h"
#include "canvas/symbols/symbol_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TScopedSymbolTable;

// 100 units wide and 80 high, starting at the origin, so that widths are easy to predict.
constexpr char Triangle[] = "M0,0 L100,0 L50,80 Z";

TEST(SymbolObject, WithoutATableEveryGlyphIsTheCircleScaledToTheSize)
{
    TScopedSymbolTable none;
    TSymbolObject symbol(5, 12);
    // 12 points are 16 pixels: 0.08 pixels to the glyph unit.
    EXPECT_NEAR(symbol.BoundRect().width(), 71.39 * 0.08, 0.01);
    EXPECT_NEAR(symbol.BoundRect().height(), 71.39 * 0.08, 0.01);
    // The circle brings metrics of its own: 245 units of height and 201 to the baseline, times
    // 0.08.
    EXPECT_FLOAT_EQ(symbol.Height(), 19.6f);
    EXPECT_FLOAT_EQ(symbol.Baseline(), 16.08f);
    EXPECT_FLOAT_EQ(symbol.Size(), 12);
    // The fallback counts as one symbol, so the count is not 0 without a table.
    EXPECT_EQ(TSymbolObject::GetSymbolCount(), 1);
    EXPECT_EQ(TSymbolObject::GetSymbolData(5), TSymbolObject::GetSymbolData(0));
}

TEST(SymbolObject, RecordsOutsideTheTableGiveTheCircle)
{
    TScopedSymbolTable table({{1, QString::fromLatin1(Triangle), 200, 150}});
    const QString circle = FallbackSymbolGlyph().Data;
    struct Case {
        int index;
        bool circle;
    };
    // Records are numbered from 1, so 0, negative numbers and 2 all miss this table of one.
    for (const Case c : {Case{0, true}, Case{-3, true}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(TSymbolObject::GetSymbolData(c.index) == circle, c.circle);
        const TSymbolObject symbol(c.index, 12);
        // Record 1 has a height of 200 units, which at 0.08 makes 16; the circle's 245 make 19.6.
        EXPECT_FLOAT_EQ(symbol.Height(), c.circle ? 19.6f : 16.0f);
    }
    EXPECT_EQ(TSymbolObject::GetSymbolCount(), 1);
}

TEST(SymbolObject, TheEmInWholePixelsSetsTheScale)
{
    TScopedSymbolTable table({{1, QString::fromLatin1(Triangle), 245, 201}});
    struct Case {
        float size;
        double k;  // pixels per glyph unit
    };
    // 9 points are 12 pixels, 10 points 13.33 pixels taken as 13.
    for (const Case c : {Case{9, 12 / 200.0}, Case{10, 13 / 200.0}, Case{24, 32 / 200.0}}) {
        const TSymbolObject symbol(1, c.size);
        // At 10 points the scale is 13 / 200 = 0.065, so the triangle is 6.5 pixels wide and not
        // 6.67.
        EXPECT_NEAR(symbol.Width(), 100 * c.k, 1e-5) << c.size;
        EXPECT_NEAR(symbol.Baseline(), 201 * c.k, 1e-5) << c.size;
    }
}

TEST(SymbolObject, GlyphsAreReadOnceAndKeptWhileTheTableIsGone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Symbols.oda"));
    QString error;
    ASSERT_TRUE(WriteSymbolTable(
        path, {{1, QString::fromLatin1(Triangle), 200, 150}, {2, "M0,0 L10,10 L0,10 Z", 20, 10}}, error));
    SetSymbolsFileName(path);
    // Asking for the count makes the table load, which must happen before the file is removed
    // below.
    EXPECT_EQ(TSymbolObject::GetSymbolCount(), 2);
    ASSERT_TRUE(QFile::remove(path));
    // The table is not opened again for later glyphs.
    EXPECT_EQ(TSymbolObject::GetSymbolData(2), u"M0,0 L10,10 L0,10 Z");
    EXPECT_EQ(TSymbolObject(1, 12).Width(), 8.0f);
    // The file name is a setting for the whole process, so it is cleared for the tests that
    // follow.
    SetSymbolsFileName({});
}

TEST(SymbolObject, AligningMovesTheGlyphToTheOrigin)
{
    // The triangle again, moved to (20, 30). At 24 points a unit is 0.16 pixels, so its ink starts
    // at (3.2, 4.8).
    TScopedSymbolTable table({{1, "M20,30 L120,30 L70,110 Z", 245, 201}});
    TSymbolObject x(1, 24), y(1, 24), both(1, 24);
    const auto expectAt = [](const TSymbolObject& s, double x, double y) {
        EXPECT_NEAR(s.BoundRect().left(), x, 1e-5);
        EXPECT_NEAR(s.BoundRect().top(), y, 1e-5);
    };
    x.AlignHorizonToZero();
    expectAt(x, 0, 30 * 0.16);
    y.AlignVerticalToZero();
    expectAt(y, 20 * 0.16, 0);
    // Aligning vertically also replaces the line height by the height of the ink: 80 units give
    // 12.8, where the record's 245 would give 39.2.
    EXPECT_NEAR(y.Height(), 80 * 0.16, 1e-5);
    both.AlignOriginToZero();
    expectAt(both, 0, 0);
    EXPECT_NEAR(PathBounds(both.Path()).top(), 0, 1e-5);
    EXPECT_FLOAT_EQ(both.Height(), float(both.BoundRect().height()));
}

TEST(SymbolObject, DrawsTheGlyphFilledAtAPoint)
{
    TScopedSymbolTable table({{1, "M0,0 L200,0 L200,200 L0,200 Z", 200, 200}});
    // The outline fills the em of 200 units, so the painted square must measure exactly the em.
    const TSymbolObject square(1, 24);  // 32 pixels
    const auto drawn = [&](float opacity) {
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        square.Draw(painter, QPointF(10, 20), 0xFF0000FF, opacity);
        return image;
    };
    EXPECT_EQ(test::InkBounds(drawn(1), qRgb(0, 0, 255)), QRect(10, 20, 32, 32));
    // The pixel lies well inside the square, away from its edges. Half of 255 is 127.5, hence the
    // tolerance of 1.
    EXPECT_NEAR(qAlpha(drawn(0.5f).pixel(25, 35)), 128, 1);
}

TEST(SymbolObject, PathBlocksListEveryPointAsTwelveBytes)
{
    TPathDataEx path;
    ASSERT_TRUE(path.SetData(u"M1,2 L3,4 L5.5,6 Z"));
    const QByteArray lines = TSymbolObject::GetPathDataBuffer(path);
    // A count of two bytes comes first, then one entry each for the move, the two lines and the
    // close: 50 bytes.
    ASSERT_EQ(lines.size(), 2 + 12 * 4);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(lines.constData()), 4);
    EXPECT_EQ(lines[2 + 12 * 2], 1);  // a line
    // An entry starts with its kind in one byte, and its x follows as a float at offset 4.
    EXPECT_EQ(qFromLittleEndian<float>(lines.constData() + 2 + 12 * 2 + 4), 5.5f);
    EXPECT_EQ(lines[2 + 12 * 3], 3);  // the close
    ASSERT_TRUE(path.SetData(u"M0,0 L1,0 L1,1"));
    // Without the close there are three entries: 2 + 12 * 3 = 38.
    EXPECT_EQ(TSymbolObject::GetPathDataBuffer(path).size(), 38);
    // A curve is its two control points and its end.
    ASSERT_TRUE(path.SetData(u"M0,0 C1,0 2,1 2,2"));
    const QByteArray curve = TSymbolObject::GetPathDataBuffer(path);
    ASSERT_EQ(curve.size(), 2 + 12 * 4);
    EXPECT_EQ(curve[2 + 12], 2);
}

TEST(SymbolObject, TheTableLiesBesideTheProgram)
{
    EXPECT_EQ(TSymbolObject::SymbolsFileName(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Symbols.oda")));
}

TEST(SymbolObject, DamagedOutlinesGiveEmptyGlyphs)
{
    TScopedSymbolTable table({{1, "M0,0 L10,zz", 245, 201}});
    const TSymbolObject symbol(1, 12);
    // The first point is readable, but one bad number drops the whole outline and not just the
    // rest of it.
    EXPECT_EQ(symbol.Path().Count(), 0);
    EXPECT_EQ(symbol.Width(), 0);
    // The metrics come from the record and survive the bad outline: 245 * 0.08 = 19.6.
    EXPECT_FLOAT_EQ(symbol.Height(), 19.6f);
}

}  // namespace
}  // namespace kv
