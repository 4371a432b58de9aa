#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace kv {

class TMacroList;

// A kind's own scripts in their stored order, numbered from 1: each one's
// name, the call form with its built-in variables that authors are shown,
// and the member that holds it. A kind lists them once, after its
// parent's; the base answers the scripts' count, reads, writes, copies and
// clearing from the list.
class TCustomScriptSlots {
public:
    void Add(const char16_t* name, const char16_t* prototype, std::unique_ptr<TMacroList>& member);

    int Count() const { return int(FSlots.size()); }
    // nullptr, or "", for an index outside 1..Count.
    std::unique_ptr<TMacroList>* Member(int index) const;
    QString Name(int index) const;
    QString Prototype(int index) const;
    // Frees every listed script.
    void Clear() const;

private:
    struct TSlot {
        const char16_t* Name;
        const char16_t* Prototype;
        std::unique_ptr<TMacroList>* Member;
    };
    const TSlot* At(int index) const;

    std::vector<TSlot> FSlots;
};

}  // namespace kv
