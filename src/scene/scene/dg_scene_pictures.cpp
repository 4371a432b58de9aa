/*
 * Manages the scene's picture entries and the objects that show them. An object refers to a
 * picture twice, by its index as ID and by a plain pointer, while the entry owns the picture.
 * Hence the order kept below: objects let go or switch to another picture before an entry frees
 * the old one. Entries can load their picture late, so a valid index does not mean that a picture
 * is there.
 */
#include "scene/scene/dg_scene.h"

#include "graphics/image/dib_object.h"
#include "scene/handles/memo_picture_reader.h"
#include "scene/media/dib_entry.h"
#include "scene/scene/dg_scene_entry_host.h"

#include <functional>

namespace kv {

namespace {

// Every object of the list and, inside containers, of their members.
void EachObject(const TDGObjectList& list, const std::function<void(TDGObjBase&)>& visit)
{
    for (const auto& obj : list) {
        visit(*obj);
        if (TDGObjectList* members = obj->ProvideObjectList())
            EachObject(*members, visit);
    }
}

// The object with picture id `id` lets go of its picture.
void DropPicture(TDGObjBase& obj, int id)
{
    if (obj.ID() == id && obj.DibObject())
        obj.ChangeDibObject(nullptr);
}

}  // namespace

TDibEntry* TDGScene::GetDibEntry(int index) const
{
    return index >= 0 && index < DibCount() ? FDibEntries[size_t(index)].get() : nullptr;
}

TDibObject* TDGScene::GetDib(int index)
{
    TDibEntry* entry = GetDibEntry(index);
    if (!entry)
        return nullptr;
    // Loads on first use. The result is still null if loading brings no picture, so callers check
    // it.
    if (!entry->Dib())
        entry->Reload();
    return entry->Dib();
}

TDibObject* TDGScene::LoadedDib(int index)
{
    const TDibEntry* entry = GetDibEntry(index);
    // Never triggers a load, in contrast to GetDib.
    return entry ? entry->Dib() : nullptr;
}

TDibObject* TDGScene::Reload(int index)
{
    TDibEntry* entry = GetDibEntry(index);
    if (!entry)
        return nullptr;
    entry->Reload();
    return entry->Dib();
}

int TDGScene::AddDib(std::unique_ptr<TDibObject> dib, const QString& name)
{
    FDibEntries.push_back(std::make_unique<TDibEntry>(*FEntryHost, std::move(dib), name));
    return DibCount() - 1;
}

int TDGScene::InsertDib(std::unique_ptr<TDibObject> dib, int atIndex)
{
    auto entry = std::make_unique<TDibEntry>(*FEntryHost, std::move(dib), QString());
    if (atIndex >= 0 && atIndex < DibCount() - 1) {
        FDibEntries.insert(FDibEntries.begin() + atIndex, std::move(entry));
        return atIndex;
    }
    FDibEntries.push_back(std::move(entry));
    return atIndex;
}

void TDGScene::AssignDibToObject(TDGObjBase* obj, int id)
{
    if (!obj)
        return;
    // If there is no picture under this id, the object keeps the one it has.
    if (TDibObject* dib = GetDib(id)) {
        obj->ChangeDibObject(dib);
        NeedDrawNow = true;
    }
}

void TDGScene::ReplaceDibEntry(int id, std::unique_ptr<TDibObject> dib)
{
    TDibEntry* entry = GetDibEntry(id);
    // Objects that show the entry take the new picture's size, so without
    // one nothing changes.
    if (!entry || !dib)
        return;
    // The objects let go of the old picture before the entry frees it.
    EachObject(FObjList, [id](TDGObjBase& obj) { DropPicture(obj, id); });
    entry->Replace(std::move(dib));
    // `dib` was moved away above, so the picture has to be asked from the entry.
    UpdateDibEntry(id, entry->Dib());
}

bool TDGScene::LoadDibMemoToEntry(TODFFile* table, const QString& field, int id)
{
    // The id is checked before the memo is read, and a memo without a picture leaves the entry as
    // it was.
    if (!table || !GetDibEntry(id))
        return false;
    std::unique_ptr<TDibObject> picture = ReadMemoPicture(*table, field);
    if (!picture)
        return false;
    ReplaceDibEntry(id, std::move(picture));
    return true;
}

void TDGScene::UpdateDibEntry(int id, TDibObject* dib)
{
    if (!GetDibEntry(id) || !dib)
        return;
    EachObject(FObjList, [id, dib](TDGObjBase& obj) {
        // Other kinds of object may carry the same ID and are left alone.
        if (obj.ID() == id && (TDGObjBase::IsDrawingObject(obj.Style()) || obj.ProvideObjectList()))
            obj.ChangeDibObject(dib);
    });
}

void TDGScene::RemoveDib(int index)
{
    if (!GetDibEntry(index))
        return;
    EachObject(FObjList, [index](TDGObjBase& obj) { DropPicture(obj, index); });
    // Later pictures move down by one: after removing 2, the picture at 5 is at 4, so objects
    // showing it need a new ID.
    FDibEntries.erase(FDibEntries.begin() + index);
    // Objects find their pictures again by identity under the new numbers.
    for (int i = 0; i < DibCount(); ++i) {
        TDibObject* dib = GetDib(i);
        EachObject(FObjList, [i, dib](TDGObjBase& obj) {
            if (dib && obj.DibObject() == dib)
                obj.SetID(int16_t(i));
        });
    }
}

void TDGScene::TryRemoveDib(int index, TDGObjBase* obj)
{
    TDibEntry* entry = GetDibEntry(index);
    // Only entries that load when used are let go, since GetDib can bring them back. The entry
    // keeps its place in the list, so no numbers shift as they do in RemoveDib.
    if (FDesigning || !entry || !entry->LoadWhenUsed())
        return;
    // Each object answers for itself, a container for its members.
    for (const auto& other : FObjList)
        if (other->UsedDibID(int16_t(index), obj))
            return;
    EachObject(FObjList, [index](TDGObjBase& o) { DropPicture(o, index); });
    entry->Remove();
}

void TDGScene::Clean()
{
    EachObject(FObjList, [](TDGObjBase& obj) {
        // Objects with a negative ID refer to no entry, so they keep their picture.
        if (obj.ID() >= 0)
            obj.ChangeDibObject(nullptr);
    });
    for (const auto& entry : FDibEntries)
        entry->Clean();
    // The last drawing holds its pictures too; a paused scene still shows it.
    if (!FPaused)
        FLastDrawing = TDrawList();
}

}  // namespace kv

namespace kv {

// Gives each loaded entry a copy of its picture in place of the one it holds. Entries without a
// loaded picture, or with one already replaced, are passed over.
void TDGScene::PinEntries()
{
    for (const auto& entry : FDibEntries) {
        TDibObject* old = entry->Dib();
        if (!old || entry->HasReplaced())
            continue;
        auto copy = std::make_unique<TDibObject>(true);
        copy->CopyFrom(old);
        // The plain pointer is taken before ownership moves to the entry, because the objects
        // switch to the copy first; Replace may then free the old picture.
        TDibObject* pinned = copy.get();
        EachObject(FObjList, [old, pinned](TDGObjBase& obj) {
            // Compares the picture itself, not the ID, so every object that holds the old pointer
            // is switched.
            if (obj.DibObject() == old)
                obj.ChangeDibObject(pinned);
        });
        entry->Replace(std::move(copy));
    }
}

}  // namespace kv
