#pragma once

#include "canvas/equation/kinds/limits_item.h"

#include <cstdint>

namespace kv {

// An operator word such as max, min or lim with limits above and below it,
// at its right or at its left. Row 0 is the word, row 1 the
// upper limit, row 2 the lower limit.
class TEQMinMax : public TEQLimitsItem {
public:
    using TEQLimitsItem::TEQLimitsItem;

    void Initialize() override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    // 0 limits above and below, 1 at the right, 2 at the left.
    uint8_t Alignment() const { return FAlign; }
    void SetAlignment(uint8_t align) { FAlign = align; }

protected:
    void Fields(TFieldIo& io) override;

private:
    uint8_t FAlign = 0;
};

// The bar after an antiderivative with the bounds beside it.
// Row 0 is the evaluated expression, rows 1 and 2 the bounds.
class TEQRightIntegral : public TEQLimitsItem {
public:
    using TEQLimitsItem::TEQLimitsItem;

    void Initialize() override;
    // No trailing gap, and the canvas keeps the size the last row set.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

protected:
    void Fields(TFieldIo& io) override;
};

}  // namespace kv
