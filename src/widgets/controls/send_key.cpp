#include "widgets/controls/send_key.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace kv {

namespace {

constexpr char16_t Backspace = 8;

Qt::Key QtKey(uint16_t key)
{
    switch (key) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    case 35: return Qt::Key_End;
    case 36: return Qt::Key_Home;
    case 37: return Qt::Key_Left;
    case 39: return Qt::Key_Right;
    default: return Qt::Key_unknown;
    }
}

// Sent, not posted: the next key reads the text and caret this one left.
void Press(QWidget& target, uint16_t key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, QtKey(key), Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &event);
}

bool HasTextService(QWidget& widget)
{
    return widget.testAttribute(Qt::WA_InputMethodEnabled) &&
        widget.inputMethodQuery(Qt::ImSurroundingText).isValid();
}

// Replaces the characters [from, to) of the widget's text by `text`; the
// caret ends after it.
void ReplaceRange(QWidget& target, bool selected, int from, int to, const QString& text)
{
    if (selected) {
        // Collapse a selection to its end first: an input method's commit
        // would otherwise delete the selection on its own.
        QInputMethodEvent place(QString(), {{QInputMethodEvent::Selection, to, 0, QVariant()}});
        QCoreApplication::sendEvent(&target, &place);
    }
    if (text.isEmpty() && from == to)
        return;
    QInputMethodEvent edit;
    edit.setCommitString(text, from - to, to - from);
    QCoreApplication::sendEvent(&target, &edit);
}

}  // namespace

void SendKey(uint16_t key, QChar keyChar, bool replace)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    if (key == 13) {
        Press(*target, 13, QString(keyChar));
        return;
    }
    if (!HasTextService(*target)) {
        if (replace)
            Press(*target, 8, QString(QChar(Backspace)));
        Press(*target, key, QString(keyChar));
        return;
    }
    const int caret = target->inputMethodQuery(Qt::ImCursorPosition).toInt();
    const int anchor = target->inputMethodQuery(Qt::ImAnchorPosition).toInt();
    int from = std::min(caret, anchor);
    const int to = std::max(caret, anchor);
    if (keyChar == QChar(Backspace)) {
        // With a selection, Backspace takes the selection and nothing more.
        if (from == to && from > 0)
            --from;
        ReplaceRange(*target, anchor != caret, from, to, QString());
        return;
    }
    if (replace && from > 0)
        --from;
    ReplaceRange(*target, anchor != caret, from, to, QString(keyChar));
}

void SendCaretKey(uint16_t key)
{
    if (QWidget* target = QApplication::focusWidget())
        Press(*target, key, QString());
}

}  // namespace kv
