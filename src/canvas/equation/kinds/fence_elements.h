#pragma once

#include "canvas/equation/kinds/limits_item.h"
#include "canvas/symbols/symbol_object.h"

#include <cstdint>

namespace kv {

// A row in a pair of brackets that grow with it, with a superscript and a
// subscript hung at its right. Row 0 is the content, row 1 the
// superscript, row 2 the subscript.
class TEQFence : public TEQLimitsItem {
public:
    using TEQLimitsItem::TEQLimitsItem;
    ~TEQFence() override;

    // Both script switches start on.
    void Initialize() override;
    // A new size drops the glyphs; the rows get it too.
    void SetFontSize(float size) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // 1 ( ), 2 [ ], 3 { }, 4 [ ), 5 ( ], any other angle brackets. Glyphs
    // already built stay until the next font size or scale change.
    uint8_t FenceStyle() const { return FFenceStyle; }
    void SetFenceStyle(uint8_t style);
    // Character codes of the brackets in the symbol-font encoding.
    uint8_t LeftCharCode() const { return FLCharCode; }
    uint8_t RightCharCode() const { return FRCharCode; }
    // The bracket glyphs as the last Measure built them, or null.
    const TSymbolObject* Symbol(bool right) const { return right ? FRightSymbol.get() : FLeftSymbol.get(); }

protected:
    void Fields(TFieldIo& io) override;

private:
    // The bracket codes of the style.
    void UpdateCharCodes();
    void BuildSymbols();
    // A copy of one bracket's outline stretched into R (device pixels) and filled.
    void PaintBracket(TDibCanvas& canvas, const TSymbolObject& glyph, uint8_t code, const QRectF& R) const;

    uint8_t FFenceStyle = 1;
    uint8_t FLCharCode = 40;
    uint8_t FRCharCode = 41;
    std::unique_ptr<TSymbolObject> FLeftSymbol;
    std::unique_ptr<TSymbolObject> FRightSymbol;
    float FScaleFactor = 2.0f;
};

// A row between one or more vertical bars on each side: an absolute value,
// or a norm with two. Rows as for the fence.
class TEQAbsolute : public TEQLimitsItem {
public:
    using TEQLimitsItem::TEQLimitsItem;

    void Initialize() override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // Bars on each side; 0 is taken as 1.
    uint8_t NumClass() const { return FNumClass; }
    void SetNumClass(uint8_t count);

protected:
    void Fields(TFieldIo& io) override;

private:
    // Width the bars of one side take, with their gaps.
    double BarSpan() const;

    uint8_t FNumClass = 1;
};

}  // namespace kv
