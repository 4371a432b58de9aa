#pragma once

#include "canvas/equation/equation_item.h"

#include <cstdint>
#include <memory>

namespace kv {

// A raised or lowered row that follows its base in the same row, as the
// square of a square metre. The row takes 2/3 of the font size at layout.
class TEQScriptItem : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Initialize() override;
    // Stores the size only; the row gets its size at the next Measure.
    void SetFontSize(float size) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    void Add(std::unique_ptr<TEquationItem> item);

protected:
    // How far the row's base line lies below the element's, from the ascent.
    virtual double RowShift(double ascent) const = 0;
};

// Half an ascent up.
class TEQSimpleSuperscript : public TEQScriptItem {
public:
    using TEQScriptItem::TEQScriptItem;

protected:
    double RowShift(double ascent) const override { return -ascent / 2; }
};

// A third of an ascent down.
class TEQSimpleSubscript : public TEQScriptItem {
public:
    using TEQScriptItem::TEQScriptItem;

    void Initialize() override;

protected:
    double RowShift(double ascent) const override { return ascent / 3; }
};

// A row drawn inside a box: the blank of a fill-in exercise or a boxed
// answer. Its coordinates are whole numbers after Measure.
class TEQSimpleRect : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Initialize() override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    void Add(std::unique_ptr<TEquationItem> item);
    // 0 a rectangle, 1 a square centred on the row.
    int32_t Style() const { return FStyle; }
    void SetStyle(int32_t style) { FStyle = style; }

protected:
    void Fields(TFieldIo& io) override;

private:
    int32_t FStyle = 0;
};

}  // namespace kv
