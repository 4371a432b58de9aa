#include "script/macro/macro_parser.h"

#include "graphics/text/case_fold.h"
#include "script/formula/formula_parser.h"
#include "script/functions/script_text.h"
#include "script/macro/macro_commands.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_list.h"
#include "script/variables/variable_list.h"

#include <vector>

namespace kv {
namespace {

// Spaces and control characters off both ends.
QStringView Trim(QStringView text)
{
    return TrimmedView(text, true, true);
}

// Trimmed, and outside double quotes every run of spaces made one space;
// inside them, and for tabs anywhere, nothing changes.
QString NormalizeSpaces(QStringView line)
{
    const QStringView text = Trim(line);
    // Written in place: every line of every script comes through here.
    QString result(text.size(), Qt::Uninitialized);
    QChar* const start = result.data();
    QChar* out = start;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u' ' && out != start && out[-1] == u' ')
            continue;
        *out++ = c;
    }
    result.truncate(out - start);
    return result;
}

// Where the two characters first stand together; -1 nowhere. Qt's general
// search costs more than the short lines of a script it would look through.
qsizetype IndexOfPair(QStringView text, char16_t first, char16_t second)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == first && text[i + 1] == second)
            return i;
    }
    return -1;
}

// Each "(" outside double quotes counts one up, each ")" one down; the count
// must end at 0.
bool ParensBalanced(QStringView text)
{
    qsizetype depth = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
    }
    return depth == 0;
}

// The first "," outside double quotes and parentheses; -1 for none.
qsizetype FindTopLevelComma(QStringView text)
{
    qsizetype depth = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0)
            return i;
    }
    return -1;
}

// "Target P1, P2": the form of most commands, Set among them.
bool ParseTargetForm(QStringView rest, TMacroItem& item)
{
    const qsizetype space = rest.indexOf(u' ');
    if (space < 0) {
        item.Name = Trim(rest).toString();
        item.FOriginName = item.Name;
        return true;
    }
    const QStringView target = rest.first(space);
    item.Name = SameAsciiCaseBlind(target, u"NULL") ? QString() : target.toString();
    item.FOriginName = item.Name;
    const QStringView operands = Trim(rest.sliced(space + 1));
    if (!ParensBalanced(operands))
        return false;
    const qsizetype comma = FindTopLevelComma(operands);
    if (comma < 0) {
        item.Parameter1 = operands.toString();
        return true;
    }
    item.Parameter1 = Trim(operands.first(comma)).toString();
    const QStringView second = Trim(operands.sliced(comma + 1));
    if (second.isEmpty())
        return false;
    item.Parameter2 = second.toString();
    return true;
}

// "$v = From to Limit"; the " to " is lower case with one space each side.
bool ParseFor(QStringView rest, TMacroItem& item)
{
    const qsizetype equals = rest.indexOf(u'=');
    if (equals < 0)
        return false;
    item.Name = Trim(rest.first(equals)).toString();
    if (!item.Name.startsWith(u'$'))
        return false;
    const QStringView range = Trim(rest.sliced(equals + 1));
    const qsizetype to = range.indexOf(u" to ");
    if (to < 0)
        return false;
    item.Parameter1 = Trim(range.first(to)).toString();
    item.Parameter2 = Trim(range.sliced(to + 4)).toString();
    return true;
}

// "name Kind" of Var, Global and AppVar.
bool ParseDeclaration(QStringView rest, TMacroItem& item)
{
    TValueKind kind = vkNone;
    if (!ParseVarDeclaration(rest, item.Name, kind))
        return false;
    item.FOriginName = item.Name;
    item.Parameter1 = VarKindName(kind);
    return true;
}

// "ProcName arguments" of Do and DoThread.
bool ParseCall(QStringView rest, TMacroItem& item)
{
    const QStringView call = Trim(rest);
    const qsizetype space = call.indexOf(u' ');
    item.Name = Trim(space < 0 ? call : call.first(space)).toString();
    item.FOriginName = item.Name;
    if (space >= 0)
        item.Parameter1 = Trim(call.sliced(space + 1)).toString();
    return !item.Name.isEmpty();
}

bool ParseRest(QStringView rest, TMacroItem& item)
{
    switch (item.Command) {
    case mcEndIf:
    case mcEndFor:
    case mcEndWhile:
    case mcBreak:
    case mcElse:
    case mcEndSelect:
    case mcCaseElse:
    case mcClearSubScene:
    case mcRepeat:
    case mcScenePause:
    case mcSceneResume:
    case mcInvalidate: return true;
    case mcShowCursor:
    case mcHideCursor:
    case mcProcessLoop:
        // These three never kept a trailing comment.
        item.Comment.clear();
        return true;
    case mcIf:
    case mcWhile:
    case mcUntil:
    case mcLoadScene:
    case mcLoadSubScene: item.Parameter1 = rest.toString(); return true;
    case mcFor: return ParseFor(rest, item);
    case mcSelect:
    case mcFreeData:
    case mcFreeArray:
        item.Name = Trim(rest).toString();
        item.FOriginName = item.Name;
        return true;
    case mcCase: item.Parameter1 = rest.toString().remove(u' '); return true;
    case mcVar:
    case mcGlobal:
    case mcAppVar: return ParseDeclaration(rest, item);
    case mcDo:
    case mcDoThread: return ParseCall(rest, item);
    case mcLog: item.Parameter1 = NormalizeSpaces(rest); return true;
    default: return ParseTargetForm(rest, item);
    }
}

}  // namespace

std::unique_ptr<TMacroItem> ParseMacroLine(QStringView line, bool checkParens)
{
    QString text = NormalizeSpaces(line);
    auto item = std::make_unique<TMacroItem>();
    if (text.startsWith(QStringLiteral("//"))) {
        item->Name = text;
        item->FOriginName = text;
        return item;
    }
    if (checkParens && !ParensBalanced(text))
        return nullptr;
    // The first "//" starts the comment even inside double quotes: stored
    // scripts were written under that rule, so a quoted "//" cuts the line.
    const qsizetype slashes = IndexOfPair(text, u'/', u'/');
    if (slashes >= 0) {
        qsizetype end = slashes;
        while (end > 0 && text[end - 1] == u' ')
            --end;
        item->Comment = text.sliced(end);
        text.truncate(end);
    }
    const qsizetype assign = IndexOfPair(text, u':', u'=');
    if (assign >= 0) {
        item->Command = mcSet;
        item->Name = Trim(QStringView(text).first(assign)).toString();
        item->FOriginName = item->Name;
        item->Parameter1 = Trim(QStringView(text).sliced(assign + 2)).toString();
        return item;
    }
    const qsizetype space = text.indexOf(u' ');
    item->Command = GetCommandIndex(space < 0 ? QStringView(text) : QStringView(text).first(space));
    if (item->Command == mcComment)
        return nullptr;
    const QStringView rest = space < 0 ? QStringView() : QStringView(text).sliced(space + 1);
    if (!ParseRest(rest, *item))
        return nullptr;
    return item;
}

std::unique_ptr<TScriptMacroList> ParseMacroText(QStringView text, bool checkParens, TScriptMacroEngine& engine,
                                                 int& errorLine)
{
    errorLine = 0;
    std::vector<QStringView> lines;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.push_back(Trim(text.sliced(start, end - start)));
        if (end == text.size())
            break;
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
        if (start == text.size())
            break;
    }
    auto list = std::make_unique<TScriptMacroList>(engine);
    QString joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line that ends in ";" goes on in the next; the others, nearly
        // all, are parsed where they stand in the text.
        QStringView logical = lines[i];
        if (logical.endsWith(u';')) {
            joined = logical.toString();
            while (joined.endsWith(u';')) {
                joined.chop(1);
                if (i + 1 == lines.size())
                    break;
                joined += lines[++i];
            }
            logical = joined;
        }
        if (logical.isEmpty())
            continue;
        std::unique_ptr<TMacroItem> item = ParseMacroLine(logical, checkParens);
        if (!item) {
            errorLine = int(i + 1);
            return nullptr;
        }
        if (item->Command != mcCase)
            item->Parameter1 = RemoveOuterSpaces(item->Parameter1);
        item->Parameter2 = RemoveOuterSpaces(item->Parameter2);
        // Numbered as the script's text form numbers them, so that what a
        // running script logs names its line though the player never
        // decodes it.
        item->LineIndex = int(list->Count());
        list->Add(std::move(item));
    }
    return list->Count() > 0 ? std::move(list) : nullptr;
}

}  // namespace kv
