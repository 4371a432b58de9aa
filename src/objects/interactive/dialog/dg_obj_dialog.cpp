/*
 * Builds, copies and stores the item list of a dialogue and answers scripts about it. Items come
 * in from "Record" lines or from a copied object, and their scripts must be prepared before they
 * play, in BeforePlay or in CopyFrom. Text, ItemData and ItemTag act on the item that FSelIndex
 * selects, counted from 0, and GetActions turns an index outside the list into null. Items name
 * sounds by their number in the scene's table, so names and checks go through Scene(), which is
 * null without a parent.
 */
#include "objects/interactive/dialog/dg_obj_dialog.h"

#include "platform/rounding.h"
#include "scene/media/sound_entry.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"

namespace kv {

TDGObjDialog::TDGObjDialog() : TDGObjBase(BlankObject)
{
    TDGObjDialog::Create();
}

TDGObjDialog::TDGObjDialog(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjDialog::~TDGObjDialog() = default;

void TDGObjDialog::Create()
{
    TDGObjBase::Create();
    Stopped();
    FInterval = 10;
    FPausing = false;
    FSelIndex = -1;
}

// CopyFrom and Create share this reset. It clears the item list, so it has to run before items are
// added, and it leaves FInterval alone, so a copied interval survives.
void TDGObjDialog::Stopped()
{
    FStyle = Kind;
    FID = -1;
    FActive = false;
    FActions.clear();
    FCurrentItem = -1;
    Speaking = false;
    CountTime = 0;
}

void TDGObjDialog::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    // Runs after the base copy, so that no active state taken from the source remains.
    Stopped();
    // A copy starts with its first item selected, whereas Create selects none.
    FSelIndex = 0;
    const auto* dialog = dynamic_cast<const TDGObjDialog*>(&source);
    if (!dialog)
        return;
    // A scene already playing needs the items prepared now; otherwise BeforePlay prepares them
    // later.
    const bool playing = FParent && !FParent->Designing();
    for (const auto& item : dialog->FActions) {
        // Each dialogue owns its items, so changing a tag or sound in the copy leaves the source
        // as it was.
        FActions.push_back(item->Copy());
        if (playing)
            FActions.back()->Prepare(*this);
    }
}

bool TDGObjDialog::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    FStyle = Kind;
    FActive = false;
    return ok;
}

void TDGObjDialog::BeforePlay()
{
    TDGObjBase::BeforePlay();
    for (const auto& item : FActions)
        item->Prepare(*this);
}

void TDGObjDialog::BeforeFree()
{
    ChangeActive(false);
    TDGObjBase::BeforeFree();
}

// --- the property text and scripts ---

void TDGObjDialog::KindProps(TPropTextIo& io)
{
    io.Int16({u"Interval", pnInterval}, FInterval, 0);
}

QString TDGObjDialog::PropsToText()
{
    TPropTextWriter lines;
    for (const auto& item : FActions)
        lines.Line(u"Record", item->ToLine());
    // The order of the lines is the order of the items, since SetPropFromText appends them as they
    // come.
    return TDGObjBase::PropsToText() + lines.Result();
}

void TDGObjDialog::SetPropFromText(QStringView key, QStringView value)
{
    // The match is exact, case included; any other key goes to the base.
    if (key == u"Record") {
        TDGScene* scene = Scene();
        FActions.push_back(TDialogItem::FromLine(value, scene ? scene->OffsetSoundID() : 0));
        return;
    }
    TDGObjBase::SetPropFromText(key, value);
    // Cleared after each base key, since any of them may have switched the flag on.
    FActive = false;
}

void TDGObjDialog::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // A script's interval is never below 0, and keeps the low bits of a
    // number beyond its range.
    switch (number) {
    // 70000 keeps its low 16 bits and becomes 4464; 40000 turns into -25536 and is raised to 0.
    case pnInterval: FInterval = std::max<int16_t>(int16_t(RoundHalfEven<int32_t>(value)), 0); break;
    // The text names a sound of the scene; it is not stored as words of the item.
    case pnText: SetItemText(FSelIndex, text); break;
    // Kept unchecked; an index outside the list makes the item properties read as empty text, -1
    // and tag 0, and writes to them do nothing.
    case pnItemIndex: FSelIndex = RoundHalfEven<int32_t>(value); break;
    case pnItemData: SetItemData(FSelIndex, RoundHalfEven<int32_t>(value)); break;
    case pnPausing: FPausing = value != 0; break;
    case pnItemTag:
        if (TDialogItem* item = GetActions(FSelIndex))
            item->Tag = RoundHalfEven<int32_t>(value);
        break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjDialog::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    switch (number) {
    case pnText: text = ItemText(FSelIndex); return vkText;
    case pnItemIndex: value = FSelIndex; return vkNumber;
    case pnItemData: value = ItemData(FSelIndex); return vkNumber;
    case pnCount: value = ActionCount(); return vkNumber;
    case pnPausing: value = FPausing; return vkNumber;
    case pnItemTag: {
        const TDialogItem* item = GetActions(FSelIndex);
        value = item ? item->Tag : 0;
        return vkNumber;
    }
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjDialog::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them.
    for (const int number : {pnInterval, pnItemIndex, pnCount, pnText, pnItemData, pnItemTag, pnPausing})
        AddPropertyName(list, number);
}

// --- items ---

TDGScene* TDGObjDialog::Scene() const
{
    return FParent ? FParent->DGScene() : nullptr;
}

TDialogItem* TDGObjDialog::GetActions(int32_t index) const
{
    // The test for negative numbers comes before the cast, which would turn -1 into a huge index.
    return index >= 0 && index < ActionCount() ? FActions[size_t(index)].get() : nullptr;
}

QString TDGObjDialog::ItemText(int32_t index) const
{
    const TDialogItem* item = GetActions(index);
    const TDGScene* scene = Scene();
    // Item, scene and table entry may each be absent, and any gap ends in the empty name.
    const TSoundEntry* entry = item && scene ? scene->GetSoundEntry(item->SoundID) : nullptr;
    return entry ? entry->SoundName() : QString();
}

int32_t TDGObjDialog::ItemData(int32_t index) const
{
    const TDialogItem* item = GetActions(index);
    return item ? item->SoundID : -1;
}

void TDGObjDialog::SetItemText(int32_t index, const QString& name)
{
    if (TDialogItem* item = GetActions(index)) {
        const TDGScene* scene = Scene();
        // An unknown name, or no scene, replaces the item's sound with -1, while SetItemData
        // leaves the item unchanged for an unknown number.
        item->SoundID = int16_t(scene ? scene->GetSoundName(name) : -1);
    }
}

void TDGObjDialog::SetItemData(int32_t index, int32_t id)
{
    TDialogItem* item = GetActions(index);
    const TDGScene* scene = Scene();
    // -1, meaning no sound, is accepted even without a scene to check against.
    if (item && (id == -1 || (scene && scene->GetSoundEntry(id))))
        item->SoundID = int16_t(id);
}

void TDGObjDialog::SoundRemoved(int index)
{
    for (const auto& item : FActions) {
        // With items on sounds 1, 3 and 5, removing sound 3 leaves 1, 3 and 4; an item at -1 is
        // never moved.
        if (item->SoundID > index)
            --item->SoundID;
    }
}

}  // namespace kv
