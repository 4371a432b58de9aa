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
    const bool on = value != 0;
    switch (number) {
    case pnUseDibFont: SetUseDibFont(on); break;
    case pnData: LoadData(RoundHalfEven(value)); break;
    // The turn and skew by script also move the cached rectangle: the
    // renderer repaints where an object was and is by it.
    case pnAngle: SetAngle(float(value)); break;
    case pnRecno: SetRecNo(RoundHalfEven(value)); break;
    case pnOrientation: SetSkewOrientation(RoundHalfEven<uint8_t>(value)); break;
    case pnScrollbar: SetScrollbarName(text); break;
    case pnHighlightColor: SetHighlightColor(RoundHalfEven<TColor>(value)); break;
    case pnShowLines: SetShowLines(on); break;
    case pnColWidth: SetColumnWidth(RoundHalfEven(value)); break;
    case pnColSpacing: SetColSpacing(RoundHalfEven(value)); break;
    case pnLineColor: SetLineColor(RoundHalfEven<TColor>(value)); break;
    case pnViewMode: SetViewMode(RoundHalfEven<uint8_t>(value)); break;
    case pnUseTemplate: SetUseTemplate(on); break;
    case pnTemplateFile: SetTemplateFile(text); break;
    case pnSkew: SetSkew(on); break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    case pnODF: SetDatabaseName(text); break;
    case pnFieldname: FFieldname = text; break;
    case pnPageIndex:
        if (FDoc)
            FDoc->SetPageIndex(RoundHalfEven(value));
        break;
    case pnSelectionColor: SetSelectionColor(RoundHalfEven<TColor>(value)); break;
    case pnHighlightStart: FHighStart = RoundHalfEven<uint32_t>(value); break;
    case pnHighlightEnd: SetHighlightEnd(RoundHalfEven<uint32_t>(value)); break;
    case pnScaleParagraph: FScalePara = std::max(float(value), 1.0f); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjDocument::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnUseDibFont: value = FUseDibFont; break;
    case pnAngle: value = FAngle; break;
    case pnText: text = FDoc ? FDoc->SelText() : QString(); return vkText;
    case pnRecno: value = FRecNo; break;
    case pnOrientation: value = FSkewOrient; break;
    case pnScrollbar: text = FScrollbarName; return vkText;
    case pnHighlightColor: value = FHighlightColor; break;
    case pnShowLines: value = FShowLines; break;
    case pnColWidth: value = FFixColWidth; break;
    case pnColSpacing: value = FColSpacing; break;
    case pnLineColor: value = FLineColor; break;
    case pnViewMode: value = FViewMode; break;
    case pnUseTemplate: value = FUseTemplate; break;
    case pnTemplateFile: text = FTemplateFile; return vkText;
    case pnSkew: value = FSkew; break;
    case pnSkewDistance: value = FSkewDistance; break;
    case pnODF: text = FDatabaseName; return vkText;
    case pnFieldname: text = FFieldname; return vkText;
    case pnPageCount: value = FDoc ? FDoc->PageCount() : 0; break;
    case pnPageIndex: value = FDoc ? FDoc->PageIndex() : 0; break;
    case pnSelectionColor: value = FSelectColor; break;
    case pnHighlightStart: value = FHighStart; break;
    case pnHighlightEnd: value = FHighEnd; break;
    case pnDocumentHeight: value = FDoc ? FDoc->DocumentHeight() : 0; break;
    case pnScaleParagraph: value = FScalePara; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjDocument::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    // The scroll bar is bound by name but not offered.
    for (const uint16_t number : std::initializer_list<uint16_t>{pnUseDibFont, pnColWidth, pnViewMode, pnUseTemplate, pnTemplateFile, pnShowLines, pnLineColor,
          pnColSpacing, pnAngle, pnSkew, pnSkewDistance, pnOrientation, pnODF, pnFieldname, pnRecno,
          pnText, pnPageCount, pnPageIndex, pnHighlightColor, pnSelectionColor, pnHighlightStart, pnHighlightEnd,
          pnData, pnDocumentHeight, pnScaleParagraph})
        AddPropertyName(list, number);
}

// --- setters ---

void TDGObjDocument::SetUseDibFont(bool value)
{
    if (StoreChanged(FUseDibFont, value) && FDoc)
        FDoc->SetUseDibFont(value);
}

void TDGObjDocument::SetRecNo(int32_t value)
{
    if (StoreChanged(FRecNo, value))
        LoadMemo();
}

void TDGObjDocument::SetTemplateFile(const QString& value)
{
    if (StoreChanged(FTemplateFile, value))
        LoadTemplate();
}

void TDGObjDocument::SetHighlightColor(TColor value)
{
    if (StoreChanged(FHighlightColor, value) && FDoc)
        FDoc->SetHighlightColor(value);
}

void TDGObjDocument::SetShowLines(bool value)
{
    if (StoreChanged(FShowLines, value) && FDoc)
        FDoc->SetLineBetween(value);
}

void TDGObjDocument::SetColumnWidth(int32_t value)
{
    if (StoreChanged(FFixColWidth, std::max(value, MinColumnWidth)) && FDoc && FViewMode == 2)
        FDoc->SetFixColumnWidth(FFixColWidth);
}

void TDGObjDocument::SetColSpacing(int32_t value)
{
    if (StoreChanged(FColSpacing, std::clamp(value, 0, MaxColSpacing)) && FDoc)
        FDoc->SetSpacing(uint16_t(FColSpacing));
}

void TDGObjDocument::SetLineColor(TColor value)
{
    if (StoreChanged(FLineColor, value) && FDoc)
        FDoc->SetLineBetweenColor(ColorToAlphaColor(value));
}

void TDGObjDocument::SetViewMode(uint8_t value)
{
    if (StoreChanged(FViewMode, value))
        ApplyViewMode();
}

void TDGObjDocument::SetUseTemplate(bool value)
{
    // Only the document type switches; nothing is loaded again.
    if (StoreChanged(FUseTemplate, value) && FDoc)
        FDoc->SetDocumentType(value ? dtUseTemplate : dtNormal);
}

void TDGObjDocument::SetSelectionColor(TColor value)
{
    if (StoreChanged(FSelectColor, value) && FDoc)
        FDoc->SetSelectionColor(ColorToAlphaColor(value));
}

void TDGObjDocument::SetHighlightEnd(uint32_t value)
{
    if (!StoreChanged(FHighEnd, value) || !FDoc)
        return;
    if (FHighStart < FHighEnd)
        FDoc->SetHighlight(int(FHighStart), int(FHighEnd), true);
    else
        FDoc->SetHighlight(0, 0, true);
}

void TDGObjDocument::SetSkewDistance(float value)
{
    if (StoreChanged(FSkewDistance, std::clamp(value, -MaxSkew, MaxSkew)))
        UpdateLocalRect();
}

void TDGObjDocument::SetAngle(float value)
{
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
    FSkewOrient = value;
    UpdateLocalRect();
}

}  // namespace kv
