// The pointer as the host forwards it, in view coordinates. These entry
// points never read gestures and never scroll by momentum or past the
// ends: the host runs its own swipe through SetOriginY and
// FixColumnWidthScrollTo.

#include "documents/editor/editor_processor.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "documents/view/document_view.h"
#include "platform/rounding.h"

#include <cstdlib>

namespace kv {

namespace {

// How far one wheel step scrolls the scroll view.
constexpr int WheelStep = 16;

}  // namespace

void TDocumentView::ExternalMouseDown(float x, float y)
{
    FOldMousePos = QPointF(RoundHalfEven(x), RoundHalfEven(y));
    const int docX = RoundHalfEven(x) + std::abs(FViewPortOrg.x()), viewY = RoundHalfEven(y);
    const int idx = ExactChar(docX, viewY);
    if (idx >= 0)
        FInfo->eiIndex = uint32_t(idx);
    FIsLeftDown = true;
    if (FOptions & eoObjectClick) {
        TObjectItem* object = ObjectAtPoint(docX, viewY);
        if (object && object->MouseDown(docX, viewY + FViewPortOrg.y()))
            FIsLeftDown = false;
    }
    if (idx >= 0 && ClickLinkAt(docX, viewY))
        FIsLeftDown = false;
}

void TDocumentView::ExternalMouseMove(float x, float y)
{
    if (!FIsLeftDown || !ColumnHasLine(RoundHalfEven(x) + std::abs(FViewPortOrg.x())))
        return;
    FPanning = true;
    if (FUseFixColumnWidth)
        FixColumnWidthScrollTo(std::abs(FViewPortOrg.x()) + RoundHalfEven(FOldMousePos.x() - x));
    else
        SetOriginY(RoundHalfEven(FOldMousePos.y() - y) + FViewPortOrg.y());
    FOldMousePos = QPointF(x, y);
}

void TDocumentView::ExternalMouseUp(float x, float y)
{
    FIsLeftDown = false;
    FInfo->eiObjects->MouseUp(RoundHalfEven(x) + std::abs(FViewPortOrg.x()), RoundHalfEven(y));
    FPanning = false;
}

bool TDocumentView::ExternalMouseWheel(int wheelDelta)
{
    if (FUseFixColumnWidth) {
        const int step = wheelDelta > 0 ? -FColumnWidth / 2 : FColumnWidth / 2;
        FixColumnWidthScrollTo(std::abs(FViewPortOrg.x()) + step);
        return true;
    }
    if (FPageMode) {
        // The host may turn whole documents by the wheel's own steps.
        if (OnQueryNextPage)
            OnQueryNextPage(-wheelDelta);
        else
            SetPageIndex(FCurrentPage + (wheelDelta > 0 ? -1 : 1));
        return true;
    }
    if (FMaxVScroll < 1)
        return false;
    SetOriginY(FViewPortOrg.y() + (wheelDelta > 0 ? -WheelStep : WheelStep));
    return true;
}

void TDocumentView::ExternalDblClick(float x, float y)
{
    const int docX = RoundHalfEven(x) + std::abs(FViewPortOrg.x());
    if (ColumnHasLine(docX))
        SelectWordAt(docX, RoundHalfEven(y));
}

}  // namespace kv
