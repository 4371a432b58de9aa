#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

class TEquationItem;

// Makes an element the way the readers do (Initialize only, no defaults),
// carrying the type id it is written under.
using TEquationItemMaker = std::unique_ptr<TEquationItem> (*)(int32_t typeId);

// The element kinds by stored type id. Each group of kinds has one explicit
// registration function that the program and the tests call; it is the one
// place that gives a kind its number.
class TEquationFactory {
public:
    // False, changing nothing, when the id is taken, the maker is missing or
    // registered under another id already.
    bool Add(int32_t typeId, TEquationItemMaker maker);
    // An id that older editors stored for a kind added already: it reads as
    // that kind, which writes itself back under its own id. False, changing
    // nothing, when the id is taken or the kind is not added.
    bool AddOldId(int32_t oldId, TEquationItemMaker maker);
    // nullptr for an id that names no kind.
    std::unique_ptr<TEquationItem> CreateBlank(int32_t typeId) const;
    // The id the kind is written under; 0 when it is not added.
    int32_t TypeIdOf(TEquationItemMaker maker) const;
    // Registered ids, old ones included, in ascending order.
    std::vector<int32_t> TypeIds() const;

private:
    struct TKind {
        TEquationItemMaker Maker;
        int32_t WrittenId;
    };
    std::map<int32_t, TKind> FKinds;
};

// The one factory the equation readers use.
TEquationFactory& EquationFactory();

}  // namespace kv
