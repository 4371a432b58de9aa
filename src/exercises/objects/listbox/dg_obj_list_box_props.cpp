/*
 * Maps property numbers to reads and writes of the list box and its model. Two items matter: the
 * model's current item, looked up afresh at each call, serves the text and data numbers, while
 * FSelItem, chosen by writing pnIndex or by an item change in play, serves indent, icons and
 * enabling. Numbers without a case here go to TDGObjExercise.
 */
#include "exercises/objects/listbox/dg_obj_list_box.h"

#include "exercises/models/list/yol_list_model.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjListBox::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TYolListModel& m = List();
    // The number is read in two ways: n rounds halves to even, so 2.5 gives 2 and 3.5 gives 4,
    // while the switch below tests the unrounded value, so 0.4 counts as on although n is 0.
    const int32_t n = RoundHalfEven(value);
    const bool on = value != 0;
    TYolListItem* current = m.GetListItem(m.ItemIndex());
    switch (number) {
    case pnText:
        if (current)
            m.SetItem(m.ItemIndex(), text);
        break;
    case pnNewItem: AddItem(text); break;
    case pnItemIndex: m.SetItemIndex(n); break;
    case pnItemData:
        if (current)
            current->Data = n;
        break;
    case pnEnableUpdate:
        // The base takes the value first; the model is asked afterwards, and the content is
        // refreshed only if it answers true.
        TDGObjExercise::SetValue(number, value, text, obj);
        if (m.EnableUpdated())
            RefreshContent();
        break;
    case pnColWidth: SetColumnWidth(n); break;
    case pnDataText: SetText(text); break;
    case pnIndex:
        // The index is kept even when no item is found for it: pnIndex then reads back n, and item
        // writes are skipped because FSelItem is null.
        FSelIndex = n;
        FSelItem = m.GetListItem(n);
        break;
    case pnUseImages: SetUseImageList(on); break;
    case pnImageList: SetImageList(text); break;
    case pnItemIndent:
        if (FSelItem)
            FSelItem->Indent = n;
        break;
    case pnIconID: SetIconID(n); break;
    case pnTrailIconID: SetTrailIconID(n); break;
    case pnItemIcon:
        if (FSelItem)
            FSelItem->Number = n;
        DesignRefresh();
        break;
    case pnItemTrailIcon:
        if (FSelItem)
            FSelItem->TrailIconIndex = n;
        DesignRefresh();
        break;
    case pnItemEnable:
        if (FSelItem)
            FSelItem->Enabled = n != 0;
        break;
    default: TDGObjExercise::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjListBox::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const TYolListModel& m = List();
    const TYolListItem* current = m.GetListItem(m.ItemIndex());
    switch (number) {
    case pnText: text = current ? current->Content : QString(); return vkText;
    case pnDataText: text = m.Text(); return vkText;
    case pnItemIndex: value = m.ItemIndex(); break;
    case pnItemData: value = current ? current->Data : 0; break;
    case pnCount: value = m.Count(); break;
    case pnColCount: value = m.ColumnCount(); break;
    case pnIndex: value = FSelIndex; break;
    // Without a selected item the indent falls back to the list's own, both icons read -1 and
    // enabling reads 1.
    case pnItemIndent: value = FSelItem ? FSelItem->Indent : m.Indent(); break;
    case pnItemIcon: value = FSelItem ? FSelItem->Number : -1; break;
    case pnItemTrailIcon: value = FSelItem ? FSelItem->TrailIconIndex : -1; break;
    case pnItemEnable: value = !FSelItem || FSelItem->Enabled ? 1 : 0; break;
    default: return TDGObjExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjListBox::OfferKindProps(TDataStringList& list)
{
    TDGObjExercise::OfferKindProps(list);
    // Some numbers offered here, such as pnLineColor, have no case above and are answered by the
    // base class.
    for (int number :
         {pnText,          pnDataText,   pnItemIndex,  pnIndex,         pnItemData,      pnItemIcon,
          pnItemTrailIcon, pnItemEnable, pnCount,      pnNewItem,       pnMinimumHeight, pnColCount,
          pnColWidth,      pnColSpacing, pnColLines,   pnHighNumColor,  pnLineColor,     pnAutoNumber,
          pnHideScrollbar, pnUseImages,  pnImageList,  pnUseFormatText, pnMColor,        pnNColor,
          pnMSelColor,     pnNSelColor,  pnItemIndent, pnAlignment,     pnIconID,        pnTrailIconID,
          pnBottomSpace,   pnTopSpace})
        AddPropertyName(list, number);
}

}  // namespace kv
