#pragma once

#include "scene/object/object_ref.h"

#include <QStringView>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kv {

class TDGObjBase;

// The scene's objects by name, giving what a scan of the object list through
// ObjOfName gives: the first object in list order (a group before its
// members, its members before what follows it) not marked for deletion whose
// name is the one asked when case is ignored. It is out of date once the
// name stamp moved on or any list it saw holds other objects or the same in
// another order, which it checks at each lookup without asking the objects.
// A build costs about as much as fifty scans of a lesson's list, so lookups
// that find it out of date scan the list until ScansBeforeBuild of them did:
// a script that makes or renames an object between its lookups pays at most
// about twice the scans, and a run of lookups over a scene that holds still,
// such as binding its scripts, soon goes through the index. Used on the UI
// thread only, as the scene is; objects made elsewhere move the stamp, which
// is atomic.
class TSceneNameIndex {
public:
    static constexpr int ScansBeforeBuild = 50;

    TDGObjBase* Find(const TDGObjectList& objects, QStringView name);

private:
    // One list as it was seen: the group that holds it (nullptr for the
    // scene's own list) and its objects in order.
    struct TSeenList {
        TDGObjBase* Holder = nullptr;
        std::vector<TDGObjBase*> Objects;
    };

    static TDGObjBase* Scan(const TDGObjectList& objects, QStringView name);
    bool Current(const TDGObjectList& objects) const;
    void Build(const TDGObjectList& objects);
    void Add(TDGObjBase* holder, const TDGObjectList& list);

    bool FBuilt = false;
    uint64_t FStamp = 0;
    int FStaleLookups = 0;
    std::vector<TSeenList> FLists;
    // Folded names to the objects of that name in list order; a bucket may
    // also hold names that only fold alike, so each is checked again.
    std::unordered_map<std::u32string, std::vector<TDGObjBase*>> FByName;
    // The folded name of the lookup under way, kept so that a lookup does
    // not ask for memory.
    std::u32string FKey;
};

}  // namespace kv
