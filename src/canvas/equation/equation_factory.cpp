#include "canvas/equation/equation_factory.h"

#include "canvas/equation/equation_item.h"

namespace kv {

bool TEquationFactory::Add(int32_t typeId, TEquationItemMaker maker)
{
    if (!maker)
        return false;
    return FMakers.emplace(typeId, maker).second;
}

std::unique_ptr<TEquationItem> TEquationFactory::CreateBlank(int32_t typeId) const
{
    const auto it = FMakers.find(typeId);
    return it == FMakers.end() ? nullptr : it->second();
}

std::vector<int32_t> TEquationFactory::TypeIds() const
{
    std::vector<int32_t> ids;
    for (const auto& entry : FMakers)
        ids.push_back(entry.first);
    return ids;
}

TEquationFactory& EquationFactory()
{
    static TEquationFactory factory;
    return factory;
}

}  // namespace kv
