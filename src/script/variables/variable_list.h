#pragma once

#include "script/variables/variable_item.h"

#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <cstdint>
#include <deque>
#include <memory>

namespace kv {

// The three lists a "$" name is looked up in, in this order.
enum class TVarScope : uint8_t {
    Local,   // the variables of the run
    Global,  // the scene's, declared by its start script
    App,     // the player's, shared by both scenes across loads
};

// The variables of one scope: a run's locals, a scene's globals or the
// player's application variables. It owns them; a variable keeps its address
// while it is in the list, so formulas and lines may hold it during a run.
class TVariableList {
public:
    TVariableList();
    // A copy would hold other variables under the same stamp.
    TVariableList(const TVariableList&) = delete;
    TVariableList& operator=(const TVariableList&) = delete;

    // Appends a variable with exactly these values: no "$" is added and no
    // earlier variable of the name is looked at, so a second declaration of
    // a name makes a variable that lookups never reach.
    TVariableItem* AddVar(const QString& name, TValueKind type, double value = 0, const QString& st = {},
                          TDGObjBase* obj = nullptr);
    // The first variable whose name equals name ("$" put in front when it
    // has none), case ignored over every letter; null when none.
    TVariableItem* GetVar(QStringView name) const;
    // Null outside 0..Count() - 1. Here, as a call binds its parameters by index.
    TVariableItem* GetItem(int index) const
    {
        if (index < 0 || index >= Count())
            return nullptr;
        return index < FFirst.size() ? &FFirst[index] : &(*FMore)[size_t(index - FFirst.size())];
    }
    int Count() const { return int(FFirst.size() + (FMore ? qsizetype(FMore->size()) : 0)); }
    void FreeAll();
    // The list as a call's fresh locals for parameters params: their names
    // and kinds, no values. Variables the list holds of those names already,
    // in that order, stay where they are, and when nothing else was there
    // the stamp stays too: a list kept for the calls of one procedure keeps
    // the lookups that its body remembered.
    void StartAs(const TVariableList& params);
    // Changes whenever the list gains or loses variables, and no two lists
    // ever share one: a lookup remembered with the stamps of its lists holds
    // while the stamps are the same.
    uint64_t Stamp() const { return FStamp; }

private:
    // A run's or a call's locals are a few variables: these many live inside
    // the list, so that a call on every pass of a loop needs no heap.
    static constexpr int InlineCount = 4;

    uint64_t FStamp;
    // Neither part moves a variable as more are added: the inline part never
    // grows past its room, and a deque keeps every variable where it is,
    // without a block of its own per variable; it is made with the first
    // variable past the inline ones. Lookups hand out variables for writing,
    // so the list is mutable under its const lookups.
    mutable QVarLengthArray<TVariableItem, InlineCount> FFirst;
    mutable std::unique_ptr<std::deque<TVariableItem>> FMore;
};

// The three lists a line's "$" name is looked up in; a list a run does not
// have (a scene script of a scene without a player, say) is null.
struct TVariableScopes {
    TVariableList* Locals = nullptr;
    TVariableList* Globals = nullptr;
    TVariableList* App = nullptr;

    TVariableList* List(TVarScope scope) const;
    // The run's locals first, then the scene's globals, then the player's.
    TVariableItem* Find(QStringView name) const;
};

// One name's lookup through the three lists, remembered with each list's
// stamp: a list is searched again only when it changed, or was not searched
// for the remembered answer. A script looks its names up at every use, and
// most uses find what the last one found; a procedure's locals are new at
// each call, and a scene variable read inside it is then found again
// behind one search of the new locals.
class TVariableLookup {
public:
    TVariableItem* Find(const TVariableScopes& scopes, QStringView name) const
    {
        if (TVariableItem* found = Remembered(scopes)) [[likely]]
            return found;
        return Search(scopes, name);
    }
    // Most uses find a run's local or a scene variable where the last use
    // found it, through lists that did not change: that answer, without a
    // call, a local's behind one compare; null when the lists must be
    // searched.
    TVariableItem* Remembered(const TVariableScopes& scopes) const
    {
        const uint64_t locals = StampOf(scopes.Locals);
        if (FLocalStamp == locals ||
            (FFoundIn == 1 && FStamps[0] == locals && FStamps[1] == StampOf(scopes.Globals)))
            return FFound;
        return nullptr;
    }

private:
    static uint64_t StampOf(const TVariableList* list) { return list ? list->Stamp() : 0; }
    TVariableItem* Search(const TVariableScopes& scopes, QStringView name) const;
    // List i's part: true when the answer is known there (in item).
    bool Look(int i, const TVariableList* list, QStringView name, TVariableItem*& item) const;

    static constexpr uint64_t Unknown = UINT64_MAX;
    static constexpr int NotFound = 3;
    // Of the lists before FFoundIn, those whose stamp is still the one
    // noted here lack the name; list FFoundIn, with its noted stamp, holds
    // FFound. Null lists have stamp 0, so they lack every name.
    mutable uint64_t FStamps[3] = {Unknown, Unknown, Unknown};
    mutable int FFoundIn = NotFound;
    mutable TVariableItem* FFound = nullptr;
    // FStamps[0] while FFound is a local, else Unknown, which no list has.
    mutable uint64_t FLocalStamp = Unknown;
};

// The kind a declaration's kind word names: "NUMBER" 2, "STRING" 3, "OBJECT"
// 6 (ASCII case ignored); vkNone for any other word.
TValueKind VarKindOfName(QStringView word);
// "name Kind" of a declaration or a procedure parameter, split at the first
// space, both parts trimmed; "$" is put in front of a name without it. False
// without a space, for an empty name or a kind word VarKindOfName refuses.
bool ParseVarDeclaration(QStringView text, QString& name, TValueKind& kind);
// The word a declaration is written back with: "Number", "String" or "Object".
QString VarKindName(TValueKind kind);
// The kind an undeclared variable takes from the value first stored in it:
// texts and objects keep their kind, everything else becomes a number.
inline TValueKind VarKindOfResult(TValueKind result)
{
    return result == vkText || result == vkObject ? result : vkNumber;
}

}  // namespace kv
