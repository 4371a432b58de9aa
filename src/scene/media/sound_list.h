#pragma once

#include "scene/object/object_ref.h"

#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace kv {

class TSoundEntry;

// One sound a script started during a tick: the entry to play (not owned)
// for the pair of the object that started it (or none) and its event id. An
// object freed before the queue plays leaves its sound to play for none: the
// commonest click script plays a sound and deletes its own object.
struct TSoundItem {
    TDGObjRef Obj;
    int32_t ID = 0;
    TSoundEntry* Entry = nullptr;
};

// The sounds scripts start during one tick. The scene plays them together
// after the tick's actions, so that no sound starts, and no sound event runs
// a script, in the middle of the walk over the objects.
class TSoundList {
public:
    void Add(const TSoundItem& item) { FItems.push_back(item); }
    void Clear() { FItems.clear(); }
    qsizetype Count() const { return qsizetype(FItems.size()); }
    // Null outside 0..Count() - 1.
    TSoundItem* GetItem(qsizetype index);

    // Plays the queued sounds from the last queued to the first, each for
    // its pair and without loop, and empties the queue. Of two sounds queued
    // for one pair the first queued starts last and so is the one heard.
    // Sounds queued meanwhile, by the scripts the sound events run, wait for
    // the next call.
    void PlayQueued();

private:
    std::vector<TSoundItem> FItems;
};

}  // namespace kv
