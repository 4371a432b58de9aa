/*
 * Parses one-line declarations into procedures and keeps them in a vector whose order is the order
 * they are written in. AddProcedure and InsertProcedure both go through MakeProcedure, which
 * refuses a name that GetProc already finds, so names are checked there and not in Add. Lookups
 * scan from the front and ignore case. The vector holds owning pointers, so a procedure keeps its
 * address while others are inserted or removed around it, until it is deleted or the list is
 * cleared.
 */
#include "script/procedures/procedure_list.h"

#include "graphics/text/case_fold.h"
#include "script/functions/script_text.h"
#include "script/procedures/procedure_info.h"
#include "script/variables/variable_list.h"

#include <QList>
#include <algorithm>

namespace kv {
namespace {

constexpr size_t InitialCapacity = 10;

QStringView Trim(QStringView text)
{
    return TrimmedView(text, true, true);
}

bool IsValidProcName(QStringView name)
{
    const QStringView forbidden = u"!#$&*+,-./:;<>?@[]^_{}";
    return !name.isEmpty() &&
        std::none_of(name.begin(), name.end(), [&](QChar c) { return forbidden.contains(c); });
}

// "name Kind" of one parameter, added to params; false when it does not read.
bool ParseParamDecl(QStringView piece, TVariableList& params)
{
    QString name;
    TValueKind kind = vkNone;
    // ParseVarDeclaration also accepts the kind word Object, which a parameter may not have, so
    // that kind is turned away here.
    if (!ParseVarDeclaration(piece, name, kind) || kind == vkObject)
        return false;
    params.AddVar(name, kind);
    return true;
}

}  // namespace

TProcedureList::TProcedureList()
{
    FList.reserve(InitialCapacity);
}

TProcedureList::~TProcedureList() = default;

std::unique_ptr<TProcedureInfo> TProcedureList::MakeProcedure(QStringView declaration) const
{
    // "Function Twice($a Number) : Number" splits into the keyword, the return kind after the
    // colon, the name "Twice" and the parameter text "$a Number".
    const QStringView text = Trim(declaration);
    const qsizetype space = text.indexOf(u' ');
    if (space < 0)
        return nullptr;
    const QStringView keyword = text.first(space);
    QStringView header = Trim(text.sliced(space + 1));
    auto proc = std::make_unique<TProcedureInfo>();
    if (SameAsciiCaseBlind(keyword, u"function")) {
        // The return kind is cut off before the parentheses are looked at, because the check below
        // needs ")" to be the last character of what remains.
        const qsizetype colon = header.indexOf(u':');
        if (colon < 0)
            return nullptr;
        proc->piReturnType = VarKindOfName(Trim(header.sliced(colon + 1)));
        if (proc->piReturnType != vkNumber && proc->piReturnType != vkText)
            return nullptr;
        header = Trim(header.first(colon));
    } else if (!SameAsciiCaseBlind(keyword, u"sub")) {
        return nullptr;
    }
    QStringView params;
    const qsizetype open = header.indexOf(u'(');
    if (open >= 0) {
        if (!header.endsWith(u')'))
            return nullptr;
        // With "Twice($a Number)" the bracket is at 5 and the size is 16, so 9 characters are
        // taken. The closing bracket checked above keeps this length from going below zero.
        params = header.sliced(open + 1, header.size() - open - 2);
        header = Trim(header.first(open));
    }
    // A duplicate name also sends "The procedure name has existed!" to the
    // script messages, which this system never shows; the null result says it.
    if (!IsValidProcName(header) || GetProc(header))
        return nullptr;
    proc->piName = header.toString();
    const QList<QStringView> pieces = params.split(u',');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QStringView piece = Trim(pieces[i]);
        // An empty last piece ends the list, so "Sub Go()" has no parameters and a comma after the
        // last parameter is accepted. An empty piece before the last fails in ParseParamDecl.
        if (piece.isEmpty() && i + 1 == pieces.size())
            break;
        if (!ParseParamDecl(piece, proc->piParams))
            return nullptr;
    }
    return proc;
}

TProcedureInfo* TProcedureList::AddProcedure(QStringView declaration)
{
    return InsertProcedure(declaration, Count());
}

TProcedureInfo* TProcedureList::InsertProcedure(QStringView declaration, int index)
{
    std::unique_ptr<TProcedureInfo> proc = MakeProcedure(declaration);
    if (!proc)
        return nullptr;
    // A negative index inserts at the front, and one past the end appends.
    const auto at = FList.begin() + std::clamp(index, 0, Count());
    return FList.insert(at, std::move(proc))->get();
}

// The name is not compared with those already here, and proc must not be null, since the name
// lookups read every entry.
void TProcedureList::Add(std::unique_ptr<TProcedureInfo> proc)
{
    FList.push_back(std::move(proc));
}

TProcedureInfo* TProcedureList::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

int TProcedureList::IndexOf(const TProcedureInfo* proc) const
{
    const auto found = std::find_if(FList.begin(), FList.end(), [&](const auto& p) { return p.get() == proc; });
    return found == FList.end() || !proc ? -1 : int(found - FList.begin());
}

void TProcedureList::DeleteProc(const TProcedureInfo* proc)
{
    // The search compares addresses only and does not read through proc. After the erase every
    // pointer to that procedure dangles.
    const int index = IndexOf(proc);
    if (index >= 0)
        FList.erase(FList.begin() + index);
}

void TProcedureList::FreeAll()
{
    FList.clear();
}

TProcedureInfo* TProcedureList::GetProc(QStringView name) const
{
    for (const auto& proc : FList) {
        if (SameTextIgnoringCase(proc->piName, name))
            return proc.get();
    }
    return nullptr;
}

// A Sub of the same name is passed over and the search goes on, so this can find a function that
// GetProc would not return.
TProcedureInfo* TProcedureList::GetFunc(QStringView name) const
{
    for (const auto& proc : FList) {
        if (proc->piReturnType != vkNone && SameTextIgnoringCase(proc->piName, name))
            return proc.get();
    }
    return nullptr;
}

void TProcedureList::ReplaceProcedures(const TProcedureList& procs)
{
    for (const auto& source : procs.FList) {
        // An existing procedure is overwritten in place, so it keeps its position and address.
        // When procs holds a name twice, the second finds the entry the first one filled, and the
        // later definition stays.
        TProcedureInfo* target = GetProc(source->piName);
        if (!target) {
            Add(std::make_unique<TProcedureInfo>());
            target = FList.back().get();
        }
        target->Assign(*source);
    }
}

bool TProcedureList::Write(TByteWriter& out) const
{
    bool whole = true;
    // The call to Write stands before "&& whole", so the remaining procedures are still written
    // after one has reported a failure.
    for (const auto& proc : FList)
        whole = proc->Write(out) && whole;
    return whole;
}

}  // namespace kv
