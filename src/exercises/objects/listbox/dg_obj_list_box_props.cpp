#include "exercises/objects/listbox/dg_obj_list_box.h"

#include "exercises/models/list/yol_list_model.h"
#include "platform/rounding.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

namespace kv {

void TDGObjListBox::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TYolListModel& m = List();
    const int32_t n = RoundHalfEven(value);
    const TColor color = RoundHalfEven<TColor>(value);
    const bool on = value != 0;
    TYolListItem* current = m.GetListItem(m.ItemIndex());
    switch (number) {
    case pnText:
        if (current)
            m.SetItem(m.ItemIndex(), text);
        break;
    case pnAlignment: SetAlignment(n); break;
    case pnNewItem: AddItem(text); break;
    case pnItemIndex: m.SetItemIndex(n); break;
    case pnItemData:
        if (current)
            current->Data = n;
        break;
    case pnSelFontColor: m.SetHighTextColor(color); break;
    case pnHighlightColor: m.HighlightBarColor = color; break;
    case pnIndent: m.SetIndent(n); break;
    case pnShowNumber: m.SetShowNumber(on); break;
    case pnNumberColor: m.SetNumberColor(color); break;
    case pnShowLines: m.SetShowLines(on); break;
    case pnAutoHeight: m.AutoLineHeight = on; break;
    case pnEnableUpdate:
        TDGObjExercise::SetValue(number, value, text, obj);
        if (m.EnableUpdated())
            RefreshContent();
        break;
    case pnMinimumHeight: m.SetMinimumHeight(n); break;
    case pnColWidth: SetColumnWidth(n); break;
    case pnColSpacing: m.SetColumnSpacing(n); break;
    case pnColLines: m.SetColumnLines(on); break;
    case pnHighNumColor: m.HighNumberColor = color; break;
    case pnLineColor: m.SetLineColor(color); break;
    case pnAutoNumber: m.AutoNumbering = on; break;
    case pnDataText: SetText(text); break;
    case pnUseFormatText: m.UseSpecText = on; break;
    case pnIndex:
        FSelIndex = n;
        FSelItem = m.GetListItem(n);
        break;
    case pnUseImages: SetUseImageList(on); break;
    case pnImageList: SetImageList(text); break;
    case pnMColor: m.SpecialMColor = color; break;
    case pnNColor: m.SpecialNColor = color; break;
    case pnMSelColor: m.SpecialMHighColor = color; break;
    case pnNSelColor: m.SpecialNHighColor = color; break;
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
    case pnBottomSpace: m.SetBottomSpacing(n); break;
    case pnTopSpace: m.SetTopSpacing(n); break;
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
    case pnImageList: text = FImageList; return vkText;
    case pnAlignment: value = FAlign; break;
    case pnItemIndex: value = m.ItemIndex(); break;
    case pnItemData: value = current ? current->Data : 0; break;
    case pnCount: value = m.Count(); break;
    case pnColCount: value = m.ColumnCount(); break;
    case pnSelFontColor: value = m.HighTextColor(); break;
    case pnHighlightColor: value = m.HighlightBarColor; break;
    case pnIndent: value = m.Indent(); break;
    case pnShowNumber: value = m.ShowNumber() ? 1 : 0; break;
    case pnNumberColor: value = m.NumberColor(); break;
    case pnShowLines: value = m.ShowLines() ? 1 : 0; break;
    case pnAutoHeight: value = m.AutoLineHeight ? 1 : 0; break;
    case pnMinimumHeight: value = m.MinimumHeight(); break;
    case pnColWidth: value = m.ColumnWidth(); break;
    case pnColSpacing: value = m.ColumnSpacing(); break;
    case pnColLines: value = m.ColumnLines() ? 1 : 0; break;
    case pnHighNumColor: value = m.HighNumberColor; break;
    case pnLineColor: value = m.LineColor(); break;
    case pnAutoNumber: value = m.AutoNumbering ? 1 : 0; break;
    case pnUseFormatText: value = m.UseSpecText ? 1 : 0; break;
    case pnIndex: value = FSelIndex; break;
    case pnUseImages: value = FUseImages ? 1 : 0; break;
    case pnMColor: value = m.SpecialMColor; break;
    case pnNColor: value = m.SpecialNColor; break;
    case pnMSelColor: value = m.SpecialMHighColor; break;
    case pnNSelColor: value = m.SpecialNHighColor; break;
    case pnItemIndent: value = FSelItem ? FSelItem->Indent : m.Indent(); break;
    case pnIconID: value = FIconID; break;
    case pnTrailIconID: value = FTrailIconID; break;
    case pnItemIcon: value = FSelItem ? FSelItem->Number : -1; break;
    case pnItemTrailIcon: value = FSelItem ? FSelItem->TrailIconIndex : -1; break;
    case pnItemEnable: value = !FSelItem || FSelItem->Enabled ? 1 : 0; break;
    case pnBottomSpace: value = m.BottomSpacing(); break;
    case pnTopSpace: value = m.TopSpacing(); break;
    default: return TDGObjExercise::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjListBox::GetPropsToList(TDataStringList& list)
{
    TDGObjExercise::GetPropsToList(list);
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
