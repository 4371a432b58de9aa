#pragma once

#include "canvas/equation/equation_item.h"

#include <cstdint>
#include <memory>

namespace kv {

// Geometry names with a mark stretched over a row of elements. Row 0 is the
// decorated row; the vector and the value also have row 1, a superscript at
// the right of the mark.
class TEQDecoratedRow : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Add(std::unique_ptr<TEquationItem> item);

protected:
    // The rectangle of an element without rows, then row 0 laid out on the
    // base point; false when there are no rows.
    bool StartMeasure(TDibCanvas& canvas);
};

// A mark with its own style and a superscript row at its right, as a
// squared vector or a value with an exponent. Row 1 is the superscript.
class TEQScriptedMark : public TEQDecoratedRow {
public:
    using TEQDecoratedRow::TEQDecoratedRow;

    // Stores the point only: Measure places the rows.
    void SetBasePoint(QPointF point) override;
    void Add1(std::unique_ptr<TEquationItem> item);

    int32_t Style() const { return FStyle; }
    virtual void SetStyle(int32_t style) { FStyle = style; }

protected:
    void Fields(TFieldIo& io) override;

    int32_t FStyle = 1;
    // Above 0: row 1 is laid out and drawn.
    uint8_t FSuper = 0;
};

// A vector: an arrow over the row, at least as wide as the letter m (stored
// elements of an older id read as one). Style 1 points right, 2 left, 3 both
// ways; any other value right.
class TEQSimpleVectorEx : public TEQScriptedMark {
public:
    using TEQScriptedMark::TEQScriptedMark;

    void Initialize() override;
    // Row 0 takes the size, row 1 two thirds of it.
    void SetFontSize(float size) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    uint8_t Super() const { return FSuper; }
    void SetSuper(uint8_t on) { FSuper = on; }
};

// An angle: a wide hat over the row. No fields are stored.
class TEQSimpleAngleEx : public TEQDecoratedRow {
public:
    using TEQDecoratedRow::TEQDecoratedRow;

    void Initialize() override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;
};

// An arc: a curved line over the row, with an arrow head at its right end
// when Style is 1 (stored elements of an older id read as one).
class TEQSimpleArcEx : public TEQDecoratedRow {
public:
    using TEQDecoratedRow::TEQDecoratedRow;

    void Initialize() override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    int32_t Style() const { return FStyle; }
    void SetStyle(int32_t style) { FStyle = style; }

protected:
    void Fields(TFieldIo& io) override;

private:
    int32_t FStyle = 0;
};

// A value with Style stacked over-bars.
class TEQSimpleValueEx : public TEQScriptedMark {
public:
    using TEQScriptedMark::TEQScriptedMark;

    void Initialize() override;
    // Stores the size only: the rows get theirs in ArrangeChildren.
    void SetFontSize(float size) override;
    void ArrangeChildren(TDibCanvas& canvas) override;
    // A style below 1 becomes 1.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // The number of over-bars, from none to a stack of 16; the first Measure
    // makes none one.
    void SetStyle(int32_t style) override;
    uint8_t Superscript() const { return FSuper; }
    void SetSuperscript(uint8_t on) { FSuper = on; }
};

}  // namespace kv
