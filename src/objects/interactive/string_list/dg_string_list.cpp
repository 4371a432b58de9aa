/*
 * Holds texts with integer data and one selected index, reached by scripts through property
 * numbers. SetDataText and SetExpression replace the whole list, the first from lines, the second
 * from the tokens of SplitExpression. FSelIndex may point outside the list, so each access by
 * index asks InList first.
 */
#include "objects/interactive/string_list/dg_string_list.h"

#include "objects/interactive/string_list/expression_tokens.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"

namespace kv {

TDGStringList::TDGStringList() : TDGObjBase(BlankObject)
{
    TDGStringList::Create();
}

// Without Create the selection starts at 0, not -1; the empty list makes both mean no item.
TDGStringList::TDGStringList(TBlankObject blank) : TDGObjBase(blank) {}

void TDGStringList::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FActive = false;
    FList.clear();
    FSepChar.clear();
    FSelIndex = -1;
}

void TDGStringList::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FActive = false;
    // Items a clone already held go too; FSepChar is not touched here.
    FList.clear();
    FSelIndex = -1;
}

bool TDGStringList::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    FID = -1;
    return ok;
}

// --- the property text and scripts ---

void TDGStringList::KindProps(TPropTextIo& io)
{
    io.Text({u"SepChar", pnSepChar}, FSepChar);
}

void TDGStringList::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    switch (number) {
    case pnText:
        // Without a valid selection the text is dropped; otherwise only the text changes and the
        // item's datum stays.
        if (InList(FSelIndex))
            FList[size_t(FSelIndex)].valueString = text;
        break;
    // Kept unchecked: index 7 in a list of three reads as an empty text and 7 is still returned.
    case pnItemIndex: FSelIndex = RoundHalfEven<int32_t>(value); break;
    case pnDataText: SetDataText(text); break;
    case pnExpression: SetExpression(text); break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGStringList::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnText: text = GetItemText(FSelIndex); return 3;
    case pnItemIndex: value = FSelIndex; return 2;
    case pnCount: value = Count(); return 2;
    case pnDataText:
        // The last item gets its line break too: a and b give "a\r\nb\r\n".
        for (const TDataStringItem& item : FList)
            text += item.valueString + QStringLiteral("\r\n");
        return 3;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGStringList::OfferKindProps(TDataStringList& list)
{
    for (const int number : {pnItemIndex, pnText, pnDataText, pnExpression, pnSepChar, pnCount})
        AddPropertyName(list, number);
}

// --- the items ---

void TDGStringList::AddItem(const QString& text, int32_t data)
{
    FList.push_back({text, data});
    FSelIndex = Count() - 1;
}

// The selection goes even when another item is deleted, since later items move down: with 3
// selected, deleting 1 would leave index 3 on the next item.
void TDGStringList::DeleteItem(int32_t index)
{
    if (!InList(index))
        return;
    FList.erase(FList.begin() + index);
    FSelIndex = -1;
}

void TDGStringList::Clear()
{
    FList.clear();
    FSelIndex = -1;
}

QString TDGStringList::GetItemText(int32_t index) const
{
    return InList(index) ? FList[size_t(index)].valueString : QString();
}

// The 0 for a missing item is also the datum of a bracket token and of a SetDataText line, so it
// does not prove the item absent.
int32_t TDGStringList::GetItemData(int32_t index) const
{
    return InList(index) ? FList[size_t(index)].valueData : 0;
}

// With ";" as separator "a;b" becomes two items with datum 0. Line breaks already in the text
// split it as well. FSelIndex is kept, so index 1 now selects b.
void TDGStringList::SetDataText(const QString& text)
{
    QString lines = text;
    if (!FSepChar.isEmpty())
        lines.replace(FSepChar, QStringLiteral("\r\n"));
    TDataStringList split;
    split.SetText(lines);
    FList.clear();
    for (int i = 0; i < split.Count(); ++i)
        FList.push_back({split.Items(i), 0});
}

// AddItem selects as it adds, so the last token ends up selected, or none for an empty expression.
// The cut to the maximum length happens in SplitExpression; here it is only logged, and only
// within a scene.
void TDGStringList::SetExpression(QStringView text)
{
    Clear();
    if (text.size() > MaxExpressionLength && FParent)
        FParent->Log(QStringLiteral("string list '%1': only the first %2 characters of the expression are split")
                         .arg(FName)
                         .arg(MaxExpressionLength));
    for (const TDataStringItem& token : SplitExpression(text))
        AddItem(token.valueString, token.valueData);
}

}  // namespace kv
