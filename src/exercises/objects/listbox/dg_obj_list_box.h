#pragma once

#include "exercises/objects/base/dg_obj_exercise.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringView>
#include <memory>

namespace kv {

class TDEXImage;
class TDibCanvas;
class TYolListItem;
class TYolListModel;

// The list box: a scrollable list of text lines, or of scene pictures, that
// the pupil taps and scripts fill, query and sort. It is not scored. One
// item is addressed (property 313) for the per-item properties; the leading
// and trailing icon strips are pictures of the scene's table, loaded at
// play. Additions from scripts are laid out by the next explicit relayout,
// as the list model's own update switch stays off. The scene's list
// commands and formulas reach it as an item list.
class TDGObjListBox : public TDGObjExercise, public TObjItemList {
public:
    static constexpr uint8_t Kind = 39;

    TDGObjListBox();
    explicit TDGObjListBox(TBlankObject blank);
    ~TDGObjListBox() override;

    TYolListModel& List() const;

    // --- record and cloning (dg_obj_list_box.cpp) ---
    void Create() override;
    // The look of the source and its icon picture indexes; no items.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    // --- list operations for scripts and the scene's list commands; the
    // adders and inserters address the new item ---
    // A new list text may replace every item: none is addressed after it.
    virtual void SetText(const QString& value);
    TYolListItem& AddItem(const QString& st);
    TYolListItem& AddItemData(const QString& st, int32_t data);
    TYolListItem& AddItemObject(const QString& st, TDGObjRef object);
    // nullptr, with nothing inserted and the addressed item kept, when
    // atIndex is outside 0 .. Count.
    TYolListItem* InsertItem(const QString& st, int atIndex);
    TYolListItem* InsertItemData(const QString& st, int32_t data, int atIndex);
    TYolListItem* InsertItemObject(const QString& st, TDGObjRef object, int atIndex);
    // False, with nothing moved, when either index is outside the list.
    bool MoveItem(int curIndex, int newIndex);
    void DeleteItem(int32_t index) override;
    void Clear();
    // By text, letters compared without case.
    void Sort();
    // The first item whose text begins with wst, case ignored; -1 for none.
    int SeekNear(QStringView wst) const;
    // The object an item holds, cleared when that object goes; none out of range.
    TDGObjRef GetItemObject(int index) const;
    void SetItemObject(int index, TDGObjRef object);
    bool GetSelected(int index) const;
    void SetSelected(int index, bool value);
    QString GetItemText(int index) const;
    int32_t GetItemDataIndex(int index) const;
    // -1 out of range.
    int32_t GetItemIconIndex(int index) const;
    int32_t GetItemTrailIconIndex(int index) const;
    TYolListItem* SelItem() const { return FSelItem; }
    int32_t SelIndex() const { return FSelIndex; }

    // --- settings ---
    int32_t Alignment() const { return FAlign; }
    // 0 leading, 1 centre, 2 trailing; other values are only kept.
    void SetAlignment(int32_t value);
    // Held by the model; a linked plain scroll bar goes below the list in
    // columns, beside it without.
    void SetColumnWidth(int32_t value);
    int32_t IconID() const { return FIconID; }
    void SetIconID(int32_t value);
    int32_t TrailIconID() const { return FTrailIconID; }
    void SetTrailIconID(int32_t value);
    bool UseImageList() const { return FUseImages; }
    void SetUseImageList(bool value);
    const QString& ImageList() const { return FImageList; }
    void SetImageList(const QString& value);

    // --- the scene's list commands and formulas ---
    TObjItemList* AsItemList() override { return this; }
    QString ItemText(int32_t index) const override { return GetItemText(index); }
    int32_t ItemData(int32_t index) const override { return GetItemDataIndex(index); }
    int32_t ItemIcon(int32_t index) const override { return GetItemIconIndex(index); }
    int32_t ItemTrailIcon(int32_t index) const override { return GetItemTrailIconIndex(index); }
    void AddItem(const QString& text, int32_t data) override { AddItemData(text, data); }
    void SortItems() override { Sort(); }
    void ClearContents() override;

    // --- scripts (dg_obj_list_box_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // --- play and input (dg_obj_list_box_play.cpp) ---
    void BeforePlay() override;
    void KeyDown(uint16_t key, int32_t shift) override;
    // Enter, which arrives as a typed character 13, runs the OnClick
    // script while an item is current.
    void KeyPress(QChar key) override;
    bool MouseWheel(int32_t delta, float x, float y) override;
    void VScroll(float dy) override;
    void HScroll(float dx) override;

protected:
    // The list text of the record, as SetText takes it.
    virtual QString StoredText() const;
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void ModelOriginChanged() override;
    void Tapped(QPointF p) override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // What a clone does not take of its source: the spacing, the format
    // colours, the pictures and the alignment stay those of a new list.
    void KeepNewLook();
    void InstallChangeHandler();
    void ItemChanged();
    void Address(TYolListItem& item);
    // The item inserted, when there is one, addressed.
    TYolListItem* AddressInserted(TYolListItem* item);
    void Unaddress();
    // In design mode the list is laid out and drawn again at once.
    void DesignRefresh();
    void ChangeIconID(int32_t& id, int32_t value);
    void LoadIcons();
    void BuildPictureItems();
    void InstallPictureHandlers();
    void MeasurePictureItem(TYolListItem& p, int32_t& h);
    void DrawPictureItem(TDibCanvas& canvas, int index, TYolListItem& p, bool selected);

    int32_t FSelIndex = -1;
    QString FInitText;
    bool FUseImages = false;
    QString FImageList;
    TYolListItem* FSelItem = nullptr;
    int32_t FAlign = 0;
    std::unique_ptr<TDEXImage> FDexIcons;
    std::unique_ptr<TDEXImage> FDexTrailIcons;
    int32_t FIconID = -1;
    int32_t FTrailIconID = -1;
};

}  // namespace kv
