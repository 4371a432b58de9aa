#pragma once

#include "canvas/equation/kinds/fraction_elements.h"

#include <cstdint>

namespace kv {

// An arrow with optional text above and below it, on the fraction's bar
// line. Row 0 is the text above, row 1 the text below; both
// are laid out at 3/4 of the font size.
class TEQArrow : public TEQFraction {
public:
    using TEQFraction::TEQFraction;

    void Initialize() override;
    void SetFontSize(float size) override;
    void ArrangeChildren(TDibCanvas& canvas) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // Above 0: the texts are drawn (they take part in the layout anyway).
    int32_t TextStyle() const { return FTextStyle; }
    void SetTextStyle(int32_t style) { FTextStyle = style; }
    // 1 right, 2 left, 3 both ways; any other value points right.
    int32_t ArrowStyle() const { return FArrowStyle; }
    void SetArrowStyle(int32_t style) { FArrowStyle = style; }
    // Set by every Measure, device pixels.
    float ArrowHeadWidth() const { return FArrowHeadWidth; }
    float ArrowHeadHeight() const { return FArrowHeadHeight; }

protected:
    // Longest text, or 32 when the head is wider than the texts.
    double TextWidth() const;
    void Fields(TFieldIo& io) override;

    int32_t FTextStyle = 1;
    int32_t FArrowStyle = 1;
    float FArrowHeadWidth = 6.0f;
    float FArrowHeadHeight = 0;
};

// The maps-to arrow: the arrow with a bar at its tail.
class TEQArrowEx : public TEQArrow {
public:
    using TEQArrow::TEQArrow;

    void Paint(TDibCanvas& canvas) override;
};

// A horizontal brace under a row, with a label under the brace.
class TEQHorzBracket : public TEQFraction {
public:
    using TEQFraction::TEQFraction;

    void Initialize() override;
    void ArrangeChildren(TDibCanvas& canvas) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // 0 the brace alone on the base line; 1, 2 and 3 the brace under row 0
    // with both texts drawn, the element's rectangle taking in row 0 and the
    // brace, the brace and the label, or everything.
    int32_t TextStyle() const { return FTextStyle; }
    void SetTextStyle(int32_t style) { FTextStyle = style; }
    const QRectF& RectBracket() const { return FRectBracket; }
    float BracketHeight() const { return FBracketHeight; }

protected:
    void Fields(TFieldIo& io) override;

private:
    int32_t FTextStyle = 1;
    QRectF FRectBracket;
    float FBracketHeight = 0;
};

}  // namespace kv
