/*
 * Maps letter case and orders texts through tables that are built and sorted at compile time. A
 * case change looks up one unit and writes one unit, so lengths stay the same. Comparisons run two
 * TKeyCursor walks side by side, each producing sort-key units on demand, and stop at the first
 * difference, so no key string is built for them. The tables are read-only and shared by all
 * calls.
 */
#include "graphics/text/vietnamese_text.h"

#include "graphics/text/narrow_buffer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <utility>

namespace kv {

namespace {

// The case table: the 26 Latin letters, the 67 Vietnamese letters with marks
// and 13 letters of other European languages, each lower-case letter above its
// upper-case partner.
constexpr char16_t LowerMembers[] =
    u"aáàảãạbcdđeéèẻẹêếềểễệfghiíìỉĩịjklmnoóòỏõọôốồổỗộơớờởỡợpqrstuúùủũụưứừửữựvwxyýỳỷỹỵz"
    u"âấầẩẫậăắằẳẵặäëïöüÿåîûçñœæẽ";
// Entry i here is the partner of entry i above, so a letter must be added to both at the same
// place; the assertion below checks the lengths, not the pairing.
constexpr char16_t UpperMembers[] =
    u"AÁÀẢÃẠBCDĐEÉÈẺẸÊẾỀỂỄỆFGHIÍÌỈĨỊJKLMNOÓÒỎÕỌÔỐỒỔỖỘƠỚỜỞỠỢPQRSTUÚÙỦŨỤƯỨỪỬỮỰVWXYÝỲỶỸỴZ"
    u"ÂẤẦẨẪẬĂẮẰẲẴẶÄËÏÖÜŸÅÎÛÇÑŒÆẼ";
// Leaves out the NUL that ends each literal.
constexpr size_t CasePairCount = std::size(LowerMembers) - 1;
static_assert(CasePairCount == 106 && std::size(UpperMembers) - 1 == CasePairCount);

// Both tables are sorted by character at compile time and searched by halves.
template <typename Item, size_t N, typename Key>
constexpr std::array<Item, N> SortedBy(std::array<Item, N> items, Key key)
{
    std::ranges::sort(items, {}, key);
    return items;
}

// The entry for c in a table sorted by key, nullptr when there is none.
template <typename Item, size_t N, typename Key>
const Item* EntryFor(const std::array<Item, N>& table, char16_t c, Key key)
{
    // lower_bound stops at the first entry not below c, which may be a neighbour or the end, so
    // the key is compared once more.
    const auto it = std::ranges::lower_bound(table, c, {}, key);
    return it != table.end() && std::invoke(key, *it) == c ? &*it : nullptr;
}

struct TCasePair {
    char16_t from, to;
};
using TCaseMap = std::array<TCasePair, CasePairCount>;

// Called with the two tables exchanged, it builds the opposite direction.
constexpr TCaseMap CaseMap(const char16_t* from, const char16_t* to)
{
    TCaseMap map{};
    for (size_t i = 0; i < CasePairCount; ++i)
        map[i] = {from[i], to[i]};
    return SortedBy(map, &TCasePair::from);
}

constexpr TCaseMap ToUpper = CaseMap(LowerMembers, UpperMembers);
constexpr TCaseMap ToLower = CaseMap(UpperMembers, LowerMembers);

char16_t MapCase(const TCaseMap& map, char16_t c)
{
    const TCasePair* pair = EntryFor(map, c, &TCasePair::from);
    return pair ? pair->to : c;
}

// ABCStr points to a string literal, so a cursor may keep a pointer into it.
struct TVietCodeItem {
    char16_t Code;
    const char16_t* ABCStr;
};

// Tones: acute 1, grave 2, hook above 3, tilde 4, dot below 5. Forms: plain
// vowel 0 (tone digit first), circumflex 6, horn 7, breve 8.
constexpr TVietCodeItem VietCodes[] = {
    {u'á', u"a{10"}, {u'à', u"a{20"}, {u'ả', u"a{30"}, {u'ã', u"a{40"}, {u'ạ', u"a{50"}, {u'Á', u"A{10"},
    {u'À', u"A{20"}, {u'Ả', u"A{30"}, {u'Ã', u"A{40"}, {u'Ạ', u"A{50"}, {u'â', u"a{60"}, {u'ấ', u"a{61"},
    {u'ầ', u"a{62"}, {u'ẩ', u"a{63"}, {u'ẫ', u"a{64"}, {u'ậ', u"a{65"}, {u'Â', u"A{60"}, {u'Ấ', u"A{61"},
    {u'Ầ', u"A{62"}, {u'Ẩ', u"A{63"}, {u'Ẫ', u"A{64"}, {u'Ậ', u"A{65"}, {u'ă', u"a{80"}, {u'ắ', u"a{81"},
    {u'ằ', u"a{82"}, {u'ẳ', u"a{83"}, {u'ẵ', u"a{84"}, {u'ặ', u"a{85"}, {u'Ă', u"A{80"}, {u'Ắ', u"A{81"},
    {u'Ằ', u"A{82"}, {u'Ẳ', u"A{83"}, {u'Ẵ', u"A{84"}, {u'Ặ', u"A{85"}, {u'đ', u"d{"},   {u'Đ', u"D{"},
    {u'é', u"e{10"}, {u'è', u"e{20"}, {u'ẻ', u"e{30"}, {u'ẽ', u"e{40"}, {u'ẹ', u"e{50"}, {u'É', u"E{10"},
    {u'È', u"E{20"}, {u'Ẻ', u"E{30"}, {u'Ẽ', u"E{40"}, {u'Ẹ', u"E{50"}, {u'ê', u"e{60"}, {u'ế', u"e{61"},
    {u'ề', u"e{62"}, {u'ể', u"e{63"}, {u'ễ', u"e{64"}, {u'ệ', u"e{65"}, {u'Ê', u"E{60"}, {u'Ế', u"E{61"},
    {u'Ề', u"E{62"}, {u'Ể', u"E{63"}, {u'Ễ', u"E{64"}, {u'Ệ', u"E{65"}, {u'í', u"i{10"}, {u'ì', u"i{20"},
    {u'ỉ', u"i{30"}, {u'ĩ', u"i{40"}, {u'ị', u"i{50"}, {u'Í', u"I{10"}, {u'Ì', u"I{20"}, {u'Ỉ', u"I{30"},
    {u'Ĩ', u"I{40"}, {u'Ị', u"I{50"}, {u'ó', u"o{10"}, {u'ò', u"o{20"}, {u'ỏ', u"o{30"}, {u'õ', u"o{40"},
    {u'ọ', u"o{50"}, {u'Ó', u"O{10"}, {u'Ò', u"O{20"}, {u'Ỏ', u"O{30"}, {u'Õ', u"O{40"}, {u'Ọ', u"O{50"},
    {u'ô', u"o{60"}, {u'ố', u"o{61"}, {u'ồ', u"o{62"}, {u'ổ', u"o{63"}, {u'ỗ', u"o{64"}, {u'ộ', u"o{65"},
    {u'Ô', u"O{60"}, {u'Ố', u"O{61"}, {u'Ồ', u"O{62"}, {u'Ổ', u"O{63"}, {u'Ỗ', u"O{64"}, {u'Ộ', u"O{65"},
    {u'ơ', u"o{70"}, {u'ớ', u"o{71"}, {u'ờ', u"o{72"}, {u'ở', u"o{73"}, {u'ỡ', u"o{74"}, {u'ợ', u"o{75"},
    {u'Ơ', u"O{70"}, {u'Ớ', u"O{71"}, {u'Ờ', u"O{72"}, {u'Ở', u"O{73"}, {u'Ỡ', u"O{74"}, {u'Ợ', u"O{75"},
    {u'ú', u"u{10"}, {u'ù', u"u{20"}, {u'ủ', u"u{30"}, {u'ũ', u"u{40"}, {u'ụ', u"u{50"}, {u'Ú', u"U{10"},
    {u'Ù', u"U{20"}, {u'Ủ', u"U{30"}, {u'Ũ', u"U{40"}, {u'Ụ', u"U{50"}, {u'ư', u"u{70"}, {u'ứ', u"u{71"},
    {u'ừ', u"u{72"}, {u'ử', u"u{73"}, {u'ữ', u"u{74"}, {u'ự', u"u{75"}, {u'Ư', u"U{70"}, {u'Ứ', u"U{71"},
    {u'Ừ', u"U{72"}, {u'Ử', u"U{73"}, {u'Ữ', u"U{74"}, {u'Ự', u"U{75"}, {u'ý', u"y{10"}, {u'ỳ', u"y{20"},
    {u'ỷ', u"y{30"}, {u'ỹ', u"y{40"}, {u'ỵ', u"y{50"}, {u'Ý', u"Y{10"}, {u'Ỳ', u"Y{20"}, {u'Ỷ', u"Y{30"},
    {u'Ỹ', u"Y{40"}, {u'Ỵ', u"Y{50"},
};
static_assert(std::size(VietCodes) == 134);

// The list above runs by letter, not by code, while the binary search of EntryFor needs code
// order.
constexpr auto VietCodesByCode = SortedBy(std::to_array(VietCodes), &TVietCodeItem::Code);

// The key text of a marked letter, nullptr for a character that is its own key.
const char16_t* KeyOf(char16_t c)
{
    // The lowest code in the table is that of À, so plain ASCII skips the search.
    if (c < VietCodesByCode.front().Code)
        return nullptr;
    const TVietCodeItem* item = EntryFor(VietCodesByCode, c, &TVietCodeItem::Code);
    return item ? item->ABCStr : nullptr;
}

// Walks the units of a text's sort key without building it; 0 after the end.
class TKeyCursor {
public:
    // The text is cut before its first NUL, so a 0 from Next can only mean the end. Without keyed,
    // units pass unchanged, which is how a ready-made key is read.
    TKeyCursor(QStringView text, bool keyed) : text_(BeforeNul(text)), keyed_(keyed) {}

    char16_t Next()
    {
        // Hands out the rest of a letter's key before the next letter is read: "Đà" comes out as
        // 'D', '{', 'a', '{', '2', '0', and then the value 0 for the end.
        if (pending_ && *pending_)
            return *pending_++;
        if (pos_ >= text_.size())
            return 0;
        const char16_t c = text_[pos_++].unicode();
        const char16_t* key = keyed_ ? KeyOf(c) : nullptr;
        if (!key)
            return c;
        pending_ = key + 1;
        return key[0];
    }

private:
    QStringView text_;
    bool keyed_;
    qsizetype pos_ = 0;
    const char16_t* pending_ = nullptr;
};

// The end gives 0, below every other unit, so a text sorts before its own extensions. "an" comes
// before "á": the first units are both 'a', then 'n' minus '{' is -13.
int CompareKeys(TKeyCursor a, TKeyCursor b, bool ignoreCase)
{
    for (;;) {
        const char16_t x = a.Next(), y = b.Next();
        const int cx = ignoreCase ? FoldAscii(x) : x;
        const int cy = ignoreCase ? FoldAscii(y) : y;
        if (cx != cy)
            return cx - cy;
        if (cx == 0)
            return 0;
    }
}

template <typename Map> char16_t* MapBuffer(char16_t* buffer, qsizetype size, Map map)
{
    if (!buffer || size <= 0)
        return buffer;
    // The given size bounds the search, so the buffer need not hold a NUL.
    const qsizetype n = BeforeNul(QStringView(buffer, size)).size();
    for (qsizetype i = 0; i < n; ++i)
        buffer[i] = map(buffer[i]);
    return buffer;
}

template <typename Map> QString MapString(QString text, Map map)
{
    // Converts the whole string, units after a NUL included, unlike MapBuffer. Iterating over a
    // non-const QString detaches it first, so other copies keep their text.
    for (QChar& c : text)
        c = QChar(map(c.unicode()));
    return text;
}

}  // namespace

char16_t TCaseList::Uppercase(char16_t c)
{
    return MapCase(ToUpper, c);
}

char16_t TCaseList::Lowercase(char16_t c)
{
    return MapCase(ToLower, c);
}

QString VietCharSortKey(char16_t c)
{
    const char16_t* key = KeyOf(c);
    return key ? QString::fromUtf16(key) : QString(QChar(c));
}

QString VietStrSortKey(QStringView text)
{
    QString key;
    // Only a first guess: a marked vowel gives four units.
    key.reserve(text.size());
    TKeyCursor cursor(text, true);
    for (char16_t c = cursor.Next(); c != 0; c = cursor.Next())
        key += QChar(c);
    return key;
}

int VietStrComp(QStringView a, QStringView b)
{
    // A text that spells out "a{10" has the same key as "á", so 0 means equal keys, not equal
    // texts.
    return CompareKeys({a, true}, {b, true}, false);
}

int VietStrIComp(QStringView a, QStringView b)
{
    // For "a" and "A" the first pass gives 0 and the second 97 - 65 = 32, so "A" comes first.
    const int folded = CompareKeys({a, true}, {b, true}, true);
    return folded != 0 ? folded : VietStrComp(a, b);
}

int VietStrCompKey(QStringView text, QStringView key)
{
    // Only the text is expanded: "Đà" against the key "D{a{20" gives 0.
    return CompareKeys({text, true}, {key, false}, false);
}

int VietStrICompKey(QStringView text, QStringView key)
{
    // Folding applies to the expanded units, so marks still count: "đà" matches the key "D{A{20"
    // but not "DA".
    return CompareKeys({text, true}, {key, false}, true);
}

char16_t* VietStrUpper(char16_t* buffer, qsizetype size)
{
    return MapBuffer(buffer, size, TCaseList::Uppercase);
}

char16_t* VietStrLower(char16_t* buffer, qsizetype size)
{
    return MapBuffer(buffer, size, TCaseList::Lowercase);
}

QString VietStrUpper(QString text)
{
    return MapString(std::move(text), TCaseList::Uppercase);
}

QString VietStrLower(QString text)
{
    return MapString(std::move(text), TCaseList::Lowercase);
}

}  // namespace kv
