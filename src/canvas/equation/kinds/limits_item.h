#pragma once

#include "canvas/equation/equation_item.h"
#include "platform/field_io.h"

#include <memory>

namespace kv {

// An element of a main row with an upper and a lower row beside, above or
// below it: brackets with scripts, big operators with limits, operator words
// and evaluation bars. Row 0 is the main row, row 1 the upper and row 2 the
// lower one; a switch decides whether each of the two is laid out and drawn.
class TEQLimitsItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Initialize() override;
    // Stores the point only: Measure places the rows.
    void SetBasePoint(QPointF point) override;

    void Add(std::unique_ptr<TEquationItem> item);
    void AddSuper(std::unique_ptr<TEquationItem> item);
    void AddSub(std::unique_ptr<TEquationItem> item);

    bool HasSuper() const { return FSuper; }
    void SetHasSuper(bool on) { FSuper = on; }
    bool HasSub() const { return FSub; }
    void SetHasSub(bool on) { FSub = on; }

protected:
    enum { MainRow, UpperRow, LowerRow };

    // The main row, then the upper and lower rows whose switches are on;
    // the canvas gets the element's font size back.
    void DrawRows(TDibCanvas& canvas);
    // The two switches, upper first, as every kind stores them. Kinds
    // differ in what a switch of the text form needs to be on.
    void LimitFlags(TFieldIo& io, TFlagOn rule);

    bool FSuper = false;
    bool FSub = false;
};

}  // namespace kv
