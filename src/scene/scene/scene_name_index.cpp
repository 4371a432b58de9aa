#include "scene/scene/scene_name_index.h"

#include "platform/ui_thread.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/name_stamp.h"

#include <QChar>
#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

// Each character by its simple case folding, into key: names the same when
// case is ignored fold to the same key, as the comparison folds each
// character so, a surrogate without its partner standing for itself.
void FoldInto(QStringView name, std::u32string& key)
{
    key.clear();
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode()))
            c = QChar::surrogateToUcs4(char16_t(c), name[++i].unicode());
        key.push_back(QChar::toCaseFolded(c));
    }
}

// Every pair is compared, without a branch that leaves early, so that the
// compiler compares several at once: each lookup checks every list.
bool SameObjects(const TDGObjectList& list, const std::vector<TDGObjBase*>& seen)
{
    if (list.size() != seen.size())
        return false;
    uintptr_t differ = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        differ |= reinterpret_cast<uintptr_t>(list[i].get()) ^ reinterpret_cast<uintptr_t>(seen[i]);
    return differ == 0;
}

}  // namespace

TDGObjBase* TSceneNameIndex::Find(const TDGObjectList& objects, QStringView name)
{
    Q_ASSERT(OnUiThread());
    if (!Current(objects)) {
        if (++FStaleLookups <= ScansBeforeBuild)
            return Scan(objects, name);
        Build(objects);
    }
    FoldInto(name, FKey);
    const auto bucket = FByName.find(FKey);
    if (bucket == FByName.end())
        return nullptr;
    for (TDGObjBase* obj : bucket->second)
        // The object's own answer, not its members': they have buckets of their own.
        if (obj->AnswersName(name))
            return obj;
    return nullptr;
}

TDGObjBase* TSceneNameIndex::Scan(const TDGObjectList& objects, QStringView name)
{
    for (const auto& obj : objects)
        if (TDGObjBase* found = obj->ObjOfName(name))
            return found;
    return nullptr;
}

bool TSceneNameIndex::Current(const TDGObjectList& objects) const
{
    if (!FBuilt || FStamp != TNameStamp::Now())
        return false;
    // No object was made or freed since, so each group seen is alive still.
    return std::all_of(FLists.begin(), FLists.end(), [&objects](const TSeenList& seen) {
        const TDGObjectList* list = seen.Holder ? seen.Holder->ProvideObjectList() : &objects;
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
    FStaleLookups = 0;
}

void TSceneNameIndex::Add(TDGObjBase* holder, const TDGObjectList& list)
{
    TSeenList seen{holder, {}};
    seen.Objects.reserve(list.size());
    for (const auto& obj : list)
        seen.Objects.push_back(obj.get());
    FLists.push_back(std::move(seen));
    for (const auto& obj : list) {
        FoldInto(obj->ObjName(), FKey);
        FByName[FKey].push_back(obj.get());
        if (const TDGObjectList* members = obj->ProvideObjectList())
            Add(obj.get(), *members);
    }
}

}  // namespace kv
