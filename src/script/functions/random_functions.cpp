// Random numbers and orders, from the scene's one random source.

#include "platform/rounding.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

#include <algorithm>
#include <unordered_set>

namespace kv {
namespace {

// RNDNUMBERS writes at most this many numbers.
constexpr int64_t MaxRandomNumbers = 10000;
// A number already drawn is drawn again at most this often; then the next
// free one above it is taken, so that the list ends whatever the source gives.
constexpr int MaxRedraws = 100;
// SHUFFLESTR works on texts of at most this many characters.
constexpr qsizetype MaxShuffled = 255;
// Rounds of exchanges before SHUFFLESTR makes the one change that is sure
// to give another order.
constexpr int MaxShuffleRounds = 100;

int64_t Whole(double v)
{
    return RoundHalfEven<int64_t>(v);
}

// Uniform in 0 to n - 1.
qsizetype RandomIndex(TFormulaHost& scene, qsizetype n)
{
    return std::clamp<qsizetype>(TruncSat<qsizetype>(scene.Random() * double(n)), 0, n - 1);
}

// Round(a) + Round((Round(b) - Round(a)) * r): a whole number from a to b,
// the two ends half as likely as the others.
int64_t Draw(TFormulaHost& scene, int64_t from, int64_t to)
{
    return SaturateCast<int64_t>(double(from) + RoundHalfEvenF((double(to) - double(from)) * scene.Random()));
}

TValueKind Rnd(TFunctionCall& call)
{
    if (call.Count() != 2)
        return call.Number(0);
    const TArgument a = call.Arg(0), b = call.Arg(1);
    if (!a.IsNumber() || !b.IsNumber())
        return call.Number(0);
    return call.Number(double(Draw(call.Scene(), Whole(a.Value), Whole(b.Value))));
}

// Distinct numbers drawn like RND, none equal to the excepted one, each
// padded with "0" to the width of the upper end and followed by ",". No more
// numbers are asked for than the range holds.
TValueKind RndNumbers(TFunctionCall& call)
{
    const int count = call.Count();
    if (count < 3)
        return call.Text({});
    const TArgument a = call.Arg(0), b = call.Arg(1), c = call.Arg(2);
    if (!a.IsNumber() || !b.IsNumber() || !c.IsNumber())
        return call.Text({});
    const TArgument e = count >= 4 ? call.Arg(3) : TArgument();
    const int64_t from = Whole(a.Value), to = Whole(b.Value);
    const int64_t except = count >= 4 && e.IsNumber() ? Whole(e.Value) : -1;
    const int64_t low = std::min(from, to), high = std::max(from, to);
    const double allowed = double(high) - double(low) + 1 - (except >= low && except <= high ? 1 : 0);
    const int64_t most = SaturateCast<int64_t>(std::min<double>(allowed, MaxRandomNumbers));
    const int64_t wanted = std::clamp<int64_t>(Whole(c.Value), 0, most);
    const qsizetype width = QString::number(to).size();

    TFormulaHost& scene = call.Scene();
    std::unordered_set<int64_t> drawn;
    const auto taken = [&](int64_t v) { return v == except || drawn.count(v) != 0; };
    QString text;
    for (int64_t k = 0; k < wanted; ++k) {
        // Within the range even when the source strays from [0, 1).
        const auto draw = [&] { return std::clamp(Draw(scene, from, to), low, high); };
        int64_t v = draw();
        for (int redraw = 0; redraw < MaxRedraws && taken(v); ++redraw)
            v = draw();
        // At most drawn.size() + 1 values are taken, so this ends soon.
        while (taken(v))
            v = v >= high ? low : v + 1;
        drawn.insert(v);
        text += QString::number(v).rightJustified(width, u'0') + u',';
    }
    return call.Text(text);
}

// The characters in another order: a text that no exchange can change (one
// character, or all alike) and one longer than MaxShuffled come back as they are.
TValueKind ShuffleStr(TFunctionCall& call)
{
    const TArgument a = call.Single();
    if (!a.IsText())
        return call.Text({});
    const QString& start = a.St;
    const qsizetype n = start.size();
    if (n > MaxShuffled || std::all_of(start.begin(), start.end(), [&](QChar c) { return c == start[0]; }))
        return call.Text(start);
    TFormulaHost& scene = call.Scene();
    QString text = start;
    for (int round = 0; text == start; ++round) {
        if (round == MaxShuffleRounds) {
            // Still in its first order: exchange the first character with one that differs.
            qsizetype other = 1;
            while (text[other] == text[0])
                ++other;
            std::swap(text[0], text[other]);
            break;
        }
        // The first character goes to a place from 1 to n - 1, drawn in one go.
        std::swap(text[0], text[1 + RandomIndex(scene, n - 1)]);
        for (qsizetype k = 0; k < n / 2; ++k) {
            const qsizetype i = RandomIndex(scene, n), j = RandomIndex(scene, n);
            if (i != j)
                std::swap(text[i], text[j]);
        }
    }
    return call.Text(text);
}

}  // namespace

void AddRandomFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnRnd}, &Rnd);
    table.Add({fnRndNumbers}, &RndNumbers);
    table.Add({fnShuffleStr}, &ShuffleStr);
}

}  // namespace kv
