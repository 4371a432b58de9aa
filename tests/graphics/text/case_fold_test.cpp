/*
 * Checks text comparison that ignores case in its three forms: equality, sort order and texts
 * folded in advance. Each pair goes through all three, which must agree, because a name found in
 * one way has to be found in the others. The last test scans all of Unicode for the property that
 * allows texts of different lengths to be refused early.
 */
#include "graphics/text/case_fold.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(CaseFold, NamesAreTheSameIgnoringCaseOverEveryLetter)
{
    struct Case {
        const char* name;
        QString a, b;
        bool same;
    };
    // '@' and '`', like '[' and '{', are 0x20 apart just as capitals and small letters are, so
    // folding by that bit alone would wrongly join them. U+212A, the Kelvin sign, folds to 'k', so
    // a text in ASCII can equal one that is not. U+10400 and U+10428 take two units each and fold
    // only as whole characters. A null QString counts as empty.
    const Case cases[] = {
        {"ASCII in either case", QStringLiteral("$Score"), QStringLiteral("$sCORE"), true},
        {"ASCII that differs", QStringLiteral("$score"), QStringLiteral("$scope"), false},
        {"ASCII letters fold, other signs do not", QStringLiteral("a@[_"), QStringLiteral("A`{_"), false},
        {"Vietnamese with tone marks", QStringLiteral("$ĐIỂM"), QStringLiteral("$điểm"), true},
        {"every Vietnamese vowel with its marks",
         QStringLiteral("ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬÈÉẺẼẸÊỀẾỂỄỆÌÍỈĨỊÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢÙÚỦŨỤƯỪỨỬỮỰỲÝỶỸỴ"),
         QStringLiteral("àáảãạăằắẳẵặâầấẩẫậèéẻẽẹêềếểễệìíỉĩịòóỏõọôồốổỗộơờớởỡợùúủũụưừứửữựỳýỷỹỵ"), true},
        {"a tone mark is not a case", QStringLiteral("điểm"), QStringLiteral("điềm"), false},
        {"đ and Đ", QStringLiteral("Đ"), QStringLiteral("đ"), true},
        {"đ is not d", QStringLiteral("đ"), QStringLiteral("D"), false},
        {"mixed ASCII and Vietnamese", QStringLiteral("$CâuHỏi2"), QStringLiteral("$cÂUhỎI2"), true},
        {"mixed, differing after the first Vietnamese letter", QStringLiteral("$câuhỏi2"),
         QStringLiteral("$CÂUHỎI3"), false},
        {"a letter outside ASCII that folds to an ASCII one", QStringLiteral("\u212Aey"), QStringLiteral("key"),
         true},
        {"letters beyond the 16-bit range", QString::fromUcs4(U"x\U00010400"), QString::fromUcs4(U"X\U00010428"),
         true},
        {"a different length", QStringLiteral("$điểm"), QStringLiteral("$điểm1"), false},
        {"empty and not empty", QString(), QStringLiteral("a"), false},
        {"both empty", QString(), QStringLiteral(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SameTextIgnoringCase(c.a, c.b), c.same);
        EXPECT_EQ(SameTextIgnoringCase(c.b, c.a), c.same) << "the other way round";
        // The order that sorts lists calls the same texts equal, no others.
        EXPECT_EQ(CompareTextIgnoringCase(c.a, c.b) == 0, c.same) << "in the order";
        // Names folded once where they are declared compare by their folds.
        EXPECT_EQ(FoldedText(c.a) == FoldedText(c.b), c.same) << "by their folds";
    }
}

TEST(CaseFold, TextsSortIgnoringCase)
{
    // The pair "z" and "_" fixes which case is compared: as a capital, 'Z' is 0x5A and comes
    // before '_' at 0x5F, while 'z' at 0x7A would come after it. Sorted lists depend on this
    // order, so a search must use the same one.
    struct Case {
        const char* name;
        QString a, b;
    };
    // a sorts before b.
    const Case cases[] = {
        {"letters in either case", QStringLiteral("apple"), QStringLiteral("Banana")},
        {"capitals after small letters of an earlier letter", QStringLiteral("b"), QStringLiteral("C")},
        {"a text before the longer one it begins", QStringLiteral("ab"), QStringLiteral("ABC")},
        {"the empty text first", QString(), QStringLiteral("a")},
        {"digits before letters", QStringLiteral("9"), QStringLiteral("a")},
        {"ASCII letters compare as capitals", QStringLiteral("z"), QStringLiteral("_")},
        {"Vietnamese letters after ASCII ones", QStringLiteral("Z"), QStringLiteral("đ")},
    };
    // Both directions are checked, because a comparison that gave the same sign whichever way it
    // was asked would pass one of them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(CompareTextIgnoringCase(c.a, c.b), 0);
        EXPECT_GT(CompareTextIgnoringCase(c.b, c.a), 0);
    }
}

// Texts of different lengths are refused before their letters are read:
// that holds only while no character folds across the 16-bit boundary.
TEST(CaseFold, NoCharacterFoldsToAnotherLength)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Characters from U+10000 up take two units in a QString, the others one. A fold that
        // crossed that line would make equal texts differ in length, and the early refusal would
        // then be wrong.
        if (QChar::requiresSurrogates(c) != QChar::requiresSurrogates(QChar::toCaseFolded(c)))
            FAIL() << std::hex << uint32_t(c);
    }
}

}  // namespace
}  // namespace kv
