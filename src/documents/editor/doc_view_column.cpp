/*
 * Holds a column's rendered picture as an optional image, so that a null pointer alone means there
 * is nothing to draw.
 */
#include "documents/editor/doc_view_column.h"

#include <QPainter>

namespace kv {

void TDocViewColumn::SetBitmap(QImage value)
{
    FBitmap = value.isNull() ? nullptr : std::make_unique<QImage>(std::move(value));
}

void TDocViewColumn::Draw(QPainter& canvas, const QRectF& rt, float opacity) const
{
    if (!FBitmap)
        return;
    // Saving and restoring the state keeps this opacity out of the caller's later painting.
    canvas.save();
    canvas.setOpacity(opacity);
    canvas.drawImage(rt, *FBitmap, QRectF(FBitmap->rect()));
    canvas.restore();
}

TDocViewColumn* TDocViewColumnList::Items(int index) const
{
    return index >= 0 && index < Count() ? List[size_t(index)].get() : nullptr;
}

void TDocViewColumnList::ClearCaches()
{
    for (auto& column : List)
        column->SetBitmap({});
}

}  // namespace kv
