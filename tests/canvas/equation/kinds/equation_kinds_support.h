#pragma once

// Building blocks of the element kind tests: text runs, rows laid out on a
// canvas, and the factory with every kind registered.

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/symbols/symbol_table.h"
#include "canvas/symbols/symbol_table_writer.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv::test {

inline std::unique_ptr<TEquationItem> Text(const QString& text)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression(text);
    return item;
}

// A row holding one text run.
inline std::unique_ptr<TEquation> TextRow(const QString& text)
{
    auto row = std::make_unique<TEquation>();
    row->Add(Text(text));
    return row;
}

// Lays a row out the way every user does, at 12 points, its base point at (x, y).
inline void LayOut(TEquation& row, TDibCanvas& canvas, double x = 10, double y = 60, float size = 12)
{
    row.SetFontSize(size);
    row.UpdateSpacing(canvas.SpaceWidth());
    row.SetBasePoint(QPointF(x, y));
    row.Invalidate(canvas);
}

// Bounds, in device pixels, of the pixels drawn in about a colour (smoothed
// edges count once they are more than half of it).
// Only the pixels inside `within` count when it is given.
inline QRect InkBounds(const QImage& image, QRgb color, QRect within = {})
{
    QRect bounds;
    const auto near = [](int a, int b) { return std::abs(a - b) < 100; };
    if (within.isNull())
        within = image.rect();
    within &= image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 128 && near(qRed(p), qRed(color)) && near(qGreen(p), qGreen(color)) &&
                near(qBlue(p), qBlue(color)))
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// A symbol table of the given records that the symbols come from while the
// object lives; the shipped table comes back after it.
class TScopedSymbolTable {
public:
    explicit TScopedSymbolTable(std::vector<TSymbolRecord> records)
    {
        const QString path = FDir.filePath(QStringLiteral("Symbols.oda"));
        QString error;
        EXPECT_TRUE(WriteSymbolTable(path, std::move(records), error)) << error.toStdString();
        SetSymbolsFileName(path);
    }
    // No table at all: every glyph is the stand-in circle.
    TScopedSymbolTable() { SetSymbolsFileName(FDir.filePath(QStringLiteral("missing.oda"))); }
    ~TScopedSymbolTable() { SetSymbolsFileName({}); }
    TScopedSymbolTable(const TScopedSymbolTable&) = delete;
    TScopedSymbolTable& operator=(const TScopedSymbolTable&) = delete;

private:
    QTemporaryDir FDir;
};

}  // namespace kv::test
