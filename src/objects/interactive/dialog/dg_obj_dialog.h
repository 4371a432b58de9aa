#pragma once

#include "objects/interactive/dialog/dialog_item.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDGScene;
class TPropTextIo;

// The dialogue object: a spoken sequence of items, each a sound of the
// scene's sound table with a script run as it starts and one run when its
// sound has ended. Activated, it plays its items one after another through
// the scene's sound queue, waits Interval scene ticks between them, and
// runs OnEnd after the last. It draws nothing and takes no input.
//
// An item whose sound cannot be heard (no entry, no bytes, bytes the mixer
// cannot play) counts as silent: it finishes at the tick after it started,
// so the dialogue goes on instead of waiting for an end that never comes.
class TDGObjDialog : public TDGObjBase, public TObjFrames, public TObjItemList {
public:
    static constexpr uint8_t Kind = 35;

    TDGObjDialog();
    explicit TDGObjDialog(TBlankObject blank);
    ~TDGObjDialog() override;

    void Create() override;
    // The base copy, the items' sounds and scripts (compiled for the clone
    // at once in a playing scene) and the interval; inactive.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record, inactive.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    void BeforePlay() override;
    // Inactive first, so that its sounds stop.
    void BeforeFree() override;

    // The items follow the kind's lines, one "Record" line each. Written
    // here rather than declared: an item owns its compiled scripts and is
    // not copied whole; a clone copies each one's settings and script
    // text and compiles them anew when playing (CopyFrom).
    QString PropsToText() override;
    // Whatever the text held, a dialogue is read inactive.
    void SetPropFromText(QStringView key, QStringView value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    // On starts the whole sequence at the next tick; off stops its sounds.
    void ChangeActive(bool value) override;
    // The countdown between items.
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }
    // The current item's sound ended; OnSoundEnd does not run.
    void DoSoundEndEvent(int32_t id) override;
    // Items after the removed sound follow it down; one that named it keeps
    // its number.
    void SoundRemoved(int index) override;

    // Items from..to (cut to the list) from the next tick, without stopping
    // what already plays.
    void Play(int32_t from, int32_t to);
    TObjFrames* AsFrames() override { return this; }
    void PlayFrames(int32_t start, int32_t stop) override { Play(start, stop); }
    TObjItemList* AsItemList() override { return this; }
    // The name of the item's sound; empty outside the list or the table.
    QString ItemText(int32_t index) const override;
    // The item's sound number; -1 outside the list.
    int32_t ItemData(int32_t index) const override;
    // The item's sound by name; -1 when the table has none of that name.
    void SetItemText(int32_t index, const QString& name);
    // Only -1 or a sound of the table.
    void SetItemData(int32_t index, int32_t id);

    // The item; nullptr outside the list.
    TDialogItem* GetActions(int32_t index) const;
    int32_t ActionCount() const { return int32_t(FActions.size()); }
    void AddAction(std::unique_ptr<TDialogItem> item) { FActions.push_back(std::move(item)); }
    int32_t CurrentItem() const { return FCurrentItem; }
    bool IsSpeaking() const { return Speaking; }
    int16_t Interval() const { return FInterval; }
    bool Pausing() const { return FPausing; }
    int32_t SelIndex() const { return FSelIndex; }

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // The kind's code, no picture, no items, nothing under way.
    void Stopped();
    TDGScene* Scene() const;
    // Starts items until one speaks or waits, or the sequence ends.
    void NextItems();
    // Starts item index; true when it finished at once and the next one is
    // due in the same call (a silent item with interval 0).
    bool StartItem(int32_t index);
    // The current item is over: its finish script, then the wait; true when
    // the next item is due at once.
    bool ItemFinished();
    void StopSounds();

    std::vector<std::unique_ptr<TDialogItem>> FActions;
    int32_t FCurrentItem = -1;
    bool Speaking = false;
    int16_t FInterval = 10;
    int32_t CountTime = 0;
    int32_t FTo = -1;
    bool FPausing = false;
    int32_t FSelIndex = -1;
    // Counts every restart (activation, Play): a script that restarts the
    // sequence ends the walk that ran it.
    uint32_t FRestarts = 0;
};

}  // namespace kv
