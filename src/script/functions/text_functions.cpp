// Cutting, searching, changing and measuring texts.

#include "database/formula/table_text.h"
#include "graphics/text/vietnamese_text.h"
#include "platform/rounding.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/formula/text_limit.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"
#include "script/functions/same_expression.h"
#include "script/functions/script_text.h"

#include <algorithm>

namespace kv {
namespace {

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Positions and counts below are
// rounded this way.
int Whole(double v)
{
    return RoundHalfEven<int>(v);
}

// The order of the tests matters: fnSpace takes a number and fnLen answers with one, so both are
// settled before anything that is not a text is sent back as the empty text.
TValueKind OfOneText(TFunctionCall& call)
{
    const TArgument a = call.Single();
    if (call.Code() == fnSpace) {
        // A negative count gives no spaces, and a large one stops at MaxFormulaText before the
        // text is built.
        const int n = a.IsNumber() ? std::clamp<int>(Whole(a.Value), 0, int(MaxFormulaText)) : 0;
        return call.Text(Space(n));
    }
    if (call.Code() == fnLen)
        return call.Number(a.IsText() ? double(a.St.size()) : 0);
    if (!a.IsText())
        return call.Text({});
    switch (call.Code()) {
    // These two follow the locale of the scene, whereas the V forms below use the Vietnamese case
    // routines without it.
    case fnUpper: return call.Text(call.Scene().Locale().toUpper(a.St));
    case fnLower: return call.Text(call.Scene().Locale().toLower(a.St));
    // Copies: the variable or literal the text came from stays as it was.
    case fnVUpper: return call.Text(VietStrUpper(a.St));
    case fnVLower: return call.Text(VietStrLower(a.St));
    case fnLTrim: return call.Text(TrimmedView(a.St, true, false).toString());
    case fnRTrim: return call.Text(TrimmedView(a.St, false, true).toString());
    default: return call.Text(TrimmedView(a.St, true, true).toString());  // fnTrim
    }
}

// LEFT and RIGHT give the empty text for a wrong count, and the text whole
// when the count is not a number.
TValueKind LeftOrRight(TFunctionCall& call)
{
    if (call.Count() != 2)
        return call.Text({});
    const QString s = call.Arg(0).Text();
    const TArgument n = call.Arg(1);
    if (!n.IsNumber())
        return call.Text(s);
    const int k = Whole(n.Value);
    if (call.Code() == fnLeft)
        return call.Text(Left(s, k));
    // A count of zero or below gives the whole text here, so RIGHT of "abcde" with 0 is "abcde".
    // LEFT hands its count on to Left unchanged.
    return call.Text(k <= 0 || k >= s.size() ? s : Right(s, k));
}

TValueKind SubstrOrDelete(TFunctionCall& call)
{
    if (call.Count() != 3)
        return call.None();
    const QString s = call.Arg(0).Text();
    const int start = Whole(call.Arg(1).Number());
    const int count = Whole(call.Arg(2).Number());
    if (call.Code() == fnSubstr)
        return call.Text(Mid(s, start, count));
    QString kept = s;
    // A start below 1 counts as 1 without shortening the count: deleting 2 from position -1 in
    // "abcd" leaves "cd". A count that runs past the end removes what is there, and a start behind
    // the end removes nothing.
    if (count > 0)
        kept.remove(std::max(start, 1) - 1, count);
    return call.Text(kept);
}

// The empty text is found nowhere.
TValueKind AtOrRat(TFunctionCall& call)
{
    if (call.Count() != 2)
        return call.None();
    const QString s = call.Arg(0).Text(), sub = call.Arg(1).Text();
    // Needed because Qt finds an empty text at a valid position, which would give a number above
    // 0.
    if (sub.isEmpty())
        return call.Number(0);
    // Qt positions start at 0 and a miss is -1, so adding 1 gives 1-based positions and 0 for a
    // miss. In "abcb", "b" is found at 2 by fnAt and at 4 from the end by fnRat.
    return call.Number(double((call.Code() == fnAt ? s.indexOf(sub) : s.lastIndexOf(sub)) + 1));
}

TValueKind Replace(TFunctionCall& call)
{
    const int count = call.Count();
    if (count < 3)
        return call.None();
    const QString s = call.Arg(0).Text(), old = call.Arg(1).Text(), with = call.Arg(2).Text();
    // The fourth argument is optional and read only when present; without it, or with 0, case
    // counts.
    const bool ignoreCase = count >= 4 && call.Arg(3).Number() != 0;
    return call.Text(ReplaceText(s, old, with, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive));
}

TValueKind Repeat(TFunctionCall& call)
{
    if (call.Count() != 2)
        return call.None();
    const QString s = call.Arg(0).Text();
    const TArgument n = call.Arg(1);
    if (!n.IsNumber())
        return call.None();
    // Must come before the clamp below, which divides by the length of the text.
    if (s.isEmpty())
        return call.Text({});
    // The upper bound keeps the result within MaxFormulaText: a text of 3 units is repeated at
    // most a third of that many times. A negative count repeats it zero times.
    return call.Text(Replicate(s, std::clamp(Whole(n.Value), 0, int(MaxFormulaText / s.size()))));
}

// The character at a position; the unrounded position must lie in 0 < n <= length.
TValueKind Strings(TFunctionCall& call)
{
    if (call.Count() != 2)
        return call.Text({});
    const TArgument s = call.Arg(0), n = call.Arg(1);
    if (!s.IsText() || !n.IsNumber() || !(n.Value > 0 && n.Value <= s.St.size()))
        return call.Text({});
    // The range test used the unrounded number, so 0.4 passes it and becomes 0 here, which gives
    // the empty text below. The upper end needs no second test: with 3 characters, 2.6 becomes 3,
    // still inside.
    const int k = Whole(n.Value);
    return call.Text(k >= 1 ? QString(s.St[k - 1]) : QString());
}

TValueKind SetCharInString(TFunctionCall& call)
{
    if (call.Count() != 3)
        return call.Text({});
    const TArgument s = call.Arg(0), n = call.Arg(1), ch = call.Arg(2);
    if (!s.IsText() || s.St.isEmpty())
        return call.Text({});
    if (!n.IsNumber())
        return call.Text(n.St);
    const int k = Whole(n.Value);
    // A position outside the text, or a third argument that is neither number nor text, gives the
    // text back unchanged. Past this line k - 1 is a valid index.
    if (k <= 0 || k > s.St.size() || !(ch.IsNumber() || ch.IsText()))
        return call.Text(s.St);
    // The blank stays when the third argument is a number of 0 or below or an empty text.
    QChar c = u' ';
    // A positive number is taken as a character code, so 66 writes "B"; a text gives its first
    // character.
    if (ch.IsNumber() && ch.Value > 0)
        c = QChar(SaturateCast<uint16_t>(RoundHalfEvenF(ch.Value)));
    else if (ch.IsText() && !ch.St.isEmpty())
        c = ch.St[0];
    // The change is made on a copy, so the argument's own text stays as it was.
    QString changed = s.St;
    changed[k - 1] = c;
    return call.Text(changed);
}

// Key-value texts and typed answers: 0 unless both are texts.
TValueKind OfTwoTexts(TFunctionCall& call)
{
    if (call.Count() < 2)
        return call.Number(0);
    const TArgument a = call.Arg(0), b = call.Arg(1);
    if (!a.IsText() || !b.IsText())
        return call.Number(0);
    if (call.Code() == fnValueOf)
        return call.Number(ValueOfKey(a.St, b.St));
    return call.Number(IsSameExpress(a.St, b.St) ? 1 : 0);
}

}  // namespace

// OfOneText takes fnTrim as its default and the two-way handlers test for one code and treat the
// other as the rest, so a code added to a group needs its own branch in the handler.
void AddTextFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnSpace, fnLen, fnUpper, fnLower, fnVUpper, fnVLower, fnLTrim, fnRTrim, fnTrim}, &OfOneText);
    table.Add({fnLeft, fnRight}, &LeftOrRight);
    table.Add({fnSubstr, fnStrDelete}, &SubstrOrDelete);
    table.Add({fnAt, fnRat}, &AtOrRat);
    table.Add({fnReplace}, &Replace);
    table.Add({fnReplicate}, &Repeat);
    table.Add({fnStrings}, &Strings);
    table.Add({fnSetCharInString}, &SetCharInString);
    table.Add({fnValueOf, fnIsSameExpress}, &OfTwoTexts);
}

}  // namespace kv
