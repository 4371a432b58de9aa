#pragma once

#include "canvas/equation/equation_item.h"

#include <memory>

namespace kv {

// A numerator over a denominator with a bar one third of an ascent above
// the base line. The rows keep the element's font size.
class TEQFraction : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Initialize() override;
    // Stores the point only: the rows are placed by ArrangeChildren.
    void SetBasePoint(QPointF point) override;
    void ArrangeChildren(TDibCanvas& canvas) override;
    // Both rows then span the fraction's width for hit tests.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;
    // The spacing after the bar.
    float GapAfter() const override { return FSpace; }

    void AddNumerator(std::unique_ptr<TEquationItem> item);
    void AddDenomerator(std::unique_ptr<TEquationItem> item);

protected:
    // Height of the bar above the base line.
    double BarY(TDibCanvas& canvas) const;
    // The bar's thickness and the gap between it and the rows.
    virtual double BarGap(TDibCanvas& canvas) const;
    // A gap that follows the canvas scale, without a lower bound.
    double ScaledBarGap(TDibCanvas& canvas) const;
    void DrawFilledRows(TDibCanvas& canvas);
    void SpanRows(int first, int last);
};

// A mixed number: a whole part followed by a proper fraction.
class TEQFractionEx : public TEQFraction {
public:
    using TEQFraction::TEQFraction;

    void Initialize() override;
    void ArrangeChildren(TDibCanvas& canvas) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    void AddNumber(std::unique_ptr<TEquationItem> item);

protected:
    // Follows the canvas scale, without the lower bound of the plain bar.
    double BarGap(TDibCanvas& canvas) const override;
};

}  // namespace kv
