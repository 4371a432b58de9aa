/*
 * Checks the Vietnamese case table, the sort keys and the comparisons, mostly against results
 * worked out separately with Qt's Unicode functions. The case tests map a list of lower-case
 * letters both ways, then sweep the 16-bit range to show that upper-casing changes nothing else.
 * The key tests do the same: ExpectedKey derives a key from a letter's canonical decomposition,
 * and a sweep holds the table to it. The comparison tests build on those keys, so when several
 * tests fail together, look at the keys first.
 */
#include "graphics/text/vietnamese_text.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace kv {
namespace {

std::string Utf8(QStringView s)
{
    return s.toString().toStdString();
}

// The lower-case members of the case table as the lesson data's order lists them.
const QString CaseTableLowers =
    QStringLiteral("a á à ả ã ạ b c d đ e é è ẻ ẹ ê ế ề ể ễ ệ f g h i í ì ỉ ĩ ị j k l m n o ó ò ỏ õ ọ ô ố ồ ổ ỗ ộ "
                   "ơ ớ ờ ở ỡ ợ p q r s t u ú ù ủ ũ ụ ư ứ ừ ử ữ ự v w x y ý ỳ ỷ ỹ ỵ z â ấ ầ ẩ ẫ ậ ă ắ ằ ẳ ẵ ặ "
                   "ä ë ï ö ü ÿ å î û ç ñ œ æ ẽ");

TEST(VietCaseTable, EveryPairMapsBothWays)
{
    const QStringList lowers = CaseTableLowers.split(u' ');
    ASSERT_EQ(lowers.size(), 106);
    for (const QString& lower : lowers) {
        // Each letter must be one precomposed UTF-16 unit. If an editor saved this source
        // decomposed, ế would be three units and lower[0] a bare e.
        ASSERT_EQ(lower.size(), 1);
        const char16_t l = lower[0].unicode();
        const char16_t u = QChar::toUpper(l);  // the usual partner; for ÿ that is Ÿ
        ASSERT_NE(l, u) << Utf8(lower);
        EXPECT_EQ(TCaseList::Uppercase(l), u) << Utf8(lower);
        EXPECT_EQ(TCaseList::Lowercase(u), l) << Utf8(lower);
        EXPECT_EQ(TCaseList::Uppercase(u), u) << Utf8(lower);
        EXPECT_EQ(TCaseList::Lowercase(l), l) << Utf8(lower);
    }
    EXPECT_EQ(TCaseList::Uppercase(u'ÿ'), u'\u0178');
}

TEST(VietCaseTable, OnlyTableMembersChange)
{
    const QString lowers = QString(CaseTableLowers).remove(u' ');
    int changed = 0;
    // The counter is wider than char16_t, which would wrap to 0 after 0xFFFF and never end the
    // loop.
    for (char32_t c = 1; c < 0x10000; ++c) {
        const char16_t u = TCaseList::Uppercase(char16_t(c));
        if (u != c) {
            ++changed;
            EXPECT_TRUE(lowers.contains(QChar(char16_t(c)))) << int(c);
        }
    }
    // Together with the membership check above, this count proves that the changed units are
    // exactly the listed letters.
    EXPECT_EQ(changed, 106);
    EXPECT_EQ(TCaseList::Uppercase(u'ß'), u'ß');
    EXPECT_EQ(TCaseList::Uppercase(u'ā'), u'ā') << "macron is not in the table";
    EXPECT_EQ(TCaseList::Lowercase(u'İ'), u'İ');
}

TEST(VietCaseTable, UpperAndLowerOfTexts)
{
    EXPECT_EQ(VietStrUpper(u"đường"_qs), u"ĐƯỜNG");
    EXPECT_EQ(VietStrLower(u"Ÿ"_qs), u"ÿ");
    EXPECT_EQ(VietStrLower(u"ß"_qs), u"ß");
    EXPECT_EQ(VietStrUpper(u"Tiếng Việt 5"_qs), u"TIẾNG VIỆT 5");
}

TEST(VietCaseTable, BufferStopsAtNulAndAtItsSize)
{
    char16_t buffer[] = {u'a', u'b', 0, u'c', u'd', u'e'};
    EXPECT_EQ(VietStrUpper(buffer, 6), buffer);
    // The length is spelled out because a view made from a bare pointer would end at the embedded
    // NUL and miss the untouched "cde".
    EXPECT_EQ(QStringView(buffer, 6), QStringView(u"AB\0cde", 6));
    char16_t unterminated[] = {u'ă', u'ê', u'x'};
    // A size of 2 leaves the third unit alone, so x stays lower case although no NUL stops the
    // call.
    VietStrUpper(unterminated, 2);
    EXPECT_EQ(QStringView(unterminated, 3), u"ĂÊx");
    VietStrLower(unterminated, 3);
    EXPECT_EQ(QStringView(unterminated, 3), u"ăêx");
    EXPECT_EQ(VietStrLower(nullptr, 4), nullptr);
}

// The key a letter should have, worked out from its decomposition: base
// letter, '{', then the form (circumflex 6, horn 7, breve 8, plain 0) and the
// tone (acute 1 … dot below 5), a plain vowel's tone digit coming first.
QString ExpectedKey(char16_t c)
{
    // The stroke of đ is no combining mark in Unicode, so decomposition would leave the letter
    // whole; its key has no digits.
    if (c == u'đ' || c == u'Đ')
        return c == u'đ' ? u"d{"_qs : u"D{"_qs;
    const QString d = QString(QChar(c)).normalized(QString::NormalizationForm_D);
    if (d.size() < 2 || !QStringLiteral("AEIOUYaeiouy").contains(d[0]))
        return QString(QChar(c));
    const std::map<char16_t, int> tones = {{0x301, 1}, {0x300, 2}, {0x309, 3}, {0x303, 4}, {0x323, 5}};
    const std::map<char16_t, int> forms = {{0x302, 6}, {0x31B, 7}, {0x306, 8}};
    int tone = 0, form = 0, marks = 0;
    // Marks arrive in canonical order, not form before tone: ậ gives a, dot below, circumflex.
    // Either order is accepted, and a second tone, a second form or a foreign mark such as a
    // diaeresis makes the letter its own key.
    for (QChar m : QStringView(d).sliced(1)) {
        if (tones.count(m.unicode()) && !tone)
            tone = tones.at(m.unicode());
        else if (forms.count(m.unicode()) && !form)
            form = forms.at(m.unicode());
        else
            return QString(QChar(c));
        ++marks;
    }
    const QChar base = d[0].toLower();
    // Unicode also has pairs outside Vietnamese, such as î or ĕ; their form does not fit the base,
    // so they stay unmarked.
    const bool formFits = form == 0 || (form == 6 && QStringLiteral("aeo").contains(base)) ||
        (form == 7 && QStringLiteral("ou").contains(base)) || (form == 8 && base == u'a');
    if (!formFits)
        return QString(QChar(c));
    // At least one mark was found by now, so the code has two digits: ự is 7 * 10 + 5 = 75, ỹ is 4
    // * 10 = 40.
    const int code = form ? form * 10 + tone : tone * 10;
    return d[0] + u'{' + QString::number(code);
}

TEST(VietSortKeys, TableFollowsTheMarks)
{
    int marked = 0;
    for (char32_t c = 1; c < 0x10000; ++c) {
        // Surrogates are halves of pairs, not characters, so they have no decomposition to compare
        // with.
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QString expected = ExpectedKey(char16_t(c));
        EXPECT_EQ(VietCharSortKey(char16_t(c)), expected) << int(c);
        marked += expected.size() > 1;
    }
    // In each case a has 17 marked forms, e 11, i 5, o 17, u 11, y 5 and d one: 67, doubled for
    // upper case.
    EXPECT_EQ(marked, 134);
}

TEST(VietSortKeys, ListedKeys)
{
    struct Case {
        const char16_t* text;
        const char16_t* key;
    };
    const Case cases[] = {
        {u"ầ", u"a{62"}, {u"Ự", u"U{75"}, {u"ỹ", u"y{40"},          {u"Đà", u"D{a{20"}, {u"ẽ", u"e{40"},
        {u"ă", u"a{80"}, {u"Ơ", u"O{70"}, {u"abc xyz", u"abc xyz"}, {u"ß!", u"ß!"},     {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VietStrSortKey(QStringView(c.text)), QStringView(c.key)) << Utf8(QStringView(c.text));
    EXPECT_EQ(VietStrSortKey(QStringView(u"bà\0xyz", 6)), u"ba{20") << "a field ends at its NUL";
}

// Comparisons return differences of any size, so only their signs are compared.
int Sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(VietSortKeys, Compares)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int comp, icomp;  // signs of VietStrComp and VietStrIComp
    };
    const Case cases[] = {
        {u"an", u"ăn", -1, -1},                            // a word sorts before the same word marked
        {u"ba", u"bá", -1, -1}, {u"âm", u"ăm", -1, -1},    // circumflex forms before breve forms
        {u"ba", u"ba", 0, 0},   {u"ANH", u"anh", -1, -1},  // equal ignoring case, then upper case first
        {u"Ạ", u"ạ", -1, -1},   {u"baz", u"bà", -1, -1},   // '{' sorts after every letter
        {u"Bà", u"ba", -1, 1},                             // B before b, but ba before bà
        {u"b", u"A", 1, 1},     {u"a", u"B", 1, -1},       // ignoring case a comes before B
        {u"ab", u"a", 1, 1},
    };
    for (const Case& c : cases) {
        const QStringView a(c.a), b(c.b);
        EXPECT_EQ(Sign(VietStrComp(a, b)), c.comp) << Utf8(a) << " / " << Utf8(b);
        // Swapping the arguments must flip the sign, or sorting with this comparison would be
        // inconsistent.
        EXPECT_EQ(Sign(VietStrComp(b, a)), -c.comp) << Utf8(a) << " / " << Utf8(b);
        EXPECT_EQ(Sign(VietStrIComp(a, b)), c.icomp) << Utf8(a) << " / " << Utf8(b);
        EXPECT_EQ(Sign(VietStrCompKey(a, VietStrSortKey(b))), c.comp) << Utf8(a) << " / " << Utf8(b);
    }
    EXPECT_EQ(VietStrComp(u"ab", u"a"), u'b') << "difference of the first units that differ";
    // The key of ă is "a{80", so after the shared a the end of one text, counted as 0, meets '{'.
    EXPECT_EQ(VietStrComp(u"a", u"ă"), -u'{');
}

TEST(VietSortKeys, KeyComparesIgnoringCaseHaveNoTieBreak)
{
    // VietStrIComp puts "ANH" before "anh"; against a ready key the same pair is equal.
    EXPECT_EQ(VietStrICompKey(u"ANH", VietStrSortKey(u"anh")), 0);
    EXPECT_EQ(VietStrICompKey(u"Đà", u"d{A{20"), 0);
    EXPECT_LT(VietStrICompKey(u"an", VietStrSortKey(u"ăn")), 0);
    EXPECT_EQ(VietStrCompKey(u"Đà", u"D{a{20"), 0);
    EXPECT_NE(VietStrCompKey(u"Đà", u"d{a{20"), 0);
    EXPECT_EQ(VietStrCompKey(u"ba", QStringView(u"ba\0\0", 4)), 0) << "a key field ends at its NUL";
}

// Without marks a text is its own key, so the order must match Qt's plain comparison, including
// for ß and €.
TEST(VietSortKeys, UnmarkedTextComparesByCodeUnits)
{
    const char16_t* texts[] = {u"abc", u"abd", u"ABC", u"ß", u"Zz", u"z", u"ab", u"€"};
    for (const char16_t* a : texts)
        for (const char16_t* b : texts)
            EXPECT_EQ(Sign(VietStrComp(a, b)), Sign(QStringView(a).compare(QStringView(b))))
                << Utf8(QStringView(a)) << " / " << Utf8(QStringView(b));
}

}  // namespace
}  // namespace kv
