// The document view: creation, the control's size and visibility, loading
// and the settings that only store and pass on.

#include "documents/view/document_view.h"

#include "documents/editor/editor_processor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_pages.h"
#include "documents/model/hyper_links.h"
#include "documents/objects/editor_objects.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/view/content_band.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

namespace {

// A setting of the drawing only: a change draws the content again.
template <class T> void StoreAndRedraw(TDocumentView& view, T& field, T value)
{
    // An unchanged value returns early, so setting it repeatedly does not cost a redraw.
    if (field == value)
        return;
    field = value;
    view.RefreshContent();
}

// The colour of the highlight or the marks: the line painter's, and the
// rectangles' made opaque.
void StoreColor(TColor& field, TColor& painted, TDocumentSelection& rects, TColor value)
{
    // The colour is held in three places that must agree, so both colour setters go through here.
    field = painted = value;
    rects.SetColor(ColorToAlphaColor(value));
}

}  // namespace

TDocumentView::TDocumentView(QObject* owner, const TProcessorMaker& makeProcessor) : TAbstractFormatEditor(owner)
{
    const TRectF bounds{0, 0, FWidth, FHeight};
    // A caller may supply its own processor through the maker. Without one the standard processor
    // is created on the same bounds.
    FInfo = makeProcessor ? makeProcessor(*this, bounds) : TEditorProcessor::Create(*this, bounds);
    FHighlighting.SetColor(ColorToAlphaColor(FHighlightColor));
    FMarkViewer.SetColor(ColorToAlphaColor(FMarkColor));
    FMarks.OnChanged = [this] {
        RebuildMarkRects();
        Repaint();
    };
    // The column width comes first because the lines are broken to fit it.
    CalcColumnWidth();
    CalculateLines();
}

TDocumentView::~TDocumentView()
{
    // The columns are cleared while the processor and the view's own members still exist.
    FInfo->ColumnList().Clear();
}

void TDocumentView::CalculateLines()
{
    FInfo->CalculateLines();
    // The layout starts the lines from the top again; the view goes on
    // showing where it was, and the hit tests count from its top line.
    TEditorLines& lines = *FInfo->eiLines;
    // Pages count from 1 and the list from 0, hence the minus one. If the list has no such page,
    // the top line stays where the layout put it.
    if (FPageMode) {
        if (const TPageItem* page = FInfo->eiPages->GetItems(FCurrentPage - 1))
            lines.SetTopLine(page->AtLine);
    } else if (!FUseFixColumnWidth) {
        FViewPortOrg.setY(std::clamp(FViewPortOrg.y(), 0, FMaxVScroll));
        lines.SetTopLine(std::max(lines.GetLineAtAbsPos(FViewPortOrg.y()), 0));
    }
}

void TDocumentView::SetSize(float width, float height)
{
    FWidth = width;
    FHeight = height;
    Relayout();
}

void TDocumentView::SetVisible(bool value)
{
    FVisible = value;
    // A hidden view holds no cached pictures. They are drawn again when next needed.
    if (!value)
        ReleaseCachedBitmaps();
}

// --- loading ---

bool TDocumentView::SetData(const QByteArray& data)
{
    // Pictures and marks belong to the old document, so they go before the new one is read.
    ReleaseCachedBitmaps();
    FMarks.Clear();
    FMarkViewer.Clear();
    TByteReader in(data);
    const bool ok = FInfo->eiBuffers->LoadData(in);
    if (OnRecolor)
        OnRecolor();
    // The position, highlight, hot range and current object all refer to the old text, so they are
    // reset even when loading fails. The result only tells the caller how the load went.
    FInfo->eiLines->SetTopLine(0);
    FInfo->eiIndex = 0;
    FViewPortOrg = {};
    FInfo->eiSelecting = false;
    FInfo->eiHighStart = FInfo->eiHighEnd = 0;
    FHotStart = FHotEnd = -1;
    FCurrentObject = 0;
    FCurrentPage = 1;
    CalcColumnWidth();
    // With updates off the layout is left out. SetEnableUpdate(true) makes up for it through
    // Refresh.
    if (FEnabledUpdate) {
        CalculateLines();
        RefreshContent();
    }
    return ok;
}

bool TDocumentView::LoadTemplate(const QString& fileName)
{
    // Layout and redraw follow even when the file does not load, and the result is passed on.
    // LoadTemplateFromBuffer differs: it returns on failure and leaves the layout alone.
    const bool ok = FInfo->eiBuffers->LoadTemplate(fileName);
    if (FEnabledUpdate)
        CalculateLines();
    RefreshContent();
    // The index is set again because the new layout may have moved its line.
    SetCurrentIndex(int(FInfo->eiIndex));
    return ok;
}

bool TDocumentView::LoadTemplateFromBuffer(const QByteArray& data)
{
    TByteReader in(data);
    if (!FInfo->eiBuffers->LoadTemplateFromBuffer(in))
        return false;
    CalculateLines();
    RefreshContent();
    SetCurrentIndex(int(FInfo->eiIndex));
    return true;
}

QByteArray TDocumentView::SaveData() const
{
    QByteArray bytes;
    TByteWriter out(bytes);
    FInfo->eiBuffers->SaveToStream(out);
    return bytes;
}

void TDocumentView::Clear()
{
    TEditorProcessor& p = *FInfo;
    // A document that uses a template keeps its fonts and paragraphs, so a later text still finds
    // the template's formats.
    if (FDocumentType != dtUseTemplate) {
        p.eiFonts->Clear();
        p.eiParas->Clear();
        // Both come from the processor's default formats; the first font
        // is then the editor's own default.
        p.eiFonts->CreateDefaultFont();
        p.eiParas->CreateDefaultPara();
        p.eiFonts->SetDefaultFormat(DefaultFontFormat());
    }
    p.eiObjects->Clear();
    p.eiLines->Clear();
    p.eiLinks->Clear();
    p.eiBuffers->Clear();
    p.eiPages->Clear();
    FMarks.Clear();
    FHotStart = FHotEnd = -1;
    FCurrentObject = 0;
    FCurrentPage = 0;
    if (FEnabledUpdate)
        CalculateLines();
    RefreshContent();
    p.eiIndex = 0;
    p.eiSelecting = false;
    p.eiHighStart = p.eiHighEnd = 0;
    CurrentIndexChanged();
}

QString TDocumentView::FormatText() const
{
    return FInfo->eiBuffers->FormatText();
}

void TDocumentView::SetFormatText(QStringView markup)
{
    Clear();
    FInfo->eiBuffers->SetFormatText(markup);
    // The index is set before Refresh, which remembers the current index and restores it at the
    // end.
    SetCurrentIndex(0);
    Refresh();
    SetOriginY(0);
}

// --- layout and appearance ---

void TDocumentView::Refresh()
{
    TEditorLines& lines = *FInfo->eiLines;
    // CalculateLines sets its own top line, so the old one and the index are remembered here and
    // put back below.
    const int top = lines.TopLine();
    const int index = int(FInfo->eiIndex);
    CalcColumnWidth();
    CalculateLines();
    if (!FUseFixColumnWidth)
        lines.SetTopLine(std::min(top, lines.Count() - 1));
    // Page numbers shift with the layout, so the page is found again from the first character of
    // the top line.
    if (FPageMode && lines.Items(lines.TopLine())) {
        FViewPortOrg = {};
        SetPageIndex(PageOfIndex(int(lines.Items(lines.TopLine())->At)));
    }
    RefreshContent();
    SetCurrentIndex(index);
}

void TDocumentView::RecreateFonts()
{
    FInfo->eiFonts->RecreateFonts();
    Refresh();
}

void TDocumentView::Recolors()
{
    // Without a handler no colour can have changed, so there is nothing to redraw.
    if (!OnRecolor)
        return;
    OnRecolor();
    RefreshContent();
}

void TDocumentView::SetScaleFactor(float value)
{
    FInfo->eiScale = value;
    Refresh();
}

void TDocumentView::ScaleParagraphs(float value)
{
    FInfo->eiParas->Scale(value);
    Refresh();
}

void TDocumentView::ScaleTabs(float value)
{
    FInfo->eiParas->ScaleTabs(value);
    Refresh();
}

void TDocumentView::SetDarkMode(bool value)
{
    FInfo->eiObjects->SetDarkMode(value);
}

int TDocumentView::DocumentHeight() const
{
    // An object can reach below the last line: lines ending at 800 and an object ending at 950
    // make 950.
    return std::max(int(FInfo->eiLines->GetDocumentHeight()), FInfo->eiObjects->GetObjsHeight());
}

float TDocumentView::ObjectOpacity() const
{
    return FInfo->ObjectOpacity;
}

void TDocumentView::SetObjectOpacity(float value)
{
    FInfo->ObjectOpacity = value;
}

void TDocumentView::CompactFormats()
{
    FInfo->eiFonts->RemoveSames();
    FInfo->eiParas->RemoveSames();
}

// --- settings ---

void TDocumentView::SetEnableUpdate(bool value)
{
    if (value == FEnabledUpdate)
        return;
    FEnabledUpdate = value;
    // Turning updates on again does one full Refresh for the layouts skipped meanwhile, so a
    // caller can change several settings and pay for one layout.
    if (value)
        Refresh();
}

void TDocumentView::SetDocumentType(TEditorDocumentType value)
{
    // The processor keeps its own copy, so both are set together. Nothing is laid out here.
    FDocumentType = value;
    FInfo->eiEditorType = value;
}

void TDocumentView::SetOptions(TEditorOptions value)
{
    FOptions = value;
    FInfo->SetOptions(value);
}

void TDocumentView::SetColumns(int value)
{
    // Zero or fewer columns become one, before the comparison, so 0 on a one-column view changes
    // nothing.
    value = std::max(value, 1);
    if (value == FColumns)
        return;
    // Asking for a number of columns ends the fixed-width mode, and the columns cut for that mode
    // go with it.
    FUseFixColumnWidth = false;
    FInfo->ColumnList().Clear();
    FColumns = value;
    CalcColumnWidth();
    if (FEnabledUpdate)
        CalculateLines();
    RefreshContent();
}

void TDocumentView::SetSpacing(uint16_t value)
{
    if (value == FSpacing)
        return;
    FSpacing = value;
    // The spacing takes part in the column width, so the width is worked out before the lines are
    // broken again.
    CalcColumnWidth();
    if (FEnabledUpdate)
        CalculateLines();
    RefreshContent();
}

void TDocumentView::SetLineBetween(bool value)
{
    StoreAndRedraw(*this, FLineBetween, value);
}

void TDocumentView::SetLineBetweenColor(TAlphaColor value)
{
    StoreAndRedraw(*this, FLineColor, value);
}

void TDocumentView::SetLineBetweenWidth(int value)
{
    StoreAndRedraw(*this, FLineBetweenWidth, value);
}

void TDocumentView::SetHighlightStyle(TEditorHighlightType value)
{
    FHighlightStyle = value;
    FInfo->eiHighlightStyle = value;
}

void TDocumentView::SetHighlightColor(TColor value)
{
    StoreColor(FHighlightColor, FInfo->eiHighColor, FHighlighting, value);
}

void TDocumentView::SetMarkType(TEditorMarkType value)
{
    FMarkType = value;
    FInfo->eiState = value;
}

void TDocumentView::SetMarkColor(TColor value)
{
    StoreColor(FMarkColor, FInfo->eiStateColor, FMarkViewer, value);
}

void TDocumentView::SetUseDibFont(bool value)
{
    if (value == FUseDibFont)
        return;
    FUseDibFont = value;
    FInfo->eiUseDibFont = value;
    // Fonts already created were made for the old setting, so they are made again before the
    // redraw.
    FInfo->eiFonts->RecreateFonts();
    RefreshContent();
}

void TDocumentView::SetScrollbarSize(int value)
{
    if (value == FScrollbarSize)
        return;
    // A size of 40 is stored as 25 and one of 2 as 6. The scroll bar gets the clamped value.
    FScrollbarSize = std::clamp(value, 6, 25);
    FVScrollbar.Size = FScrollbarSize;
}

void TDocumentView::SetSelectionColor(TAlphaColor value)
{
    // No content redraw is asked for: the cached pictures hold no selection, so the new colour
    // shows at the next paint.
    FSelectColor = value;
}

}  // namespace kv
