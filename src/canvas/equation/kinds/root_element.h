#pragma once

#include "canvas/equation/equation_item.h"
#include "graphics/geometry/path_data_ex.h"

#include <QSizeF>
#include <memory>
#include <optional>

namespace kv {

// A radical over a radicand, with an index row for cube roots and the like.
// The sign is built once per font size and canvas scale and stretched on a
// copy at every paint to cover the radicand exactly.
class TEQSquareRoot : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Initialize() override;
    // Stores the point only: Measure places the rows.
    void SetBasePoint(QPointF point) override;
    // A new size drops the sign; the rows get their sizes in Measure.
    void SetFontSize(float size) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // Into the radicand row.
    void Add(std::unique_ptr<TEquationItem> item);
    void Insert(int index, std::unique_ptr<TEquationItem> item);
    void Delete(int index);
    // Into the index row.
    void AddExponent(std::unique_ptr<TEquationItem> item);

    // Above 0: the index row is laid out and drawn.
    int32_t Style() const { return FStyle; }
    void SetStyle(int32_t style) { FStyle = style; }
    const QRectF& RectText() const { return FRectText; }
    QSizeF SymbolSize() const { return FSymbolSize; }
    QPointF SymbolPos() const { return FSymbolPos; }

protected:
    void Fields(TFieldIo& io) override;

private:
    void BuildSymbol();
    // Fills a copy of the sign stretched over the radicand; the sign itself
    // keeps its shape, so repeated paints look the same.
    void PaintSign(TDibCanvas& canvas) const;

    int32_t FStyle = 0;
    QRectF FRectText;
    QSizeF FSymbolSize;
    std::optional<TPathDataEx> FSymbol;  // device pixels, bounds from (0, 0)
    QPointF FSymbolPos;
    float FScaleFactor = 2.0f;
};

}  // namespace kv
