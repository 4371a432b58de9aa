/*
 * Shows an on-screen keyboard in a window with a line edit, taps its keys by caption with mouse
 * clicks, and checks the geometry, the slide, the accent rows and the text typed. Time stands
 * still unless a test advances the form's clock, and the slide moves when a test calls its tick,
 * so positions in mid-slide are exact. The form activates its window and focuses the edit before
 * any key is tapped, because keys go to the widget with the focus. The last test uses the
 * program's shared keyboard instead of a form's own.
 */
#include "widgets/controls/yol_keyboard_control.h"

#include "keyboard_support.h"
#include "test_support.h"
#include "widgets/controls/accent_rows.h"
#include "widgets/controls/dex_button.h"
#include "widgets/controls/on_screen_keyboard.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kv {
namespace {

struct TForm {
    // The keyboard reads this clock as long as it lives, so the clock comes first here and is
    // destroyed after it.
    TManualClock clock;
    QWidget window;
    QLineEdit edit{&window};
    TYolKeyboardControl keyboard{nullptr, clock};
    // Calls in the order they came: true for shown, false for hidden, with the keyboard's
    // rectangle on the screen.
    std::vector<std::pair<bool, QRect>> told;

    explicit TForm(QSize size = QSize(484, 600))
    {
        window.resize(size);
        test::Activate(window);
        edit.setFocus();
        keyboard.OnVirtualKeyboardShown = [this](TYolKeyboardControl&, bool visible, const QRect& r) {
            told.emplace_back(visible, r);
        };
        keyboard.OnVirtualKeyboardHidden = keyboard.OnVirtualKeyboardShown;
    }
    void Finish()
    {
        // A slide is half done after 100 ms, so 200 ms brings it to its end, and one tick is
        // enough to put the keyboard there.
        clock.Advance(200);
        keyboard.SlideTick();
    }
    void Tap(const QString& caption)
    {
        TDexButton* key = keyboard.FindKey(caption);
        // A failed assertion returns from this helper only; the test that called it goes on.
        ASSERT_NE(key, nullptr) << caption.toStdString();
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
};

TEST(YolKeyboard, KeysShareTheWidth)
{
    struct Case {
        float width, u, g, w;
    };
    // u is a tenth of the width less 8, and w is u less the gap: (484 - 8) / 10 = 47.6, and 47.6 -
    // 2 = 45.6. The widths 484 and 488 stand on both sides of the change from the narrow gap to
    // the wide one.
    const Case cases[] = {{484, 47.6f, 2, 45.6f}, {600, 59.2f, 4, 55.2f}, {488, 48, 4, 44}};
    for (const Case& c : cases) {
        const TKeyMetrics m = TKeyMetrics::ForWidth(c.width, 44, 4);
        EXPECT_FLOAT_EQ(m.u, c.u) << c.width;
        EXPECT_EQ(m.g, c.g) << c.width;
        EXPECT_FLOAT_EQ(m.w, c.w) << c.width;
    }
}

TEST(YolKeyboard, EachLayoutHasItsHeight)
{
    struct Case {
        const char* name;
        int formHeight;
        int type;
        int height;
    };
    // Heights follow from the rows: the numbers have three of 44 + 4 and 8 more, 152. For the
    // letters, a window 399 high is already low enough to get the smaller keys.
    const Case cases[] = {{"letters", 600, 0, 252},
                          {"letters on a low window", 399, 0, 220},
                          {"numbers", 600, 1, 152},
                          {"phone", 600, 2, 196}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(QSize(484, c.formHeight));
        if (c.type == 0)
            form.keyboard.ShowNormalKeyboard();
        else if (c.type == 1)
            form.keyboard.ShowNumbersKeyboard();
        else
            form.keyboard.ShowPhoneKeyboard();
        EXPECT_EQ(form.keyboard.CurrentType(), c.type);
        EXPECT_EQ(form.keyboard.height(), c.height);
        EXPECT_EQ(form.keyboard.width(), 484) << "the window's width";
        // The keyboard was made without a parent, so showing it is what put it into the active
        // window.
        EXPECT_EQ(form.keyboard.parentWidget(), &form.window);
    }
}

TEST(YolKeyboard, NumbersAndThePhoneKeepTheKeysOfTheLastLetters)
{
    // Only the letters fit their keys to the window: a low window gives
    // 40-unit keys with 2-unit gaps, and the numbers that follow keep them.
    TForm form(QSize(484, 399));
    // This must come before the letters, while the key sizes are still the first ones; afterwards
    // the same layout is 134 high.
    form.keyboard.ShowNumbersKeyboard();
    EXPECT_EQ(form.keyboard.height(), 152) << "before any letters: 44 and 4";
    form.keyboard.ShowNormalKeyboard();
    EXPECT_EQ(form.keyboard.height(), 220);
    form.keyboard.ShowNumbersKeyboard();
    EXPECT_EQ(form.keyboard.height(), 3 * (40 + 2) + 8);
    form.keyboard.ShowPhoneKeyboard();
    EXPECT_EQ(form.keyboard.height(), 196) << "the phone pad keeps its own height";
}

TEST(YolKeyboard, KeysLieWhereTheRowsPutThem)
{
    TForm form;
    form.keyboard.ShowNormalKeyboard();
    // u 47.6, w 45.6; rows below the 52-unit top bar, 48 units apart; Enter
    // 68.4 wide ends 4 + g from the right edge.
    const std::pair<const char*, QRect> keys[] = {
        {"q", QRect(4, 56, 46, 44)},    {"p", QRect(432, 56, 46, 44)},  {"a", QRect(27, 104, 45, 44)},
        {"123", QRect(4, 200, 46, 44)}, {"?", QRect(362, 200, 46, 44)}, {"↵", QRect(410, 200, 68, 44)},
    };
    // Worked for p, the tenth key: 4 + 9 * 47.6 = 432.4. The row of 123 is the fourth: 52 + 4 + 3
    // * 48 = 200. Enter ends at 410 + 68 = 478, which is 484 - (4 + 2).
    for (const auto& [caption, rect] : keys) {
        const TDexButton* key = form.keyboard.FindKey(QString::fromUtf8(caption));
        ASSERT_NE(key, nullptr) << caption;
        EXPECT_EQ(key->geometry(), rect) << caption;
    }
    // FindKey answers with null for a key whose layout is not on show, so the lookups below tell
    // which layout is up.
    EXPECT_EQ(form.keyboard.FindKey(u"1"_qs), nullptr) << "other layouts are hidden";
    form.Tap(u"123"_qs);
    EXPECT_NE(form.keyboard.FindKey(u"@"_qs), nullptr);
    EXPECT_EQ(form.keyboard.CurrentType(), 0) << "switching layouts keeps the type";
    form.Tap(u"#+-"_qs);
    EXPECT_NE(form.keyboard.FindKey(u"€"_qs), nullptr);
    form.Tap(u"ABC"_qs);
    EXPECT_NE(form.keyboard.FindKey(u"q"_qs), nullptr);
}

TEST(YolKeyboard, ItSlidesInOnceAndOutAgain)
{
    TForm form;
    form.keyboard.ShowNormalKeyboard();
    EXPECT_TRUE(form.keyboard.IsVisible());
    EXPECT_EQ(form.keyboard.y(), 600) << "starts just below the window";
    form.clock.Advance(100);
    form.keyboard.SlideTick();
    EXPECT_EQ(form.keyboard.y(), 600 - 126);
    form.Finish();
    EXPECT_EQ(form.keyboard.y(), 600 - 252);
    EXPECT_FALSE(form.keyboard.Sliding());

    form.keyboard.ShowNormalKeyboard();
    EXPECT_FALSE(form.keyboard.Sliding()) << "a second show only tells the window again";
    // One call from each show: the second sends the rectangle again though nothing moves.
    ASSERT_EQ(form.told.size(), 2u);
    // The handler gets screen coordinates; 348 is the keyboard's resting top, 600 - 252.
    const QRect shown(form.window.mapToGlobal(QPoint(0, 348)), QSize(484, 252));
    EXPECT_EQ(form.told[1], std::make_pair(true, shown));

    form.keyboard.HideKeyboard();
    // IsVisible tells whether the keyboard is wanted and turns false at once, while Qt's own
    // isVisible below is checked only after the slide out. The hide handler, too, has already been
    // called by now, with the place the keyboard is leaving.
    EXPECT_FALSE(form.keyboard.IsVisible());
    ASSERT_EQ(form.told.size(), 3u);
    EXPECT_EQ(form.told[2], std::make_pair(false, shown));
    form.Finish();
    EXPECT_FALSE(form.keyboard.isVisible());
    // Once out, it leaves the window, which then no longer owns it.
    EXPECT_EQ(form.keyboard.parentWidget(), nullptr);
}

TEST(YolKeyboard, AccentRowsFollowTheTypedLetter)
{
    TForm form;
    form.keyboard.ShowNormalKeyboard();
    form.Finish();
    form.Tap(u"a"_qs);
    EXPECT_EQ(form.keyboard.AccentRow(), AccentRowFor(u"a"_qs));
    EXPECT_EQ(form.keyboard.AccentRow().size(), 7);
    EXPECT_EQ(form.keyboard.FindKey(u"⇤"_qs), nullptr) << "the row takes the caret keys' place";
    form.Tap(u"â"_qs);
    EXPECT_EQ(form.keyboard.AccentRow(), (QStringList{u"ấ"_qs, u"ầ"_qs, u"ẩ"_qs, u"ẫ"_qs, u"ậ"_qs}));
    form.Tap(u"ấ"_qs);
    // Three taps leave one letter: a, then â in its place, then ấ in place of that.
    EXPECT_EQ(form.edit.text(), u"ấ"_qs) << "each accent replaced the letter before the caret";
    EXPECT_EQ(form.edit.cursorPosition(), 1);

    form.Tap(u"t"_qs);
    EXPECT_TRUE(form.keyboard.AccentRow().isEmpty());
    EXPECT_NE(form.keyboard.FindKey(u"⇤"_qs), nullptr);

    // Shift for one key: a capital opens the capital row, and Ê opens no second one.
    form.Tap(u"⇧"_qs);
    EXPECT_TRUE(form.keyboard.ShiftKey().IsPressed());
    form.Tap(u"E"_qs);
    EXPECT_FALSE(form.keyboard.ShiftKey().IsPressed());
    EXPECT_NE(form.keyboard.FindKey(u"e"_qs), nullptr) << "back to small letters";
    const QStringList capitals = {u"Ê"_qs, u"É"_qs, u"È"_qs, u"Ẻ"_qs, u"Ẽ"_qs, u"Ẹ"_qs};
    EXPECT_EQ(form.keyboard.AccentRow(), capitals);
    form.Tap(u"Ê"_qs);
    // A capital has no tone row, so the row stays open instead of closing or changing.
    EXPECT_EQ(form.keyboard.AccentRow(), capitals);
    EXPECT_EQ(form.edit.text(), u"ấtÊ"_qs);

    form.Tap(u"d"_qs);
    EXPECT_EQ(form.keyboard.AccentRow(), QStringList{u"đ"_qs});
    // This key closes the row and types nothing: the text checked last still has the d followed
    // directly by the o.
    form.Tap(u"✕"_qs);
    EXPECT_TRUE(form.keyboard.AccentRow().isEmpty());

    // The switch is shared by the whole program, so it goes back on right after the tap, before a
    // check can fail and before another test runs.
    AccentKeys = false;
    form.Tap(u"o"_qs);
    AccentKeys = true;
    EXPECT_TRUE(form.keyboard.AccentRow().isEmpty());
    EXPECT_EQ(form.edit.text(), u"ấtÊdo"_qs);

    QImage shot(form.keyboard.size(), QImage::Format_ARGB32);
    form.keyboard.render(&shot);
    EXPECT_TRUE(shot.save(test::OutputPath(u"yol_keyboard.png"_qs)));
}

TEST(YolKeyboard, TheAccentTablesHoldOneLetterPerKey)
{
    const std::pair<const char*, int> rows[] = {{"a", 7}, {"e", 6}, {"i", 5}, {"o", 7}, {"u", 6}, {"y", 5},
                                                {"d", 1}, {"A", 7}, {"E", 6}, {"I", 5}, {"O", 7}, {"U", 6},
                                                {"Y", 5}, {"D", 1}, {"b", 0}, {"ab", 0}};
    for (const auto& [typed, count] : rows)
        EXPECT_EQ(AccentRowFor(QString::fromUtf8(typed)).size(), count) << typed;
    for (const QChar ch : u"âăêôơư"_qs)
        EXPECT_EQ(ToneRowFor(ch).size(), 5);
    EXPECT_TRUE(ToneRowFor(u'Â').isEmpty()) << "capitals open no second row";
}

TEST(YolKeyboard, TheReturnKindAndTheEmailQuoteChangeTheirKeys)
{
    TForm form;
    form.keyboard.ShowNormalKeyboard();
    form.keyboard.SetReturnKeyType(TReturnKeyType::Search);
    EXPECT_NE(form.keyboard.FindKey(u"Tìm"_qs), nullptr);
    form.keyboard.SetABCType(true);
    // With this setting the @ can be tapped from the letters, with no tap on 123 before it.
    form.Tap(u"@"_qs);
    EXPECT_EQ(form.edit.text(), u"@"_qs);
}

TEST(YolKeyboard, TheWidthWatchFollowsTheWindow)
{
    TForm form;
    form.keyboard.ShowNormalKeyboard();
    form.Finish();
    form.window.resize(600, 380);
    // The timer's handler is called by hand, so the test need not wait for it. The window is now
    // low, so the keyboard is 220 high, and its keys are (600 - 8) / 10 - 4 = 55.2 wide.
    form.keyboard.Timer1Timer();
    EXPECT_EQ(form.keyboard.geometry(), QRect(0, 380 - 220, 600, 220));
    EXPECT_FLOAT_EQ(form.keyboard.Metrics().w, 55.2f);
}

TEST(YolKeyboard, TheProgramsKeyboardIsMadeOnTheFirstRequest)
{
    QWidget window;
    window.resize(400, 500);
    test::Activate(window);
    EXPECT_TRUE(KeyboardWanted());
    // No keyboard has been asked for here yet, so its bounds are an empty rectangle.
    EXPECT_EQ(OnScreenKeyboardBounds(), QRect());
    // The number asked for is not the type that CurrentType reports: 3 brings type 2, the phone
    // pad, and 0 below puts the keyboard away.
    ShowOnScreenKeyboard(3, false);
    ASSERT_NE(OnScreenKeyboard(), nullptr);
    EXPECT_EQ(OnScreenKeyboard()->CurrentType(), 2);
    EXPECT_TRUE(OnScreenKeyboardVisible());
    ShowOnScreenKeyboard(0, false);
    EXPECT_FALSE(OnScreenKeyboardVisible());
    HideOnScreenKeyboard();
}

}  // namespace
}  // namespace kv
