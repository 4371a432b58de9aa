/*
 * Maps stored type ids to makers of blank elements, with old ids as further entries for the same
 * maker. Kinds must be added before their old ids, and both before anything is read.
 */
#include "canvas/equation/equation_factory.h"

#include "canvas/equation/equation_item.h"

namespace kv {

bool TEquationFactory::Add(int32_t typeId, TEquationItemMaker maker)
{
    // TypeIdOf answers 0 for "not added", so 0 cannot serve as a kind's own id.
    if (!maker || TypeIdOf(maker) != 0)
        return false;
    return FKinds.emplace(typeId, TKind{maker, typeId}).second;
}

bool TEquationFactory::AddOldId(int32_t oldId, TEquationItemMaker maker)
{
    const int32_t written = TypeIdOf(maker);
    if (written == 0)
        return false;
    return FKinds.emplace(oldId, TKind{maker, written}).second;
}

std::unique_ptr<TEquationItem> TEquationFactory::CreateBlank(int32_t typeId) const
{
    const auto it = FKinds.find(typeId);
    return it == FKinds.end() ? nullptr : it->second.Maker(it->second.WrittenId);
}

int32_t TEquationFactory::TypeIdOf(TEquationItemMaker maker) const
{
    // Old entries are passed over: with kind 7 also stored under 3, entry 3 has WrittenId 7 and
    // does not match.
    for (const auto& [id, kind] : FKinds)
        if (kind.Maker == maker && kind.WrittenId == id)
            return id;
    return 0;
}

std::vector<int32_t> TEquationFactory::TypeIds() const
{
    std::vector<int32_t> ids;
    for (const auto& entry : FKinds)
        ids.push_back(entry.first);
    return ids;
}

TEquationFactory& EquationFactory()
{
    static TEquationFactory factory;
    return factory;
}

}  // namespace kv
