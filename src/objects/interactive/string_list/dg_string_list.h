#pragma once

#include "graphics/text/data_string_list.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TPropTextIo;

// The string list: an invisible list of texts, each with an integer datum,
// for scripts. One item may be selected; the whole list may be set from one
// text split at a separator, or from the tokens of a maths expression. It
// draws nothing, takes no input, and its items live only while the scene
// runs: only the separator is stored.
class TDGStringList : public TDGObjBase, public TObjItemList {
public:
    static constexpr uint8_t Kind = 63;

    TDGStringList();
    explicit TDGStringList(TBlankObject blank);

    void Create() override;
    // The base copy and the separator, inactive; no items, none selected.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }

    // The new item becomes the selected one.
    void AddItem(const QString& text, int32_t data) override;
    // Outside 0 .. Count - 1 nothing; else the selection goes too.
    void DeleteItem(int32_t index) override;
    void Clear();
    QString GetItemText(int32_t index) const;
    int32_t GetItemData(int32_t index) const;
    int32_t Count() const { return int32_t(FList.size()); }
    int32_t SelIndex() const { return FSelIndex; }

    TObjItemList* AsItemList() override { return this; }
    QString ItemText(int32_t index) const override { return GetItemText(index); }
    int32_t ItemData(int32_t index) const override { return GetItemData(index); }
    void ClearContents() override { Clear(); }

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    bool InList(int32_t index) const { return index >= 0 && index < Count(); }
    // The lines of text, the separator turned into line breaks first.
    void SetDataText(const QString& text);
    void SetExpression(QStringView text);

    std::vector<TDataStringItem> FList;
    QString FSepChar;
    int32_t FSelIndex = 0;
};

}  // namespace kv
