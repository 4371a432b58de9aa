#include "script/variables/variable_list.h"

#include "script/formula/name_compare.h"
#include "script/functions/script_text.h"

namespace kv {
namespace {

// Most runs declare a handful of variables.
constexpr size_t InitialCapacity = 10;

}  // namespace

TVariableList::TVariableList()
{
    FList.reserve(InitialCapacity);
}

TVariableItem* TVariableList::AddVar(const QString& name, TValueKind type, double value, const QString& st,
                                     TDGObjBase* obj)
{
    FList.push_back(std::make_unique<TVariableItem>(TVariableItem{name, type, value, st, obj}));
    return FList.back().get();
}

TVariableItem* TVariableList::GetVar(QStringView name) const
{
    const QString dollar = name.startsWith(u'$') ? QString() : QStringLiteral("$");
    for (const auto& item : FList) {
        const QStringView own(item->Name);
        // Compared in two parts so that no joined name is made per variable.
        if (own.size() == dollar.size() + name.size() && own.startsWith(dollar) &&
            SameAsciiName(own.sliced(dollar.size()), name))
            return item.get();
    }
    return nullptr;
}

TVariableItem* TVariableList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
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
