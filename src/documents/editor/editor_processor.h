#pragma once

#include "documents/editor/doc_view_column.h"
#include "documents/model/editor_info.h"
#include "documents/model/editor_types.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TAbstractFormatEditor;
class TFontItem;
class TLineItem;
class TParagraphItem;

// The layout engine and editing state of one formatted document: the
// document context with the layout pass that turns the text into laid-out
// lines, the selection, highlight and marks, the finds and the default
// formats. Its owner control shows the document and hears of every change
// through its hooks. Layout runs when the text changes (CalculateLines),
// never per frame.
class TEditorProcessor : public TEditorInfo {
public:
    // Over the owner control, which keeps it for its life.
    static std::unique_ptr<TEditorProcessor> Create(TAbstractFormatEditor& editor, const TRectF& boundRect);

    TEditorProcessor(TKey key, QObject* document, const TRectF& boundRect, TAbstractFormatEditor& editor);
    ~TEditorProcessor() override;

    TAbstractFormatEditor& Parent() const { return FEditor; }
    TEditorOptions Options() const { return FEditStyle; }
    void SetOptions(TEditorOptions value);

    // --- default formats ---
    TCharFormat GetDefaultCharFormat() const override { return FDefaultCharFormat; }
    TParaFormat GetDefaultParaFormat() const override { return FDefaultParaFormat; }
    // Also font 0 and paragraph entry 0, unless the document uses a template.
    void SetDefaultCharFormat(const TCharFormat& format);
    void SetDefaultParaFormat(const TParaFormat& format);

    // --- layout ---
    // Lays the whole text out again from its start: the lines, the floated
    // objects' places, the document height; scrolls back to the top and
    // drops the selection.
    void CalculateLines();
    // After delta characters were inserted (removed, when negative) at
    // index: lays out again from the paragraph before the edited one until
    // a new line starts a paragraph where an old line, moved by the edit,
    // did; the lines after it stay. The scroll state and the selection stay.
    // A document with floated objects, whose places depend on every line
    // above them, is laid out whole.
    void RelayoutAfterEdit(qsizetype index, int delta);
    uint32_t DocumentHeight() const { return FDocHeight; }
    int CurrentLine() const { return FCurrentLine; }
    void SetCurrentLine(int value) { FCurrentLine = value; }
    int OriginX() const { return FOriginX; }
    // Objects are fitted to the page before each layout.
    bool EnableFitObjs = true;
    // The fixed-column view's cached columns.
    TDocViewColumnList& ColumnList() { return FColumnList; }

    // --- text ---
    char16_t CharAt(qsizetype index) const;
    // The font id, without the mark bit.
    uint8_t FormatAt(qsizetype index) const;

    // --- selection (processor_selection.cpp) ---
    // A caret move from start to end: with shift it starts or extends the
    // selection (which ends when the end comes back onto the start),
    // without it an active selection ends.
    void SelectKey(int start, int end, bool isShift);
    // Selects start .. end in either order, the end kept inside the text,
    // and puts the caret at the end; equal ends only drop a selection.
    void SetSelText(int start, int end);
    // The selected characters, both ends included, as RangeText gives them.
    QString GetSelText() const;
    // The characters s .. e, both included and e kept inside the text, an
    // object as a space; a range ending on a CR takes its LF.
    QString RangeText(qsizetype s, qsizetype e) const;

    // --- highlight ---
    void SetHighlightStyle(TEditorHighlightType style, TColor color);
    // Both ends included, in either order, kept inside the text; equal ends
    // clear it. Scrolled into view when asked.
    void SetHighlight(int highStart, int highEnd, bool scrollInView);
    void HighlightWordAt(qsizetype index);
    QString GetHighlightText() const;
    // After delta characters were inserted (removed when negative) at index:
    // the highlight moves with the text before it, shortens with a deletion
    // inside it, and is cleared by an insertion inside it.
    void AdjustHighlight(int index, int delta);

    // --- marks: bit 7 of the text characters' format bytes ---
    void MarkRange(uint32_t start, uint32_t end);
    void UnMarkRange(uint32_t start, uint32_t end);
    void ClearMarks();
    void MarkWordAt(uint32_t index);
    void UnMarkWordAt(uint32_t index);
    void SetMarkType(TEditorMarkType type, TColor color);

    // --- finds (processor_find.cpp); a start of -1 is the selection's end
    // or the caret ---
    // Selects the next paragraph of that paragraph id up to its CR.
    bool FindPara(int position, uint8_t format);
    // The next run of text characters of that whole format byte (mark bit
    // included), shown as the selection when asked; its start and its
    // characters, or -1 (the caret then goes to the end).
    int FindFormat(int startFind, uint8_t formatID, bool isShow, QString& findBuf);
    // The next occurrence of the text, of the whole format byte formatID
    // unless that is -1; -1 (the caret then goes to the end) when there is
    // none. Without efoMatchCase lower and upper case are alike.
    int Find(int start, QStringView findStr, int formatID, TEditorFindOptions options, bool isShow);

    // --- to the owner ---
    void RepaintParent();
    void ObjectClick(TObjectItem& object, int x, int y) override;

private:
    // Fits the line at idx and, when it anchors a floated object, fits it
    // again beside the object; the line's item.
    std::unique_ptr<TLineItem> LayOutNextLine(qsizetype idx, int absY, TParagraphItem*& para);
    // Completes the lines' records and tells the owner.
    void FinishLines();
    // The owner's say before the font table makes a font.
    void DoFontCreate(TCharFormat& format, const TFontItem* item);
    void SetMarks(uint32_t start, uint32_t end, bool marked);
    // Where a find of start -1 begins.
    int FindStart() const;

    TAbstractFormatEditor& FEditor;
    TEditorOptions FEditStyle = eoWithHotspot | eoExpert | eoObjectClick | eoAutoStrokeQuote;
    TCharFormat FDefaultCharFormat;
    TParaFormat FDefaultParaFormat;
    int FCurrentLine = 0;
    int FOriginX = 0;
    TDocViewColumnList FColumnList;
    uint32_t FDocHeight = 0;
};

}  // namespace kv
