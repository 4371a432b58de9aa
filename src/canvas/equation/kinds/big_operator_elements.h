#pragma once

#include "canvas/equation/kinds/limits_item.h"
#include "graphics/geometry/path_data_ex.h"

#include <QSizeF>
#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

// What every big operator holds: the operator's character code, its glyph
// and three rows (the operand, the upper and the lower limit). The glyph
// grows with the operand at every paint.
class TEQTripleElementItem : public TEQLimitsItem {
public:
    using TEQLimitsItem::TEQLimitsItem;

    void Initialize() override;
    // A new size drops the glyph; the rows get their sizes in Measure.
    void SetFontSize(float size) override;

    void AddMainExpr(std::unique_ptr<TEquationItem> item) { Add(std::move(item)); }
    void AddSuperExpr(std::unique_ptr<TEquationItem> item) { AddSuper(std::move(item)); }
    void AddSubExpr(std::unique_ptr<TEquationItem> item) { AddSub(std::move(item)); }

    // The operator in the symbol-font encoding: 199 ∩, 200 ∪, 213 ∏, 229 ∑,
    // 242 ∫; other codes have no glyph and draw nothing.
    uint8_t CharCode() const { return FCharCode; }
    void SetCharCode(uint8_t code);
    int32_t CharID() const { return FCharID; }
    QSizeF SymbolSize() const { return FSymbolSize; }
    QPointF SymbolPos() const { return FSymbolPos; }

protected:
    // Glyph width and height in canvas units; moves the glyph to (0, 0).
    virtual void UpdateSymbolSize();
    void UpdateCharID();
    void RebuildSymbol();
    void DropSymbol() { FSymbol.reset(); }

    uint8_t FCharCode = 0;
    int32_t FCharID = 0;
    std::optional<TPathDataEx> FSymbol;  // device pixels, bounds from (0, 0)
    QSizeF FSymbolSize;
    QPointF FSymbolPos;
    float FScaleFactor = 2.0f;
};

// The general big operator: sum, product, union, intersection.
class TEQTripleExpression : public TEQTripleElementItem {
public:
    using TEQTripleElementItem::TEQTripleElementItem;

    void Initialize() override;
    // The glyph centred over the widest of glyph and limits, the limits
    // centred on it, the operand at its right.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

protected:
    // Fills the operator stretched to the operand's height.
    virtual void BuildSymbol(TDibCanvas& canvas);
    // Where the glyph goes: the operand's region, its left edge moved left
    // by the glyph's width, in device pixels; for integrals grown to at
    // least the glyph's height.
    QRectF SymbolTarget(TDibCanvas& canvas) const;
    // The integral sign placed and stretched into R.
    TPathDataEx StretchedIntegral(const QRectF& R) const;
    void Fields(TFieldIo& io) override;
};

// The integral sign; Style switches both limits on (above 0) or off.
class TEQIntegral : public TEQTripleExpression {
public:
    using TEQTripleExpression::TEQTripleExpression;

    void Initialize() override;
    int32_t Style() const { return FStyle; }
    void SetStyle(int32_t style);

protected:
    virtual void ApplyStyle();
    void Fields(TFieldIo& io) override;

    int32_t FStyle = 0;
};

// Double, triple ... integrals: the sign LevelCount times, each overlapping
// the one before by a third of its width.
class TEQMultiIntegral : public TEQIntegral {
public:
    using TEQIntegral::TEQIntegral;

    void Initialize() override;
    int32_t LevelCount() const { return FLevelCount; }
    // 0 and below are taken as 1, more than a stack of 16 as 16.
    void SetLevelCount(int32_t count);

protected:
    void UpdateSymbolSize() override;
    void BuildSymbol(TDibCanvas& canvas) override;
    // The flags stay as stored: the second pair read decides.
    void ApplyStyle() override {}
    void Fields(TFieldIo& io) override;

private:
    // A stored count is taken as it is, from none up to a sane stack.
    void SetStoredLevelCount(int32_t count);

    int32_t FLevelCount = 2;
};

}  // namespace kv
