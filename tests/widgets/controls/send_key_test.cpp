/*
 * Sends keys by code and checks what the widget with the focus makes of them. No call names a
 * target, so each test first activates a window and gives a widget in it the focus. A line edit
 * shows the effect on text, caret and selection; a bare widget that records its key presses shows
 * what arrives where there is no text to edit.
 */
#include "widgets/controls/send_key.h"

#include "keyboard_support.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace kv {
namespace {

struct TForm {
    QWidget window;
    QLineEdit edit{&window};
    TForm()
    {
        window.resize(300, 100);
        test::Activate(window);
        edit.setFocus();
    }
};

TEST(SendKey, EditsTheFocusedLineAtItsCaret)
{
    struct Case {
        const char* name;
        QString text;
        int selectFrom, selectTo;  // the caret is at selectTo
        uint16_t key;
        QChar keyChar;
        // True takes away the letter before the caret before the new one goes in; at the start
        // there is none, so the letter is only inserted.
        bool replace;
        QString result;
        int caret;
    };
    const QChar bs(8);
    const Case cases[] = {
        {"a letter at the end", u"ab"_qs, 2, 2, 0, u'c', false, u"abc"_qs, 3},
        {"a letter in the middle", u"ab"_qs, 1, 1, 0, u'x', false, u"axb"_qs, 2},
        {"Backspace at the start", u"ab"_qs, 0, 0, 8, bs, false, u"ab"_qs, 0},
        {"Backspace", u"ab"_qs, 2, 2, 8, bs, false, u"a"_qs, 1},
        {"Backspace takes only the selection", u"abcd"_qs, 1, 3, 8, bs, false, u"ad"_qs, 1},
        {"a letter replaces the selection", u"abcd"_qs, 3, 1, 0, u'x', false, u"axd"_qs, 2},
        {"an accent replaces the letter before the caret", u"xa"_qs, 2, 2, 0, u'â', true, u"xâ"_qs, 2},
        {"an accent at the start is inserted", u"ab"_qs, 0, 0, 0, u'â', true, u"âab"_qs, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form;
        form.edit.setText(c.text);
        // A negative length selects backwards: 3 to 1 gives a length of -2, which selects "bc" and
        // leaves the caret at 1. A length of 0 only places the caret.
        form.edit.setSelection(c.selectFrom, c.selectTo - c.selectFrom);
        // Without the focus here the key would go elsewhere and the checks below would say
        // nothing.
        ASSERT_EQ(QApplication::focusWidget(), &form.edit);
        SendKey(c.key, c.keyChar, c.replace);
        EXPECT_EQ(form.edit.text(), c.result);
        EXPECT_EQ(form.edit.cursorPosition(), c.caret);
        EXPECT_FALSE(form.edit.hasSelectedText());
    }
}

TEST(SendKey, TheLinesOwnRulesDecide)
{
    TForm form;
    QIntValidator digits;
    form.edit.setValidator(&digits);
    // setText leaves the caret at the end, so the 3 sent below makes 123.
    form.edit.setText(u"12"_qs);
    SendKey(0, u'a', false);
    EXPECT_EQ(form.edit.text(), u"12"_qs);
    SendKey(0, u'3', false);
    EXPECT_EQ(form.edit.text(), u"123"_qs);
}

TEST(SendKey, EnterAndCaretKeysArriveAsKeyPresses)
{
    TForm form;
    form.edit.setText(u"abc"_qs);
    QSignalSpy returned(&form.edit, &QLineEdit::returnPressed);
    SendKey(13, QChar(13), false);
    EXPECT_EQ(returned.count(), 1);
    EXPECT_EQ(form.edit.text(), u"abc"_qs);

    // The order matters, as each key starts from the caret the last one left: to the start, one
    // right to 1, to the end at 3, one left to 2.
    const std::pair<uint16_t, int> carets[] = {{36, 0}, {39, 1}, {35, 3}, {37, 2}};
    for (const auto& [key, caret] : carets) {
        SendCaretKey(key);
        EXPECT_EQ(form.edit.cursorPosition(), caret) << "key " << key;
    }
}

// A control without text of its own: it only hears key presses.
class TKeyListener : public QWidget {
public:
    using QWidget::QWidget;
    QStringList heard;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Backspace is noted by its key code, since its text, if it has one, is no readable
        // letter.
        heard.append(event->key() == Qt::Key_Backspace ? u"BS"_qs : event->text());
    }
};

TEST(SendKey, AControlWithoutTextHearsKeys)
{
    QWidget window;
    TKeyListener listener(&window);
    listener.setFocusPolicy(Qt::StrongFocus);
    test::Activate(window);
    listener.setFocus();
    SendKey(0, u'a', false);
    // With no text to reach into, the replacement comes as two presses: a Backspace for the old
    // letter, then the new one.
    SendKey(0, u'ă', true);
    EXPECT_EQ(listener.heard, (QStringList{u"a"_qs, u"BS"_qs, u"ă"_qs}));

    listener.clearFocus();
    SendKey(0, u'b', false);
    EXPECT_EQ(listener.heard.size(), 3) << "nothing without a focus widget";
}

}  // namespace
}  // namespace kv
