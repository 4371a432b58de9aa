#pragma once

#include "documents/editor/abstract_format_editor.h"
#include "documents/model/document_marks.h"
#include "documents/model/document_selection.h"
#include "documents/model/editor_types.h"
#include "graphics/draw/colors.h"
#include "scene/geometry/rect_f.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kv {

class TDGDibContext;
class TDocContentCachedItem;
class TEditorProcessor;
class TLinkItem;
class TObjectItem;
struct THyperTextInfo;
struct TObjectInfo;

// What a click on a comment reports: its range, number and text.
struct TCommentInfo {
    int32_t ikStart = 0;
    int32_t ikEnd = 0;
    int16_t ikData = 0;
    QString Text;
};

// What a hit test finds at a point.
enum TDocHitKind : int { hkNone, hkSelection, hkLink, hkObject, hkSound };

// The view's own scroll bar. It is never drawn here (the view has no window
// of its own); the host follows it through OnUpdateScrollbar.
struct TViewScrollBar {
    int Max = 0;
    int Value = 0;
    bool Visible = true;
    bool Horizontal = false;
    int Size = 10;  // across the bar
};

// The control that holds, lays out and shows one formatted document. It
// owns the layout engine (and through it the document model) and shows the
// laid-out lines three ways: the scroll view (one column, scrolled
// vertically, painted from cached bands), the page view (one page of
// Columns columns side by side, painted from one page image) and the
// fixed-column view (a row of fixed-width columns scrolled horizontally,
// each cached). Selection, highlight and marks are rectangle lists drawn
// over the cached content on every paint, never into it.
//
// The view has no window: it has a size, a visibility and is painted onto a
// painter it is handed (Paint*), in view pixels. Its host forwards the
// pointer through the External* entry points and repaints when
// OnDocRepaint says so. Text is laid out when the text, the size or a
// layout setting changes, never while painting; scrolling only draws the
// cached pictures at new offsets.
class TDocumentView : public TAbstractFormatEditor {
public:
    // Makes the layout engine over the view; the tests give one whose fonts
    // measure with fixed metrics.
    using TProcessorMaker =
        std::function<std::unique_ptr<TEditorProcessor>(TAbstractFormatEditor&, const TRectF&)>;

    // 300 × 450, an empty document laid out, the scroll view, page 1.
    explicit TDocumentView(QObject* owner = nullptr, const TProcessorMaker& makeProcessor = {});
    ~TDocumentView() override;

    TEditorProcessor& Info() const { return *FInfo; }

    // --- the control (document_view.cpp) ---
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    // Lays out again for the new size (from 100 × 24 on).
    void SetSize(float width, float height);
    bool Visible() const { return FVisible; }
    // Hidden, the view drops its cached pictures.
    void SetVisible(bool value);
    const TViewScrollBar& ScrollBar() const { return FVScrollbar; }

    // --- events ---
    std::function<void()> OnDocRepaint;
    // The scroll range or position changed.
    std::function<void(int aMax, int aPos, bool aVisible)> OnUpdateScrollbar;
    std::function<void()> OnPageChanged;
    std::function<void()> OnPageCountChanged;
    // A page before the first (-1) or after the last (+1) was asked for.
    std::function<void(int delta)> OnQueryNextPage;
    // After SetData and by Recolors: the host may rewrite font colours.
    std::function<void()> OnRecolor;
    std::function<void()> OnHideComment;
    std::function<void()> OnTextClick;
    std::function<void(const THyperTextInfo& info)> OnHyperLink;
    std::function<void(int x, int y, const TCommentInfo& info)> OnCommentClick;
    std::function<void(TObjectItem& object, const TObjectInfo& info)> OnObjClick;

    // --- loading (document_view.cpp) ---
    // Replaces the document by a document stream; the view's scroll,
    // selection and marks are reset first, also when the stream does not read.
    bool SetData(const QByteArray& data);
    bool LoadTemplate(const QString& fileName);
    bool LoadTemplateFromBuffer(const QByteArray& data);
    // The document stream's bytes.
    QByteArray SaveData() const;
    void Clear();
    QString FormatText() const;
    void SetFormatText(QStringView markup);

    // --- layout and appearance ---
    void Refresh();
    void RefreshContent() override;
    void RecreateFonts();
    void Recolors();
    void SetScaleFactor(float value);
    void ScaleParagraphs(float value);
    void ScaleTabs(float value);
    void SetDarkMode(bool value);
    int DocumentHeight() const;
    float ObjectOpacity() const;
    void SetObjectOpacity(float value);
    void CompactFormats();

    bool EnableUpdate() const { return FEnabledUpdate; }
    void SetEnableUpdate(bool value);
    TEditorDocumentType DocumentType() const { return FDocumentType; }
    void SetDocumentType(TEditorDocumentType value);
    TEditorOptions Options() const { return FOptions; }
    void SetOptions(TEditorOptions value);
    int Columns() const { return FColumns; }
    void SetColumns(int value);
    uint16_t Spacing() const { return FSpacing; }
    void SetSpacing(uint16_t value);
    bool LineBetween() const { return FLineBetween; }
    void SetLineBetween(bool value);
    TAlphaColor LineBetweenColor() const { return FLineColor; }
    void SetLineBetweenColor(TAlphaColor value);
    int LineBetweenWidth() const { return FLineBetweenWidth; }
    void SetLineBetweenWidth(int value);
    TEditorHighlightType HighlightStyle() const { return FHighlightStyle; }
    void SetHighlightStyle(TEditorHighlightType value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor value);
    TEditorMarkType MarkType() const { return FMarkType; }
    void SetMarkType(TEditorMarkType value);
    TColor MarkColor() const { return FMarkColor; }
    void SetMarkColor(TColor value);
    bool UseDibFont() const { return FUseDibFont; }
    void SetUseDibFont(bool value);
    int ScrollbarSize() const { return FScrollbarSize; }
    void SetScrollbarSize(int value);
    TAlphaColor SelectionColor() const { return FSelectColor; }
    void SetSelectionColor(TAlphaColor value);
    bool EnableSelecting() const { return FEnableSelecting; }
    void SetEnableSelecting(bool value) { FEnableSelecting = value; }

    // --- scrolling and pages (view_geometry.cpp) ---
    // (-horizontal scroll of the fixed-column view, vertical scroll of the
    // scroll view).
    QPoint Viewport() const { return FViewPortOrg; }
    int MaxScroll() const { return FMaxVScroll; }
    void SetOriginY(int value);
    void ScrollToLine(int lineIndex) override;
    void SetTopIndex(int charIndex);
    void SetCurrentIndex(int charIndex) override;
    void UpdateScrollbar() override;
    void UpdatePages() override;
    int TopPosIndex() const;
    void SetTopPosIndex(int value);
    int PageCount() const;
    int PageIndex() const { return FCurrentPage; }
    void SetPageIndex(int value);
    // The first page (from 1) whose characters hold the index; 0 for none.
    int PageOfIndex(int index) const;
    bool ViewByPage() const { return FPageMode; }
    void SetViewByPage(bool value);
    // 200 or more: the fixed-column view at that pitch (at most 16384);
    // less: back to the scroll view.
    void SetFixColumnWidth(int width);
    bool UsingFixColumnWidth() const { return FUseFixColumnWidth; }
    void FixColumnWidthScrollTo(int fx);
    // The column pitch: a column's width and the spacing.
    int ColumnPitch() const { return FColumnWidth; }

    // --- painting (view_paint.cpp), in view pixels ---
    // The control's own paint: the content of the view's mode, then the
    // selection, the highlight and the marks over it.
    void Paint(QPainter& canvas);
    // The content of the view's mode: the fixed columns, the page or the
    // scroll view's bands.
    void PaintContent(QPainter& canvas);
    void PaintNormal(QPainter& canvas);
    void PaintScroll(QPainter& canvas);
    void PaintColumns(QPainter& canvas);
    void PaintSelection(QPainter& canvas);
    void PaintHighlighting(QPainter& canvas);
    void PaintMarks(QPainter& canvas);
    // The whole document in one new picture at the drawing scale, drawn in
    // bands of at most 2048 rows; cut only past the tallest picture the
    // drawing surface makes. A null image when it cannot be had.
    QImage RenderToBitmap();
    const QImage* PageImage() const { return FBkBitmap.get(); }
    // What the scroll view's bands cache, for the tests and benchmarks.
    int BandCount() const { return int(FBmCachedList.size()); }
    const QImage* BandBitmap(int index) const;

    // --- pointer (view_input.cpp), view coordinates; never a gesture,
    // momentum or overscroll ---
    void ExternalMouseDown(float x, float y);
    void ExternalMouseMove(float x, float y);
    void ExternalMouseUp(float x, float y);
    // Positive turns up. Whether the wheel was taken.
    bool ExternalMouseWheel(int wheelDelta);
    void ExternalDblClick(float x, float y);
    bool IsLeftDown() const { return FIsLeftDown; }
    bool Panning() const { return FPanning; }

    // --- hit tests (view_hit_test.cpp); x is document x, y view y ---
    // The laid-out line at view height y in the column (from 1); -1.
    int LineIndexAt(int column, int y) const;
    // What lies at the document point; index gets the character there (-1).
    // A link found becomes the hot link, highlighted.
    int HitTest(int x, int y, int& index);
    // -1 when the column holds no line at the view point.
    int CharIndexAt(QPointF pt) const;
    // The word at a view point; index gets its character, -1 for none.
    QString WordAtPos(QPointF pt, int* index = nullptr) const;
    QString SentenceAtPos(QPointF pt, std::pair<int, int>* range = nullptr) const;
    int ParaIDAtPos(QPointF pt) const;
    // The characters from start, the last one of the text included.
    QString GetText(int start, int length) const;

    // --- selection, highlight, marks, links (view_selection.cpp) ---
    void SetSelect(int start, int length);
    void Deselect();
    void SetSelText(int start, int end);
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    uint8_t SelFormatID() const;
    void SelectionChanged() override;
    void SetHighlight(int highStart, int highEnd, bool scrollInView);
    void HighlightChanged() override;
    void MarkRange(uint32_t start, uint32_t end);
    void UnMarkRange(uint32_t start, uint32_t end);
    void ClearMarks();
    TDocumentMarks& Marks() { return FMarks; }
    void AddHyperLink(int start, int end, QStringView text, int data);
    void InsertComment(int start, int end, int data, QStringView text);
    void RemoveComment(int start, int end);
    void ScrollInView(int start, int end) override;
    void ScrollToIndex(int index);
    void DoObjectClick(TObjectItem& object, int x, int y) override;
    void ResetCurrentObject();
    bool FindPara(int position, uint8_t format);
    int FindFormat(int startFind, uint8_t formatID, bool isShow, QString& findBuf);
    int Find(int start, QStringView findStr, int formatID, TEditorFindOptions options, bool isShow);

    // The overlays as they were last built, for the tests.
    const TDocumentSelection& SelectionRects() const { return FSelection; }
    const TDocumentSelection& HighlightRects() const { return FHighlighting; }
    const TDocumentSelection& MarkRects() const { return FMarkViewer; }

private:
    friend class TDocContentCachedItem;

    // --- geometry (view_geometry.cpp) ---
    void CalcColumnWidth();
    int CalcMaxScroll() const;
    void UpdateScrollbarWith(int max, int pos, bool visible);
    void Relayout();
    void CalculateLines();
    void RebuildFixColumns();
    void BuildColumnList();

    // --- caches (view_paint.cpp) ---
    void ReleaseCachedBitmaps();
    void ClearContentCaches();
    void RebuildBands();
    void BuildPageCached();
    void BuildColumnBitmap(int index);
    // The lines from document y top, height document pixels of them, and
    // the floated objects there.
    void DrawLinesFrom(TDGDibContext& canvas, int top, int height);
    void DrawPage(TDGDibContext& canvas);
    void DrawColumn(TDGDibContext& canvas, int index);
    void DrawColumnLine(TDGDibContext& canvas, float x);
    void RedrawAt(int x, int y);
    // Where the overlays' document rectangles land in the view.
    TPointF OverlayOrigin() const;
    void Repaint();

    // --- hit tests (view_hit_test.cpp) ---
    // The column (from 0) under document x; 0 while the columns have no
    // width.
    int ColumnOf(int x) const;
    // The document x of a column's left edge, kept within int however many
    // fixed columns a document fills.
    int ColumnX(int column) const;
    int FirstLineOfColumn(int column) const;
    QPoint LinePosition(int lineIndex) const;
    int CharOnLine(int line, int x) const;
    int NearestChar(int x, int y) const;
    int ExactChar(int x, int y, int* lineOut = nullptr) const;
    TObjectItem* ObjectAtPoint(int x, int y) const;
    bool ColumnHasLine(int x) const;
    QPoint CharPosInLine(int lineIndex, int charIndex) const;

    // --- selection (view_selection.cpp) ---
    // The link under the pointer, highlighted; nullptr clears it.
    void SetHotLink(const TLinkItem* link);
    // The rectangles of the characters a .. b (in either order) added to
    // the list: over the whole document, or in the page view over the
    // current page.
    void BuildRects(TDocumentSelection& list, int a, int b);
    // Line by line from the line at pos to the character b.
    void AddRangeRects(TDocumentSelection& list, int line, int pos, int b);
    void RebuildMarkRects();
    bool ClickLinkAt(int x, int y);
    void SelectWordAt(int x, int y);
    void PageHighlight(int a, int b);

    float FWidth = 300;
    float FHeight = 450;
    bool FVisible = true;
    bool FEnabledUpdate = true;
    TDocumentSelection FSelection;
    TDocumentSelection FHighlighting;
    std::unique_ptr<QImage> FBkBitmap;
    std::vector<std::unique_ptr<TDocContentCachedItem>> FBmCachedList;
    TEditorDocumentType FDocumentType = dtNormal;
    TEditorOptions FOptions = eoObjectClick;
    std::unique_ptr<TEditorProcessor> FInfo;
    TAlphaColor FSelectColor = 0xFF0050A0;
    bool FUseDibFont = false;
    TViewScrollBar FVScrollbar;
    int FMaxVScroll = 0;
    int FScrollbarSize = 10;
    int FColumns = 1;
    TAlphaColor FLineColor = 0x50000000;
    bool FLineBetween = true;
    int FLineBetweenWidth = 1;
    uint16_t FSpacing = 10;
    int FColumnWidth = 0;
    QPoint FViewPortOrg;
    bool FUseFixColumnWidth = false;
    bool FIsLeftDown = false;
    // The hot link's range; the link itself may go with an edit.
    int FHotStart = -1;
    int FHotEnd = -1;
    uint8_t FCurrentObject = 0;
    bool FPanning = false;
    QPointF FOldMousePos;
    bool FPageMode = false;
    int FCurrentPage = 1;
    TEditorHighlightType FHighlightStyle = htText;
    TColor FHighlightColor = 255;
    TEditorMarkType FMarkType = mtZigzag;
    TColor FMarkColor = 255;
    bool FEnableSelecting = true;
    TDocumentMarks FMarks;
    TDocumentSelection FMarkViewer;
    bool FUpdating = false;  // the column list is being built
};

}  // namespace kv
