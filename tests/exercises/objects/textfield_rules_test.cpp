// The answer text field's rules for typed text and for its answer check.
#include "exercises/objects/textfield/textfield_answer.h"
#include "exercises/objects/textfield/textfield_input.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Checks the answer field's rules on plain strings, with no scene or field. One half compares
// typed text with the expected answer, including the English clean-up and the splitting into
// alternatives. The other half covers the keys a field accepts and the edits they make: the insert
// and delete functions change the buffer, and where they take a caret variable they move it too,
// while the step functions return a new position. Line breaks are stored as a two-character pair
// that every edit must treat as one.
TEST(TextfieldAnswer, ChecksTypedTextUnderEachSetting)
{
    // The values go by position: case-sensitive, signs ignored, English. The defaults in plain
    // fold case and ignore signs.
    const TTextfieldAnswerRules plain{}, exact{true, false, false}, keepSigns{false, false, false},
        english{false, true, true};
    const struct {
        const char* Name;
        const char16_t* Typed;
        const char16_t* Expected;
        TTextfieldAnswerRules Rules;
        bool Correct;
    } cases[] = {
        {"same text", u"12", u"12", plain, true},
        {"empty typed text never matches", u"", u"", plain, false},
        {"empty typed text never matches in English", u"", u"", english, false},
        {"case of a to z ignored", u"abc", u"ABC", plain, true},
        {"Vietnamese capitals fold too", u"điểm", u"ĐIỂM", plain, true},
        {"Vietnamese letters with other marks differ", u"ă", u"â", plain, false},
        {"case kept when case-sensitive", u"điểm", u"ĐIỂM", exact, false},
        {"signs ignored", u"3,5.", u"3,5", plain, true},
        {"signs count when not ignored", u"Cat.", u"Cat", keepSigns, false},
        {"composed and decomposed letters agree", u"a\u0306", u"ă", plain, true},
        {"English: first alternative", u"Cat.", u"cat\\dog", english, true},
        {"English: second alternative", u"Dog.", u"cat\\dog", english, true},
        {"English: no alternative", u"Bird", u"cat\\dog", english, false},
        {"English: Vietnamese capitals fold", u"Đi", u"đi", english, true},
        {"English: contractions", u"It’s red!", u"it is red", english, true},
        {"English: loose spacing", u"  a ,  b  ", u"a b", english, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // In English mode both sides are brought to one form first: "It’s red!" loses its mark,
        // gets a straight apostrophe and has its contraction opened, so it equals "it is red".
        EXPECT_EQ(IsTextfieldAnswerCorrect(QString::fromUtf16(c.Typed), QString::fromUtf16(c.Expected), c.Rules),
                  c.Correct);
    }
}

TEST(TextfieldAnswer, NormalizesEnglishAnswers)
{
    // Marks turn into spaces before runs of spaces shrink to one and the ends are trimmed, so
    // "one.two" stays two words. Capitals are kept, so folding case is left to the comparison.
    const struct {
        const char16_t* In;
        const char16_t* Out;
    } cases[] = {
        {u"  Hello,  world. ", u"Hello world"},
        {u"one.two", u"one two"},
        {u"a:b; c", u"a b c"},
        {u"Tom 's cat", u"Tom's cat"},
        {u"line\r\nbreak", u"line break"},
        {u"It’s", u"It's"},
        {u"Stop!", u"Stop"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeEnglishAnswer(QString::fromUtf16(c.In)), QString::fromUtf16(c.Out));
    // Only the backslash separates alternatives; the space inside "b c" belongs to the answer.
    EXPECT_EQ(SplitAnswerAlternatives(u"a\\b c\\d"), (QStringList{"a", "b c", "d"}));
}

TEST(TextfieldInput, FiltersTypedCharacters)
{
    // comma is number mode with a separator, digits is number mode without one, and letters admits
    // just the listed characters.
    const TTextfieldFilter any{}, comma{true, QStringLiteral(","), {}}, digits{true, {}, {}},
        letters{false, {}, QStringLiteral("abc")};
    const struct {
        const char* Name;
        QChar Ch;
        const char16_t* Buffer;
        TTextfieldFilter Filter;
        bool Allowed;
    } cases[] = {
        {"anything without a filter", u'đ', u"", any, true},
        {"digits in number mode", u'7', u"1", comma, true},
        {"the separator once", u',', u"1", comma, true},
        {"no second separator", u',', u"1,5", comma, false},
        {"no minus", u'-', u"", comma, false},
        {"no separator when empty", u',', u"1", digits, false},
        {"a listed character", u'b', u"", letters, true},
        {"an unlisted character", u'd', u"", letters, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsTextfieldCharAllowed(c.Ch, QString::fromUtf16(c.Buffer), c.Filter), c.Allowed);
    }
}

TEST(TextfieldInput, Refuses256thCharacter)
{
    QString buffer;
    qsizetype caret = 0;
    for (int i = 0; i < 255; ++i)
        ASSERT_TRUE(InsertTypedChar(buffer, caret, u'x', {}));
    // 255 characters is the limit, and a refused key must leave both buffer and caret untouched.
    EXPECT_FALSE(InsertTypedChar(buffer, caret, u'y', {}));
    EXPECT_EQ(buffer.size(), 255);
    EXPECT_EQ(caret, 255);
}

TEST(TextfieldInput, OneCharModeTakesVietnameseLetters)
{
    for (const char16_t ch : {u'a', u' ', u'ă', u'ơ', u'đ', u'Ư', u'ÿ'})
        EXPECT_TRUE(IsOneCharKey(QChar(ch))) << int(ch);
    // Control keys are refused, and so are surrogate halves, since one half alone is not a
    // character.
    for (const char16_t ch : {u'\b', u'\r', u'\x1f', u'\xd800', u'\xdc00'})
        EXPECT_FALSE(IsOneCharKey(QChar(ch))) << int(ch);
    EXPECT_EQ(TypedCase(u'q', true), QChar(u'Q'));
    EXPECT_EQ(TypedCase(u'q', false), QChar(u'q'));
}

TEST(TextfieldInput, StepsAndDeletesLineBreaksWhole)
{
    QString buffer = QStringLiteral("ab");
    qsizetype caret = 1;
    // The break adds two characters, so the caret goes from 1 to 3.
    InsertLineBreak(buffer, caret);
    EXPECT_EQ(buffer, QStringLiteral("a\r\nb"));
    EXPECT_EQ(caret, 3);
    EXPECT_EQ(StepCaretLeft(buffer, 3), 1);
    EXPECT_EQ(StepCaretRight(buffer, 1), 3);
    EXPECT_EQ(StepCaretRight(buffer, 3), 4);
    EXPECT_EQ(StepCaretRight(buffer, 4), 4);
    EXPECT_EQ(StepCaretLeft(buffer, 0), 0);

    // Deletes from a copy, as the backspace below still needs the break in buffer and the caret at
    // 3.
    QString forward = buffer;
    EXPECT_TRUE(DeleteForward(forward, 1));
    EXPECT_EQ(forward, QStringLiteral("ab"));
    // Position 2 is the end of "ab", with nothing left to delete after it.
    EXPECT_FALSE(DeleteForward(forward, 2));

    // Removes both characters of the break and takes the caret back by two, from 3 to 1.
    EXPECT_TRUE(DeleteBackward(buffer, caret));
    EXPECT_EQ(buffer, QStringLiteral("ab"));
    EXPECT_EQ(caret, 1);
    caret = 0;
    EXPECT_FALSE(DeleteBackward(buffer, caret));
}

}  // namespace
}  // namespace kv
