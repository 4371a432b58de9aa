#include "script/variables/variable_list.h"

#include "graphics/text/case_fold.h"
#include "scene/object/dg_obj_base.h"
#include "script/functions/script_text.h"

namespace kv {

namespace {

// Stamps count up from 1 across the program, so 0 means no list. Lists are
// made and changed on the UI thread only.
uint64_t NextStamp()
{
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

TVariableList::TVariableList() : FStamp(NextStamp()) {}

TVariableItem* TVariableList::AddVar(const QString& name, TValueKind type, double value, const QString& st,
                                     TDGObjBase* obj)
{
    FStamp = NextStamp();
    TVariableItem item{name, type, value, st, obj};
    item.Folded = FoldedText(name);
    if (FFirst.size() < InlineCount)
        return &FFirst.emplace_back(std::move(item));
    if (!FMore)
        FMore = std::make_unique<std::deque<TVariableItem>>();
    return &FMore->emplace_back(std::move(item));
}

void TVariableList::FreeAll()
{
    FStamp = NextStamp();
    FFirst.clear();
    FMore.reset();
}

namespace {

// A kept variable shares its name's text with the parameter it was made from.
bool SameName(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// A kept variable as the parameter declared makes it afresh.
void StartAsDeclared(TVariableItem& item, const TVariableItem& declared)
{
    item.VarType = declared.VarType;
    item.Value = 0;
    item.StValue.clear();
    // A handle that names no living object reads as none already.
    if (item.ObjValue)
        item.ObjValue.Reset();
    item.Outside = false;
}

}  // namespace

void TVariableList::StartAs(const TVariableList& params)
{
    // Most calls find the list as the last call of the same procedure left
    // it, all inline: only the values go.
    if (!FMore && !params.FMore && FFirst.size() == params.FFirst.size()) {
        qsizetype same = 0;
        while (same < FFirst.size() && SameName(FFirst[same].Name, params.FFirst[same].Name))
            ++same;
        if (same == FFirst.size()) {
            for (qsizetype i = 0; i < same; ++i)
                StartAsDeclared(FFirst[i], params.FFirst[i]);
            return;
        }
    }
    const int count = params.Count(), had = Count();
    int kept = 0;
    while (kept < count && kept < had && SameName(GetItem(kept)->Name, params.GetItem(kept)->Name))
        ++kept;
    if (kept != had) {
        FStamp = NextStamp();
        FFirst.resize(qMin(kept, int(FFirst.size())));
        if (kept <= InlineCount)
            FMore.reset();
        else
            FMore->resize(size_t(kept - InlineCount));
    }
    for (int i = 0; i < count; ++i) {
        const TVariableItem& declared = *params.GetItem(i);
        if (i >= kept)
            AddVar(declared.Name, declared.VarType);
        else
            StartAsDeclared(*GetItem(i), declared);
    }
}

TVariableItem* TVariableList::GetVar(QStringView name) const
{
    // A name without "$" is compared after the "$" of the stored one, so
    // that no joined name is made; scripts look names up at every use.
    // The name asked for is folded once, and each variable's fold is
    // compared with it as it stands.
    const qsizetype skip = name.startsWith(u'$') ? 0 : 1;
    const QString wanted = FoldedText(name);
    const auto same = [&](const TVariableItem& item) {
        const QStringView own(item.Folded);
        return item.Name.size() == name.size() + skip && own.size() == wanted.size() + skip &&
            (skip == 0 || own.front() == u'$') && own.sliced(skip) == QStringView(wanted);
    };
    for (TVariableItem& item : FFirst) {
        if (same(item))
            return &item;
    }
    if (FMore) {
        for (TVariableItem& item : *FMore) {
            if (same(item))
                return &item;
        }
    }
    return nullptr;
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

// In line in Search, its one caller: a call's new locals send most of a
// procedure's lookups here.
[[gnu::always_inline]] inline bool TVariableLookup::Look(int i, const TVariableList* list, QStringView name,
                                                         TVariableItem*& item) const
{
    const uint64_t stamp = StampOf(list);
    if (stamp == FStamps[i]) {
        if (i == FFoundIn) {
            item = FFound;
            return true;
        }
        if (i < FFoundIn)
            return false;
    }
    FStamps[i] = stamp;
    if (TVariableItem* found = list ? list->GetVar(name) : nullptr) {
        FFoundIn = i;
        FFound = item = found;
        return true;
    }
    if (i >= FFoundIn) {
        // The remembered variable is gone: the lists after this one were
        // never searched for the name.
        for (int j = i + 1; j < 3; ++j)
            FStamps[j] = Unknown;
        FFoundIn = NotFound;
        FFound = nullptr;
    }
    return false;
}

TVariableItem* TVariableLookup::Search(const TVariableScopes& scopes, QStringView name) const
{
    // The lists one by one, not copied into an array: reading back a copy
    // just made stalls the processor longer than the whole lookup takes.
    TVariableItem* item = nullptr;
    if (!Look(0, scopes.Locals, name, item) && !Look(1, scopes.Globals, name, item))
        Look(2, scopes.App, name, item);
    FLocalStamp = FFoundIn == 0 ? FStamps[0] : Unknown;
    return item;
}

TValueKind VarKindOfName(QStringView word)
{
    if (SameAsciiCaseBlind(word, u"NUMBER"))
        return vkNumber;
    if (SameAsciiCaseBlind(word, u"STRING"))
        return vkText;
    if (SameAsciiCaseBlind(word, u"OBJECT"))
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

}  // namespace kv
