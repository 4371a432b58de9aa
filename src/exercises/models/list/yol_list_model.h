#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/list/yol_list_item.h"
#include "scene/images/dex_image.h"

#include <QPointer>
#include <memory>
#include <vector>

class QPainter;

namespace kv {

// A scrollable list of text lines drawn by the model: one list scrolled
// down, or, with a column width, columns of that width filling the
// region's height and scrolled sideways. Items are numbered in their indent
// (or show a leading icon there), may carry a trailing icon, are selected
// singly or severally; one is current. The list is not scored.
//
// Each item (or each column) is rendered once into a picture; painting
// only places the pictures. Every layout drops them, and a change of one
// item's selection renders that item again.
//
// Adders and inserters lay the list out only while EnableUpdated is on,
// which it is not at first: an item added before is 0 units high until a
// layout.
//
// OnChanged tells of a change of the current item or the selection.
class TYolListModel : public TExerciseModel {
public:
    explicit TYolListModel(const QRectF& region);
    ~TYolListModel() override;

    // Draws the item in place of DrawItem, with the same arguments.
    std::function<void(TYolListModel& sender, TDibCanvas& canvas, int index, TYolListItem& p, bool selected)>
        OnDrawItem;
    // Sets handled when it drew the number.
    std::function<void(TYolListModel& sender, TDibCanvas& canvas, TYolListItem& p, bool& handled)> OnDrawNumber;
    // Sets h to the item's height without its 4-unit pad; 0 leaves the
    // item to be measured. Asked only while AutoLineHeight is off.
    std::function<void(TYolListModel& sender, int index, TYolListItem& p, int32_t& h)> OnMeasureItem;
    std::function<void(TYolListModel& sender)> OnColumnChanged;

    // Below 0, 0 or above 0 as the first text sorts before, with or after
    // the second.
    using TSortProc = std::function<int(const QString& s1, const QString& s2)>;

    // --- items; indexes are 0-based positions ---
    int Count() const { return int(FList.size()); }
    TYolListItem* GetListItem(int index) const;
    TYolListItem& AddItem(const QString& st, bool update = true);
    // nullptr, with nothing inserted, when atIndex is outside 0..Count.
    TYolListItem* InsertItem(const QString& st, int atIndex, bool update = true);
    TYolListItem& AddItemData(const QString& st, int32_t data);
    TYolListItem& AddItemObject(const QString& st, TDGObjRef object);
    TYolListItem* InsertItemData(const QString& st, int32_t data, int atIndex);
    TYolListItem* InsertItemObject(const QString& st, TDGObjRef object, int atIndex);
    // False, with nothing moved, when either index is outside the list.
    bool MoveItem(int curIndex, int newIndex);
    void DeleteItem(int index);
    void Clear();
    QString GetItem(int index) const;
    void SetItem(int index, const QString& value);
    int32_t GetItemData(int index) const;
    void SetItemData(int index, int32_t value);
    TDGObjRef GetItemObject(int index) const;
    void SetItemObject(int index, TDGObjRef value);
    // The texts joined by CR LF.
    QString Text() const;
    // One item a line; a value of only blanks changes nothing.
    void SetText(QStringView value);

    // --- current item and selection ---
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int value) { SetItemIndex(value, false, false); }
    void SetItemIndex(int value, bool isShift, bool isCtrl);
    bool GetSelected(int index) const;
    void SetSelected(int index, bool value);
    void ClearSelection();
    int SelCount() const;
    void MoveUpItem();
    void MoveDownItem();
    void MoveHomeItem();
    void MoveEndItem();
    // A tap at a point of the region.
    virtual void DoTapped(Qt::KeyboardModifiers shift, float x, float y);
    // In view coordinates; empty outside the list.
    QRectF GetItemRect(int index) const;
    int GetItemAt(float x, float y) const;

    // --- sorting and searching ---
    // The items change places with their flags and pictures.
    void Sort(const TSortProc& proc);
    // By text, case ignored.
    void AutoSort();
    // The first item whose text is st, case ignored; -1 for none.
    int IndexOf(QStringView st) const;
    // The first item whose text begins with wst, case ignored (and, with
    // UseSpecText, its leading format codes skipped); -1 for none.
    int SeekNear(QStringView wst) const;
    // SeekNear, and the item scrolled to the top when it is out of view.
    int ScrollSeekNear(QStringView wst);

    // --- scrolling, layout, painting ---
    void SetOrgX(float value);
    void SetOrgY(float value);
    void SetOrigin(QPointF value) override;
    // Along the list's own axis: down, or sideways in columns.
    void ChangeOrigin(int32_t delta) override;
    void UpdateControl() override;
    void UpdateScrollbar() override;
    int32_t GetExerciseHeight() const override { return FMaxHeight; }
    // The pictures placed at pt (units × subScale are the painter's units).
    // In columns, the painter's units are the list's.
    void PaintContent(QPainter& painter, QPointF pt, float opacity, float subScale);
    // The pictures on the host's canvas.
    void DrawControl(TDibCanvas& canvas) override;
    virtual void DrawItem(TDibCanvas& canvas, int index, TYolListItem& p, bool selected);
    virtual void DrawNumber(TDibCanvas& canvas, TYolListItem& item);

    // --- settings ---
    // Widths, spacings, heights and the indent are kept within what can be
    // drawn (MaxLayoutLength either way), and so are the host's measured
    // heights and ItemSpacing where they are added up.
    int32_t ItemWidth() const;
    int ColumnCount() const;
    int32_t MaxHeight() const { return FMaxHeight; }
    bool SpecialDrawing() const { return FSpecial; }
    int32_t ColumnWidth() const { return FColumnWidth; }
    void SetColumnWidth(int32_t value);
    int32_t ColumnSpacing() const { return FColumnSpacing; }
    void SetColumnSpacing(int32_t value);
    bool ColumnLines() const { return FColumnLines; }
    void SetColumnLines(bool value);
    int32_t TopSpacing() const { return FTopSpacing; }
    void SetTopSpacing(int32_t value);
    int32_t BottomSpacing() const { return FBottomSpacing; }
    void SetBottomSpacing(int32_t value);
    int32_t MinimumHeight() const { return FMinimumHeight; }
    void SetMinimumHeight(int32_t value);
    int32_t Indent() const { return FIndent; }
    void SetIndent(int32_t value);
    bool EnableUpdated() const { return FEnableUpdated; }
    void SetEnableUpdated(bool value);
    TTextAlign TextAlignment() const { return FAlignment; }
    void SetTextAlignment(TTextAlign value) { StoreAndRepaint(FAlignment, value); }
    bool ShowLines() const { return FShowLines; }
    void SetShowLines(bool value) { StoreAndRepaint(FShowLines, value); }
    bool ShowNumber() const { return FShowNumber; }
    void SetShowNumber(bool value) { StoreAndRepaint(FShowNumber, value); }
    TColor NumberColor() const { return FNumColor; }
    void SetNumberColor(TColor value) { StoreAndRepaint(FNumColor, value); }
    TColor LineColor() const { return FLineColor; }
    void SetLineColor(TColor value) { StoreAndRepaint(FLineColor, value); }
    TColor HighTextColor() const { return FHighTextColor; }
    void SetHighTextColor(TColor value) { StoreAndRepaint(FHighTextColor, value); }
    // Leading and trailing icons: one frame an icon, the host's.
    const TDEXImage* Icons() const { return FIcons; }
    void SetIcons(const TDEXImage* icons) { FIcons = icons; }
    const TDEXImage* TrailIcons() const { return FTrailIcons; }
    void SetTrailIcons(const TDEXImage* icons) { FTrailIcons = icons; }

    TColor HighNumberColor = 0x00FFFFFF;
    TColor HighlightBarColor = 0x00CB6C00;
    TColor SpecialMColor = 0x000036C2;
    TColor SpecialNColor = 0x009400BE;
    TColor SpecialMHighColor = 0x00B2FCFF;
    TColor SpecialNHighColor = 0x0000FF8B;
    bool AutoLineHeight = true;
    bool MultiSelect = false;
    bool UseSpecText = false;
    bool AutoNumbering = true;
    int32_t ItemSpacing = 0;
    float DisableOpacity = 1.0f;
    int32_t IconMargin = 4;

protected:
    void FontChanged() override;
    // Numbers the items from 1.
    virtual void Renumbering();
    // Drops every picture.
    void ClearCaches();
    // The item rendered again into its picture (or its part of its
    // column's).
    void RedrawItem(TYolListItem& item);
    // The item drawn with the list's font on a canvas of its own.
    std::unique_ptr<TDibCanvas> NewItemCanvas(QImage& picture) const;
    void SetSpecialDrawing(bool value) { FSpecial = value; }
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    // The layout of every change that takes effect at once.
    void LayOutAndRepaint();

    // Takes the item out at curIndex and puts it back at newIndex without a
    // layout; false, with nothing moved, when either is outside the list.
    bool TakeAndPut(int curIndex, int newIndex);
    // Position k takes the item that stood at order[k], without a layout;
    // order holds every position once.
    void Reorder(const std::vector<int>& order);

private:
    int NearestEnabled(int from, int step) const;
    void MoveTo(int index);
    void InstallHandler(TYolListItem& item);
    void ItemSelectedChanged(TYolListItem& item);
    void MeasureItem(TYolListItem& item);
    void LayOutList();
    void LayOutColumns();
    void RenderItemPicture(TYolListItem& item);
    void RenderColumn(TYolListColumnInfo& column);
    void RedrawColumnItem(TYolListColumnInfo& column, TYolListItem& item);
    void DrawListed(TDibCanvas& canvas, TYolListItem& item);
    void PaintList(QPainter& painter, QPointF pt, float opacity, float subScale);
    void PaintColumns(QPainter& painter, QPointF pt, float opacity);
    void ExtendSelection(int value, bool isShift, bool isCtrl);
    void SelectRange(int a, int b);
    void ShowItem(int index);
    bool SetOrgAxis(float value, int32_t content, double view, bool horizontal);

    std::vector<std::unique_ptr<TYolListItem>> FList;
    std::vector<TYolListColumnInfo> FColumns;
    int32_t FColumnWidth = 0;
    int32_t FColumnSpacing = 8;
    bool FColumnLines = true;
    int32_t FIndent = 30;
    bool FShowNumber = true;
    TColor FNumColor = 0x00000080;
    TColor FLineColor = 0x00F2DAB0;
    TColor FHighTextColor = 0x00FFFFFF;
    int32_t FItemIndex = -1;
    bool FShowLines = true;
    int32_t FMaxHeight = 0;
    int32_t FMaxWidth = 0;
    int32_t FMinimumHeight = 44;
    int32_t FTopSpacing = 0;
    int32_t FBottomSpacing = 0;
    QPointer<const TDEXImage> FIcons;
    QPointer<const TDEXImage> FTrailIcons;
    TTextAlign FAlignment = TTextAlign::Leading;
    bool FEnableUpdated = false;
    bool FSpecial = false;
};

}  // namespace kv
