#include "scene/scene/dg_scene.h"

#include "platform/byte_reader.h"
#include "scene/media/dib_entry.h"
#include "scene/scene/object_registry.h"
#include "scene/scene/scene_content.h"

#include <algorithm>

namespace kv {

namespace {

// The scroll box keeps its members' clones at its end.
constexpr uint8_t ScrollboxKind = 57;

}  // namespace

std::unique_ptr<TDGObjBase> TDGScene::ReadAnObject(TByteReader& in, int32_t version)
{
    const qint64 start = in.Pos();
    int16_t id = in.I16();
    // An import shifts the ids past the scene's own pictures; the sum is
    // kept as the 16-bit field it is stored in.
    if (id >= 0)
        id = int16_t(uint16_t(id) + uint16_t(FOffsetDibID));
    const uint8_t code = in.U8();
    if (!in.Ok())
        return nullptr;
    const TObjectKind* kind = FRegistry.Find(code);
    if (!kind) {
        in.Seek(start + 2);
        in.Fail(QStringLiteral("object of unknown kind %1").arg(code));
        return nullptr;
    }
    // Only a picture in memory is handed over: one that loads on use is
    // asked for when the object draws.
    const TDibEntry* entry = kind->TakesPicture ? RecordPicture(id) : nullptr;
    std::unique_ptr<TDGObjBase> obj = kind->CreateBlank();
    if (!obj->Read(*this, entry ? entry->Dib() : nullptr, in, version)) {
        if (in.Ok())
            in.Fail(QStringLiteral("the record of kind %1 does not read").arg(code));
        // A member's record fails inside its container's: the innermost
        // name, where the reader stopped, is the one told.
        if (FFailedObject.isEmpty())
            FFailedObject = obj->ObjName();
        return nullptr;
    }
    obj->SetID(id);
    obj->ChangeParent(this);
    obj->SetStyle(code);
    if (FImporting)
        obj->Imported();
    return obj;
}

const TDibEntry* TDGScene::RecordPicture(int id) const
{
    if (!FImporting)
        return GetDibEntry(id);
    const int own = id - FOffsetDibID;
    return own >= 0 && own < int(FImporting->Pictures.size()) ? FImporting->Pictures[size_t(own)].get() : nullptr;
}

std::unique_ptr<TDGObjBase> TDGScene::CreateNewFrom(const TDGObjBase& obj)
{
    const TObjectKind* kind = FRegistry.Find(obj.Style());
    if (!kind)
        return nullptr;
    std::unique_ptr<TDGObjBase> clone = kind->CreateBlank();
    clone->CopyFrom(obj);
    return clone;
}

std::unique_ptr<TDGObjBase> TDGScene::CreateObject(uint8_t code)
{
    const TObjectKind* kind = FRegistry.Find(code);
    if (!kind)
        return nullptr;
    std::unique_ptr<TDGObjBase> obj = kind->CreateBlank();
    obj->Create();
    obj->ChangeParent(this);
    return obj;
}

TDGObjBase* TDGScene::NewFrom(TDGObjBase* obj)
{
    std::unique_ptr<TDGObjBase> clone = obj ? CreateNewFrom(*obj) : nullptr;
    TDGObjBase* raw = clone.get();
    FCurrentObj = raw;
    if (!clone)
        return nullptr;
    clone->ChangeParent(this);
    clone->FGroup = obj->FGroup;
    TDGObjectList& list = *ListOf(obj);
    auto at = std::find_if(list.begin(), list.end(), [obj](const auto& o) { return o.get() == obj; });
    if (at == list.end() || (obj->FGroup && obj->FGroup->Style() == ScrollboxKind))
        list.push_back(std::move(clone));
    else
        list.insert(at + 1, std::move(clone));
    raw->Initialize();
    return raw;
}

}  // namespace kv
