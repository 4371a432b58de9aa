#include "scene/scene/scene_name_index.h"

#include "scene/object/dg_obj_base.h"
#include "scene/object/name_stamp.h"

#include <QChar>
#include <QList>
#include <algorithm>

namespace kv {
namespace {

// Each character by its simple case folding: names the same when case is
// ignored fold to the same key, as the comparison folds each one so.
std::u32string FoldedKey(QStringView name)
{
    std::u32string key;
    for (const char32_t c : name.toUcs4())
        key.push_back(QChar::toCaseFolded(c));
    return key;
}

bool SameObjects(const TDGObjectList& list, const std::vector<TDGObjBase*>& seen)
{
    return list.size() == seen.size() &&
           std::equal(list.begin(), list.end(), seen.begin(), [](const auto& obj, TDGObjBase* was) { return obj.get() == was; });
}

}  // namespace

TDGObjBase* TSceneNameIndex::Find(const TDGObjectList& objects, QStringView name)
{
    if (!Current(objects))
        Build(objects);
    const auto bucket = FByName.find(FoldedKey(name));
    if (bucket == FByName.end())
        return nullptr;
    for (TDGObjBase* obj : bucket->second)
        // The object's own answer, not its members': they have buckets of their own.
        if (obj->AnswersName(name))
            return obj;
    return nullptr;
}

bool TSceneNameIndex::Current(const TDGObjectList& objects) const
{
    if (!FBuilt || FStamp != TNameStamp::Now())
        return false;
    // No object was made or freed since, so each group seen is alive still.
    return std::all_of(FLists.begin(), FLists.end(), [&objects](const TSeenList& seen) {
        const TDGObjectList* list = seen.Holder ? seen.Holder->NamedMembers() : &objects;
        return list && SameObjects(*list, seen.Objects);
    });
}

void TSceneNameIndex::Build(const TDGObjectList& objects)
{
    FLists.clear();
    FByName.clear();
    FStamp = TNameStamp::Now();
    Add(nullptr, objects);
    FBuilt = true;
}

void TSceneNameIndex::Add(TDGObjBase* holder, const TDGObjectList& list)
{
    TSeenList seen{holder, {}};
    seen.Objects.reserve(list.size());
    for (const auto& obj : list)
        seen.Objects.push_back(obj.get());
    FLists.push_back(std::move(seen));
    for (const auto& obj : list) {
        FByName[FoldedKey(obj->ObjName())].push_back(obj.get());
        if (const TDGObjectList* members = obj->NamedMembers())
            Add(obj.get(), *members);
    }
}

}  // namespace kv
