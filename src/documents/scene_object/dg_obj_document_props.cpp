// The document object's properties as scripts read and write them by
// number, and the setters behind them.

#include "documents/scene_object/dg_obj_document.h"

#include "documents/view/document_view.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/store_changed.h"
#include "scene/object/value_kind.h"

#include <algorithm>
#include <initializer_list>

namespace kv {
namespace {

constexpr int32_t MinColumnWidth = 200;
constexpr int32_t MaxColSpacing = 50;
constexpr float MaxSkew = 89;

}  // namespace

void TDGObjDocument::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // Writes that clamp, or that move the cached rectangle whether or not
    // they change: the renderer repaints where an object was and is by it.
    switch (number) {
    // The value is the id of a data item. It is not stored, only used to load.
    case pnData: LoadData(RoundHalfEven(value)); break;
    case pnAngle: SetAngle(float(value)); break;
    case pnOrientation: SetSkewOrientation(RoundHalfEven<uint8_t>(value)); break;
    case pnColWidth: SetColumnWidth(RoundHalfEven(value)); break;
    case pnColSpacing: SetColSpacing(RoundHalfEven(value)); break;
    case pnSkew: SetSkew(value != 0); break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    // The page index lives in the view alone, so a write without a view is lost.
    case pnPageIndex:
        if (FDoc)
            FDoc->SetPageIndex(RoundHalfEven(value));
        break;
    // The start is only stored. The view gets the range when the end changes, so a script has to
    // write the start first.
    case pnHighlightStart: FHighStart = RoundHalfEven<uint32_t>(value); break;
    case pnHighlightEnd: SetHighlightEnd(RoundHalfEven<uint32_t>(value)); break;
    // Values below 1 become 1. The factor takes effect the next time LoadMemo loads a record.
    case pnScaleParagraph: FScalePara = std::max(float(value), 1.0f); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

void TDGObjDocument::KindPropChanged(uint16_t number)
{
    // These cases come before the test for a view because the bindings are kept without one, and
    // the loaders and ApplyViewMode see to a missing view themselves.
    switch (number) {
    case pnScrollbar:
        FScrollbar.Reset();
        BindScrollbar();
        return;
    case pnODF:
        // The reset is needed because BindDatabase returns early on an empty name and would leave
        // the old table bound.
        FODF.Reset();
        BindDatabase();
        return;
    // A new record number loads at once, while pnFieldname has no case here. To show another field
    // of another record, the field name is written first.
    case pnRecno: LoadMemo(); return;
    case pnTemplateFile: LoadTemplate(); return;
    case pnViewMode: ApplyViewMode(); return;
    default: break;
    }
    if (!FDoc)
        return;
    switch (number) {
    case pnUseDibFont: FDoc->SetUseDibFont(FUseDibFont); break;
    case pnHighlightColor: FDoc->SetHighlightColor(FHighlightColor); break;
    case pnShowLines: FDoc->SetLineBetween(FShowLines); break;
    case pnLineColor: FDoc->SetLineBetweenColor(ColorToAlphaColor(FLineColor)); break;
    // Only the document type switches; nothing is loaded again.
    case pnUseTemplate: FDoc->SetDocumentType(FUseTemplate ? dtUseTemplate : dtNormal); break;
    case pnSelectionColor: FDoc->SetSelectionColor(ColorToAlphaColor(FSelectColor)); break;
    default: break;
    }
}

uint8_t TDGObjDocument::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    // The return value tells the caller which output was filled: text for vkText, value for
    // vkNumber. Without a view the selected text is empty and the page and height numbers read 0.
    switch (number) {
    case pnText: text = FDoc ? FDoc->SelText() : QString(); return vkText;
    case pnPageCount: value = FDoc ? FDoc->PageCount() : 0; break;
    case pnPageIndex: value = FDoc ? FDoc->PageIndex() : 0; break;
    case pnHighlightStart: value = FHighStart; break;
    case pnHighlightEnd: value = FHighEnd; break;
    case pnDocumentHeight: value = FDoc ? FDoc->DocumentHeight() : 0; break;
    case pnScaleParagraph: value = FScalePara; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjDocument::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them; the scroll bar is
    // bound by name but not offered.
    for (const uint16_t number : std::initializer_list<uint16_t>{
             pnUseDibFont,     pnColWidth,     pnViewMode,   pnUseTemplate,    pnTemplateFile,
             pnShowLines,      pnLineColor,    pnColSpacing, pnAngle,          pnSkew,
             pnSkewDistance,   pnOrientation,  pnODF,        pnFieldname,      pnRecno,
             pnText,           pnPageCount,    pnPageIndex,  pnHighlightColor, pnSelectionColor,
             pnHighlightStart, pnHighlightEnd, pnData,       pnDocumentHeight, pnScaleParagraph})
        AddPropertyName(list, number);
}

// --- setters ---

void TDGObjDocument::SetColumnWidth(int32_t value)
{
    // A width of 150 is stored as 200. It reaches the view only in mode 2, because a width other
    // than 0 would ask the view for fixed columns. In the other modes it waits for ApplyViewMode.
    if (StoreChanged(FFixColWidth, std::max(value, MinColumnWidth)) && FDoc && FViewMode == 2)
        FDoc->SetFixColumnWidth(FFixColWidth);
}

void TDGObjDocument::SetColSpacing(int32_t value)
{
    // The clamp turns -5 into 0 and 80 into 50, so the cast to uint16_t cannot change the value.
    if (StoreChanged(FColSpacing, std::clamp(value, 0, MaxColSpacing)) && FDoc)
        FDoc->SetSpacing(uint16_t(FColSpacing));
}

void TDGObjDocument::SetHighlightEnd(uint32_t value)
{
    if (!StoreChanged(FHighEnd, value) || !FDoc)
        return;
    // An empty or reversed range removes the highlight: start 10 with end 5 passes 0, 0 to the
    // view.
    if (FHighStart < FHighEnd)
        FDoc->SetHighlight(int(FHighStart), int(FHighEnd), true);
    else
        FDoc->SetHighlight(0, 0, true);
}

void TDGObjDocument::SetSkewDistance(float value)
{
    // The clamped value is what gets compared, so -120 after -89 is no change and leaves the
    // rectangle alone.
    if (StoreChanged(FSkewDistance, std::clamp(value, -MaxSkew, MaxSkew)))
        UpdateLocalRect();
}

void TDGObjDocument::SetAngle(float value)
{
    // Unlike the skew distance, the angle is stored as given, and the rectangle is worked out
    // again even when the angle is the same.
    FAngle = value;
    UpdateLocalRect();
}

void TDGObjDocument::SetSkew(bool value)
{
    FSkew = value;
    UpdateLocalRect();
}

void TDGObjDocument::SetSkewOrientation(uint8_t value)
{
    // Only 1 means vertical. Draw and UpdateLocalRect both test for it, so they have to agree on
    // any further value.
    FSkewOrient = value;
    UpdateLocalRect();
}

}  // namespace kv
