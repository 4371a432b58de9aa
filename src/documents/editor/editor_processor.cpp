#include "documents/editor/editor_processor.h"

#include "documents/editor/abstract_format_editor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/fonts/font_item.h"
#include "documents/layout/editor_lines.h"
#include "documents/layout/line_fitting.h"
#include "documents/model/document_limits.h"
#include "documents/model/editor_buffer.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/paragraphs/paragraph_item.h"

#include <algorithm>

namespace kv {

std::unique_ptr<TEditorProcessor> TEditorProcessor::Create(TAbstractFormatEditor& editor, const TRectF& boundRect)
{
    return TEditorInfo::Create<TEditorProcessor>(&editor, boundRect, editor);
}

TEditorProcessor::TEditorProcessor(TKey key, QObject* document, const TRectF& boundRect,
                                   TAbstractFormatEditor& editor)
    : TEditorInfo(key, document, boundRect), FEditor(editor),
      FDefaultCharFormat(TEditorInfo::GetDefaultCharFormat()),
      FDefaultParaFormat(TEditorInfo::GetDefaultParaFormat())
{
    eiFonts->OnCreateFont = [this](QObject*, TCharFormat& format, TFontItem* item) { DoFontCreate(format, item); };
}

TEditorProcessor::~TEditorProcessor() = default;

void TEditorProcessor::SetOptions(TEditorOptions value)
{
    FEditStyle = value;
    eiExpert = (value & eoExpert) != 0;
}

void TEditorProcessor::SetDefaultCharFormat(const TCharFormat& format)
{
    FDefaultCharFormat = format;
    if (eiEditorType != dtUseTemplate)
        eiFonts->SetDefaultFormat(format);
}

void TEditorProcessor::SetDefaultParaFormat(const TParaFormat& format)
{
    FDefaultParaFormat = format;
    if (eiEditorType != dtUseTemplate)
        eiParas->GetFormatItem(0)->SetFormat(format);
}

void TEditorProcessor::DoFontCreate(TCharFormat& format, const TFontItem* item)
{
    if (!FEditor.OnCreateFont)
        return;
    TCharFormatHelper h;
    h.ftFaceName = format.ftFaceName.Text();
    h.ftHeight = format.ftHeight;
    h.ftBold = (format.ftAttr & caBold) != 0;
    h.ftItalic = (format.ftAttr & caItalic) != 0;
    h.ftColor = format.ftColor;
    h.ftShadow = format.ftShadow;
    h.ftShadColor = format.ftShadColor;
    h.ftScale = format.ftScale;
    h.ftScript = format.ftScript;
    h.ftUnderline = format.ftUnderline;
    h.ftUnderlineColor = format.ftUnderlineColor;
    h.ftStrikethrough = format.ftStrikethrough;
    h.ftStrikeColor = format.ftStrikeColor;
    h.ftIndex = format.ftReserved;
    h.ftEmSize = item ? item->EmSize() : format.ftHeight;
    h.ftEmFontname = item ? item->EmFontname() : h.ftFaceName;
    FEditor.OnCreateFont(&FEditor, h);
    format.ftFaceName.SetText(QStringView(h.ftFaceName).left(50));
    format.ftHeight = h.ftHeight;
    format.ftAttr = uint8_t((h.ftBold ? caBold : 0) | (h.ftItalic ? caItalic : 0));
    format.ftColor = h.ftColor;
    format.ftShadow = h.ftShadow;
    format.ftShadColor = h.ftShadColor;
    format.ftScale = h.ftScale;
    format.ftScript = h.ftScript;
    format.ftUnderline = h.ftUnderline;
    format.ftUnderlineColor = h.ftUnderlineColor;
    format.ftStrikethrough = h.ftStrikethrough;
    format.ftStrikeColor = h.ftStrikeColor;
}

void TEditorProcessor::CalculateLines()
{
    eiFonts->SetFontJustification(0, 0);
    const int index = int(eiIndex);
    eiObjects->ResetObjects();
    eiFitting = EnableFitObjs;
    if (eiFitting)
        eiObjects->FitObjects();

    TLineInfo& l = eiCurrentLine;
    eiLines->Clear();
    l.tmEndOfDoc = false;
    l.tmBreakPara = true;
    l.tmFirstLine = true;
    TParagraphItem* para = nullptr;
    eiObjects->InvalidPositionObjects();
    int absY = 0;
    qsizetype idx = 0;
    while (!l.tmEndOfDoc) {
        auto line = LayOutNextLine(idx, absY, para);
        eiLines->Add(std::move(line));
        absY = Below(absY, l.tmLineRegion.MoreHeight + l.tmHeight);
        // Every line takes a character at least; the guard keeps any text
        // from holding the pass in place.
        idx = std::max<qsizetype>(l.tmIndex, idx + 1);
    }

    eiLines->UpdateYPosOfLines();
    eiLines->SetTopLine(0);
    FCurrentLine = 0;
    FOriginX = 0;
    eiIndex = 0;
    eiSelecting = false;
    FDocHeight = uint32_t(std::max(int64_t(eiLines->GetDocumentHeight()), int64_t(eiObjects->GetObjsHeight())));
    FEditor.UpdateScrollbar();
    FEditor.SetCurrentIndex(index);
    eiLines->UpdateBottomLine();
    eiLines->StoreAllLinesInformation();
    FEditor.UpdatePages();
}

std::unique_ptr<TLineItem> TEditorProcessor::LayOutNextLine(qsizetype idx, int absY, TParagraphItem*& para)
{
    TLineInfo& l = eiCurrentLine;
    NextLineParagraph(idx, para, *this);
    const TLineInfo before = l;
    LayoutLine(absY, idx, para, *this);
    // A floated object anchored in the line takes its place from it, and
    // the line flows around it.
    if (eiObjects->UpdateFloatedPositionAt(idx, l.tmLength, absY)) {
        l = before;
        LayoutLine(absY, idx, para, *this);
    }
    return std::make_unique<TLineItem>(uint32_t(idx), l);
}

void TEditorProcessor::RelayoutAfterEdit(qsizetype index, int delta)
{
    TEditorLines& lines = *eiLines;
    bool floated = false;
    for (int i = 0; i < eiObjects->Count(); ++i)
        floated = floated || eiObjects->GetObject(i)->ObjectInfo().oiFloated;
    if (lines.Count() == 0 || floated) {
        CalculateLines();
        return;
    }
    eiFonts->SetFontJustification(0, 0);
    eiFitting = EnableFitObjs;
    // Back to the first line of the paragraph before the edited one: a
    // paragraph's lines depend on its text and on its neighbours' entries.
    // Lines begin a paragraph alike for the fitting and for the records only
    // after a CR LF pair (a lone CR or LF ends a line, not a record's
    // paragraph); the text before the edit tells where they are (an edit
    // between a CR and its LF changes the paragraph that the CR ends).
    const auto afterPair = [this](qsizetype at) {
        return at >= 2 && CharAt(at - 2) == 13 && CharAt(at - 1) == 10;
    };
    int first = lines.GetLinePos(std::max<qsizetype>(index - 1, 0));
    for (int starts = 0; first > 0; --first)
        if (afterPair(lines.Items(first)->At) && ++starts == 2)
            break;
    std::vector<std::unique_ptr<TLineItem>> old = lines.TakeFrom(first);
    // Old lines that begin past the edited characters, where they begin now.
    const qsizetype editEnd = index + std::max(0, -delta);
    size_t next = 0;
    while (next < old.size() && qsizetype(old[next]->At) <= editEnd)
        ++next;
    for (size_t i = next; i < old.size(); ++i)
        old[i]->At = uint32_t(qsizetype(old[i]->At) + delta);

    TLineInfo& l = eiCurrentLine;
    l.tmEndOfDoc = false;
    l.tmBreakPara = true;
    l.tmFirstLine = true;
    TParagraphItem* para = nullptr;
    qsizetype idx = old.front()->At;
    int absY = old.front()->YPosInDoc();
    // A paragraph's spacing depends on its neighbours' entries too: the
    // lines meet the old ones again only after a paragraph past the edit.
    const qsizetype editedEnd = index + std::max(0, delta);
    qsizetype paraStart = idx;
    int kept = 0;
    while (!l.tmEndOfDoc) {
        if (afterPair(idx))
            paraStart = idx;
        lines.Add(LayOutNextLine(idx, absY, para));
        absY = Below(absY, l.tmLineRegion.MoreHeight + l.tmHeight);
        idx = std::max<qsizetype>(l.tmIndex, idx + 1);
        while (next < old.size() && qsizetype(old[next]->At) < idx)
            ++next;
        if (afterPair(idx) && paraStart > editedEnd && next < old.size() && qsizetype(old[next]->At) == idx) {
            // Their records stay but for where they begin.
            kept = int(old.size() - next);
            for (size_t i = next; i < old.size(); ++i) {
                old[i]->LineInfo.tmIndex = old[i]->At;
                lines.Add(std::move(old[i]));
            }
            break;
        }
    }
    lines.UpdateYPosOfLines();
    FDocHeight = uint32_t(std::max(int64_t(lines.GetDocumentHeight()), int64_t(eiObjects->GetObjsHeight())));
    FEditor.UpdateScrollbar();
    lines.UpdateBottomLine();
    lines.StoreLinesInformation(first, lines.Count() - kept);
    FEditor.UpdatePages();
}

char16_t TEditorProcessor::CharAt(qsizetype index) const
{
    return eiBuffers->CharAt(index);
}

uint8_t TEditorProcessor::FormatAt(qsizetype index) const
{
    return eiBuffers->FormatByte(index) & 0x7F;
}

void TEditorProcessor::RepaintParent()
{
    FEditor.RefreshContent();
}

void TEditorProcessor::ObjectClick(TObjectItem& object, int x, int y)
{
    FEditor.DoObjectClick(object, x, y);
}

}  // namespace kv
