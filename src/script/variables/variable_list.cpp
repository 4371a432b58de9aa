#include "script/variables/variable_list.h"

#include "scene/object/dg_obj_base.h"
#include "script/formula/name_compare.h"
#include "script/functions/script_text.h"

#include <algorithm>
#include <iterator>

namespace kv {

namespace {

// Stamps count up from 1 across the program, so 0 means no list. Lists are
// made and changed on the UI thread only.
uint64_t NextStamp()
{
    static uint64_t last = 0;
    return ++last;
}

uint64_t StampOf(const TVariableList* list) { return list ? list->Stamp() : 0; }

}  // namespace

TVariableList::TVariableList() : FStamp(NextStamp()) {}

TVariableItem* TVariableList::AddVar(const QString& name, TValueKind type, double value, const QString& st,
                                     TDGObjBase* obj)
{
    FStamp = NextStamp();
    return &FList.emplace_back(TVariableItem{name, type, value, st, obj});
}

void TVariableList::FreeAll()
{
    FStamp = NextStamp();
    FList.clear();
}

TVariableItem* TVariableList::GetVar(QStringView name) const
{
    // A name without "$" is compared after the "$" of the stored one, so
    // that no joined name is made; scripts look names up at every use.
    const qsizetype skip = name.startsWith(u'$') ? 0 : 1;
    for (TVariableItem& item : FList) {
        const QStringView own(item.Name);
        if (own.size() == name.size() + skip && (skip == 0 || own.front() == u'$') &&
            SameAsciiName(own.sliced(skip), name))
            return &item;
    }
    return nullptr;
}

TVariableItem* TVariableList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? &FList[size_t(index)] : nullptr;
}

TVariableList* TVariableScopes::List(TVarScope scope) const
{
    switch (scope) {
    case TVarScope::Local: return Locals;
    case TVarScope::Global: return Globals;
    case TVarScope::App: return App;
    }
    return nullptr;
}

TVariableItem* TVariableScopes::Find(QStringView name) const
{
    for (TVariableList* list : {Locals, Globals, App}) {
        if (TVariableItem* found = list ? list->GetVar(name) : nullptr)
            return found;
    }
    return nullptr;
}

TVariableItem* TVariableLookup::Find(const TVariableScopes& scopes, QStringView name) const
{
    const uint64_t stamps[3] = {StampOf(scopes.Locals), StampOf(scopes.Globals), StampOf(scopes.App)};
    if (stamps[0] != FStamps[0] || stamps[1] != FStamps[1] || stamps[2] != FStamps[2]) {
        FFound = scopes.Find(name);
        std::copy(std::begin(stamps), std::end(stamps), FStamps);
    }
    return FFound;
}

TValueKind VarKindOfName(QStringView word)
{
    if (SameAsciiName(word, u"NUMBER"))
        return vkNumber;
    if (SameAsciiName(word, u"STRING"))
        return vkText;
    if (SameAsciiName(word, u"OBJECT"))
        return vkObject;
    return vkNone;
}

bool ParseVarDeclaration(QStringView text, QString& name, TValueKind& kind)
{
    const qsizetype space = text.indexOf(u' ');
    if (space < 0)
        return false;
    const QStringView bare = TrimmedView(text.first(space), true, true);
    kind = VarKindOfName(TrimmedView(text.sliced(space + 1), true, true));
    if (bare.isEmpty() || kind == vkNone)
        return false;
    name = bare.startsWith(u'$') ? bare.toString() : QStringLiteral("$") + bare.toString();
    return true;
}

QString VarKindName(TValueKind kind)
{
    switch (kind) {
    case vkText: return QStringLiteral("String");
    case vkObject: return QStringLiteral("Object");
    default: return QStringLiteral("Number");
    }
}

TValueKind VarKindOfResult(TValueKind result)
{
    return result == vkText || result == vkObject ? result : vkNumber;
}

}  // namespace kv
