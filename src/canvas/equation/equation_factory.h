#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

class TEquationItem;

// Makes an element the way the readers do (Initialize only, no defaults).
using TEquationItemMaker = std::unique_ptr<TEquationItem> (*)();

// The element kinds by stored type id. Each group of kinds has one explicit
// registration function that the program and the tests call.
class TEquationFactory {
public:
    // False, changing nothing, when the id is taken or the maker is missing.
    bool Add(int32_t typeId, TEquationItemMaker maker);
    // nullptr for an id that names no kind.
    std::unique_ptr<TEquationItem> CreateBlank(int32_t typeId) const;
    // Registered ids in ascending order.
    std::vector<int32_t> TypeIds() const;

private:
    std::map<int32_t, TEquationItemMaker> FMakers;
};

// The one factory the equation readers use.
TEquationFactory& EquationFactory();

}  // namespace kv
