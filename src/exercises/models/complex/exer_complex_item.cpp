/*
 * Stores an item's text with its byte size and decides whether a point hits the item, knob and
 * hidden answer field considered.
 */
#include "exercises/models/complex/exer_complex_item.h"

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/base/hit_test.h"
#include "exercises/models/buffers/exercise_buffer_pieces.h"

#include <algorithm>

namespace kv {

// Defined here because the header only declares TExerciseModel, and unique_ptr needs the whole
// type to delete it.
TExerComplexItem::TExerComplexItem() = default;
TExerComplexItem::~TExerComplexItem() = default;

void TExerComplexItem::SetText(const QString& text)
{
    FText = text;
    FTextSize = text.isEmpty() ? 0 : SizedTextBytes(text);
}

// Covers the gap too: a region ending at 200 with a knob from 208 to 224 is hit up to 224.
QRectF TExerComplexItem::HitRect() const
{
    QRectF rect = Region;
    if (Style == TExerComplexItemType::diLeftConnect)
        rect.setRight(std::max(rect.right(), ConnectRegion.right()));
    else if (Style == TExerComplexItemType::diRightConnect)
        rect.setLeft(std::min(rect.left(), ConnectRegion.left()));
    return rect;
}

bool TExerComplexItem::Contains(QPointF point) const
{
    if (Editor && !Editor->Visible())
        return false;
    return HitsRect(HitRect(), point);
}

}  // namespace kv
