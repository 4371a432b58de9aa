// The answer text field in a played scene: its record, typing from the
// scene's keys with its "OnKeyPress" script, and Equal as scripts read it.
#include "textfield_scene.h"

#include "scene/object/macro_list.h"

namespace kv::test {
namespace {

// A fixture of its own name, as rows of a table make the scene themselves.
struct TTextfieldField : TTextfieldScene {};

TEST_F(TTextfieldField, KeepsItsSettingsThroughRecordAndClone)
{
    auto& field = LoadField([](TDGObjTextfield& f) {
        f.SetPropsFromText(u"OneChar:1\rNumber:1\rDecimalSepChar:,\rValidChars:ab\rEnglish:1\rCaseSens:1\r"
                           u"IgnoreSign:0\rUpper:1\rEnableEnterKey:1\rAngle:12.50\rScaleX:2.00\r");
        f.ChangeInfo(QStringLiteral("answer"));
    });
    ExpectRecordRoundTrip(field);
    ExpectCloneKeeps(field);
    // Comparing the whole filtered list also shows that the setting is written exactly once.
    EXPECT_EQ(PropLinesOf(field).filter(QStringLiteral("ValidChars:")), QStringList{"ValidChars:ab"});
}

TEST_F(TTextfieldField, ReadsUnreadableValuesAsTheirDefaults)
{
    // Two kinds of bad value: "x" is no number and gives the default, while -3 is a number but out
    // of range and ends up as 0.
    auto& field = LoadField([](TDGObjTextfield& f) { f.SetPropsFromText(u"Size:x\rRoundSize:-3\rCenterX:x\r"); });
    const QStringList lines = PropLinesOf(field);
    EXPECT_TRUE(lines.contains(QStringLiteral("Size:10")));
    EXPECT_TRUE(lines.contains(QStringLiteral("RoundSize:0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CenterX:0.50")));
}

TEST_F(TTextfieldField, TheKeyScriptReplacesOrDropsAKey)
{
    const struct {
        const char* Name;
        const char* Script;
        const char16_t* Typed;
    } cases[] = {
        {"no change", "RaiseString THIS 1, $Key", u"ab"},
        {"replaced", "$Key := \"x\"", u"xx"},
        {"dropped", "$Key := \"\"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A scene for each row, so that no row starts with the text typed in the one before.
        TTextfieldScene h;
        // The script runs once for each key, which is why replacing $Key turns "ab" into "xx" and
        // not into a single "x".
        auto& field =
            h.LoadField([&](TDGObjTextfield& f) { f.SetMacro(msUser, h.Script(QString::fromUtf8(c.Script))); });
        h.Type(QStringLiteral("ab"));
        EXPECT_EQ(field.Text(), QString::fromUtf16(c.Typed));
    }
}

TEST_F(TTextfieldField, RefusedKeysHaveBeenSeenByTheScript)
{
    auto& field = LoadField([this](TDGObjTextfield& f) {
        f.SetPropsFromText(u"ValidChars:12\r");
        f.SetMacro(msUser, Script(QStringLiteral("RaiseString THIS 1, $Key")));
    });
    Type(QStringLiteral("1x2"));
    EXPECT_EQ(field.Text(), QStringLiteral("12"));
    // The x is reported although ValidChars keeps it out of the text, so the script runs before
    // the filter.
    EXPECT_EQ(Reports, (QStringList{"Field 1 1", "Field 1 x", "Field 1 2"}));
}

TEST_F(TTextfieldField, OnChangedRunsOnlyWhenTheTextChanged)
{
    auto& field = LoadField([this](TDGObjTextfield& f) {
        f.SetPropsFromText(u"ValidChars:ab\r");
        f.SetCustomMacro(1, Script(QStringLiteral("RaiseString THIS 2, THIS.Text")));
    });
    // Gives two reports, "a" and "ab": the x between them is refused and leaves the text as it
    // was.
    Type(QStringLiteral("axb"));
    constexpr uint16_t vkHome = 36, vkDelete = 46;
    constexpr int32_t ctrl = 4;
    field.KeyDown(vkHome, ctrl);
    // The caret was just sent to the start, so this deletes the "a" and gives the third report,
    // "b". The two SetText calls that follow set the text it already has and add none.
    field.KeyDown(vkDelete, 0);
    field.SetText(QStringLiteral("b"));
    field.SetText(QStringLiteral("b"));
    EXPECT_EQ(Reports, (QStringList{"Field 2 a", "Field 2 ab", "Field 2 b"}));
}

TEST_F(TTextfieldField, TheHostHookReplacesOrDropsAKeyBeforeTheScript)
{
    auto& field = LoadField(
        [this](TDGObjTextfield& f) { f.SetMacro(msUser, Script(QStringLiteral("RaiseString THIS 1, $Key"))); });
    // A null character drops the key. Enter is dropped this way and every other key becomes z, so
    // the script, which runs after the hook, sees one z and nothing for Enter.
    field.OnKeyPressed = [](TDGObjTextfield&, QChar& key) { key = key == u'\r' ? QChar() : QChar(u'z'); };
    Type(QStringLiteral("a\r"));
    EXPECT_EQ(field.Text(), QStringLiteral("z"));
    EXPECT_EQ(Reports, QStringList{"Field 1 z"});
}

TEST_F(TTextfieldField, FocusPutsTheCaretAtTheEndAndAnInactiveFieldLosesIt)
{
    auto& field = LoadField();
    Type(QStringLiteral("abc"));
    constexpr uint16_t vkHome = 36;
    field.KeyDown(vkHome, 4);
    EXPECT_EQ(field.CharPos(), 0);
    // The field already has the focus from LoadField, yet focusing it again still moves the caret
    // from 0 to the end.
    field.SetFocus();
    EXPECT_EQ(field.CharPos(), 3);
    EXPECT_EQ(Scene().FocusedObj(), &field);
    field.ChangeActive(false);
    EXPECT_EQ(Scene().FocusedObj(), nullptr);
    // No object has the focus any more, so the key reaches no field and the text stays "abc".
    Type(QStringLiteral("d"));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
}

TEST_F(TTextfieldField, AReadOnlyFieldTakesNoKeys)
{
    auto& field = LoadField();
    field.SetValue(174, 1, {}, nullptr);
    Type(QStringLiteral("a"));
    EXPECT_EQ(field.Text(), QString());
    // A field that refuses keys must also stop asking for them, both for characters and for
    // control keys.
    EXPECT_FALSE(field.NeedsKeys());
    EXPECT_FALSE(field.NeedsControlKeys());
}

TEST_F(TTextfieldField, OneCharModeTakesVietnameseLetters)
{
    auto& field = LoadField([](TDGObjTextfield& f) { f.SetPropsFromText(u"OneChar:1\r"); });
    for (const char16_t letter : {u'ă', u'ơ', u'đ'}) {
        Type(QString(QChar(letter)));
        // Each letter takes the place of the one before: after ă, typing ơ leaves "ơ" and not
        // "ăơ".
        EXPECT_EQ(field.Text(), QString(QChar(letter)));
        // The property reads as the letter's UTF-16 code, for instance 273 for đ (U+0111). With no
        // text it reads 32, the code of a space, as checked at the end.
        EXPECT_EQ(Number(field, 114), double(letter));
    }
    Type(QStringLiteral("\b"));
    EXPECT_EQ(field.Text(), QString());
    field.SetText({});
    EXPECT_EQ(Number(field, 114), 32);
}

TEST_F(TTextfieldField, UpperCaseCapitalisesEveryLetterWithItsToneMarks)
{
    const struct {
        const char* Name;
        const char16_t* Props;
        bool Typed;
        const char* Text;
        const char* Shown;
    } cases[] = {
        {"typed", u"Upper:1\r", true, "điểm ưu ở", "ĐIỂM ƯU Ở"},
        {"set from outside", u"Upper:1\r", false, "điểm ưu ở", "ĐIỂM ƯU Ở"},
        {"one character typed", u"Upper:1\rOneChar:1\r", true, "ữ", "Ữ"},
        {"one character set", u"Upper:1\rOneChar:1\r", false, "ậy", "Ậ"},
        {"without the setting as it came", u"Upper:0\r", true, "điểm", "điểm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextfieldScene s;
        auto& field = s.LoadField([&](TDGObjTextfield& f) { f.SetPropsFromText(c.Props); });
        // Typed keys and text set from code reach the field by different ways, and both must
        // capitalise. In one-character mode, text that is set is also cut to its first letter, so
        // "ậy" becomes "Ậ".
        if (c.Typed)
            s.Type(QString::fromUtf8(c.Text));
        else
            field.SetText(QString::fromUtf8(c.Text));
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.Shown));
    }
}

TEST_F(TTextfieldField, EqualReadsTheAnswerCheck)
{
    auto& field = LoadField([](TDGObjTextfield& f) { f.ChangeInfo(QStringLiteral("Điểm")); });
    EXPECT_EQ(Number(field, 113), 0);
    // Differs from the expected answer only in the case of its first letter and still counts as
    // equal, since CaseSens is not set here.
    Type(QStringLiteral("điểm"));
    EXPECT_EQ(Number(field, 113), 1);
    // With the expected answer and the text both empty, the check still gives 0: an empty field
    // does not count as answered correctly.
    field.ChangeInfo({});
    field.SetText({});
    EXPECT_EQ(Number(field, 113), 0);
}

TEST_F(TTextfieldField, NumberModeTakesOneSeparatorAndNoNegativeSwitch)
{
    auto& field = LoadField([](TDGObjTextfield& f) { f.SetPropsFromText(u"Number:1\rDecimalSepChar:,\r"); });
    // The minus and the second comma are refused one by one while the keys around them are kept,
    // so "1,-5," leaves "1,5".
    Type(QStringLiteral("1,-5,"));
    EXPECT_EQ(field.Text(), QStringLiteral("1,5"));
    field.SetValue(205, -1, {}, nullptr);
    EXPECT_FALSE(field.UsesKeyNumbers());
}

TEST_F(TTextfieldField, ValueReadsAndWritesTheTextAsANumber)
{
    const struct {
        const char16_t* Sep;
        double Set;
        const char16_t* Text;
    } cases[] = {{u"", 2.5, u"2,5"}, {u".", 2.5, u"2.5"}, {u",", 12, u"12"}};
    for (const auto& c : cases) {
        TTextfieldScene h;
        auto& field = h.LoadField();
        field.SetValue(206, 0, QString::fromUtf16(c.Sep), nullptr);
        // The separator has to be set before the number, as it decides how the number is written:
        // 2.5 with "." gives "2.5". A whole number such as 12 gets no separator at all.
        field.SetValue(97, c.Set, {}, nullptr);
        EXPECT_EQ(field.Text(), QString::fromUtf16(c.Text));
    }
    auto& field = LoadField();
    // Reading skips the space between the digit groups and takes the comma as the decimal
    // separator, so this is 1250.5.
    field.SetText(QStringLiteral("1 250,5"));
    EXPECT_EQ(Number(field, 97), 1250.5);
}

TEST_F(TTextfieldField, EnterAndTheCaretKeysTreatALineBreakWhole)
{
    // Tall enough for the second line.
    auto& field = LoadField([](TDGObjTextfield& f) {
        f.SetPropsFromText(u"EnableEnterKey:1\r");
        f.SetSize(200, 80);
    });
    // Enter is one key but two characters in the text: "a\r\nb" has length 4 and the caret ends at
    // 4.
    Type(QStringLiteral("a\rb"));
    EXPECT_EQ(field.Text(), QStringLiteral("a\r\nb"));
    constexpr uint16_t vkLeft = 37, vkDelete = 46;
    field.KeyDown(vkLeft, 0);
    // The first Left goes from 4 to 3, before the "b"; this one crosses both characters of the
    // break and lands on 1. Stopping at 2 would leave the caret inside the break, where an edit
    // could split it.
    field.KeyDown(vkLeft, 0);
    EXPECT_EQ(field.CharPos(), 1);
    // Delete likewise removes both characters of the break at once, which joins the lines to "ab".
    field.KeyDown(vkDelete, 0);
    EXPECT_EQ(field.Text(), QStringLiteral("ab"));
}

}  // namespace
}  // namespace kv::test
