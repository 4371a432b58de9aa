/*
 * Adds up line heights to find where a column of the bounds' height ends: a caller asks Full about
 * a line, calls NewColumn if it says so, and then hands the line to Take.
 */
#include "documents/view/column_walk.h"

#include "documents/layout/editor_lines.h"
#include "documents/model/document_limits.h"
#include "documents/model/editor_info.h"
#include "documents/objects/editor_objects.h"

namespace kv {

TColumnWalk::TColumnWalk(const TEditorInfo& info, int firstLine)
    : Info(info), FAbsY(info.eiLines->GetAbsPos(firstLine)), FColTop(FAbsY)
{
}

bool TColumnWalk::Full(int line) const
{
    const TLineItem* item = Info.eiLines->Items(line);
    if (FEmpty || !item)
        return false;
    const int bottom = Info.eiBoundRect.Bottom;
    const int height = item->Height();
    if (bottom < FSum + height)
        return true;
    const TObjectItem* o = Info.eiObjects->GetWrapObjectAt(FAbsY, height);
    // The object's bottom is measured from the column's top: an object ending at 900 in a column
    // begun at 600 needs 300.
    return o && bottom < o->GetPosition() + o->GetHeight() - FColTop;
}

void TColumnWalk::NewColumn()
{
    FSum = 0;
    FColTop = FAbsY;
    FEmpty = true;
}

void TColumnWalk::Take(int line)
{
    if (const TLineItem* item = Info.eiLines->Items(line)) {
        FSum += item->Height();
        FAbsY = Below(FAbsY, item->Height());
        FEmpty = false;
    }
}

}  // namespace kv
