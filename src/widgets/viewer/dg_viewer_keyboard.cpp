/*
 * Decides when a soft keyboard is asked for, of which kind, and how far the picture moves so that
 * the keyboard does not cover the focused field. Focus changes and points outside the field lead
 * to RequestKeyboard, which turns either to the host's callbacks or to the on-screen keyboard.
 * That keyboard reports back through KeyboardShown and KeyboardHidden, which set FVKScroll and
 * repaint.
 */
#include "widgets/controls/on_screen_keyboard.h"
#include "widgets/controls/yol_keyboard_control.h"
#include "widgets/viewer/dg_viewer.h"

#include <QApplication>
#include <QPointer>

namespace kv {

TDGObjBase* TDGViewer::FocusedObject() const
{
    // The main scene wins: the sub scene's focus counts only while the main scene has none.
    if (TDGObjBase* obj = FPlayer->MainScene().FocusedObj())
        return obj;
    return FPlayer->SubScene().FocusedObj();
}

bool TDGViewer::WantsKeyboard() const
{
    return FUseCustomKeyboard || KeyboardWanted();
}

// Kind 0 hides, 1 asks for letters, 2 for numbers.
void TDGViewer::RequestKeyboard(uint8_t kind)
{
    if (FUseCustomKeyboard) {
        if (kind == 0) {
            if (OnCustomKeyboardHide)
                OnCustomKeyboardHide(this);
        } else if (OnCustomKeyboardShow) {
            OnCustomKeyboardShow(this, kind == 2);
        }
        // A host with its own keyboard gets nothing else, even when it has set no callback.
        return;
    }
    ShowOnScreenKeyboard(kind, FSmallKeyboard);
    // The on-screen keyboard tells its window where it is; this viewer
    // moves its picture out of the way.
    if (TYolKeyboardControl* keyboard = OnScreenKeyboard()) {
        // The callbacks stay on the keyboard and may run after this viewer is gone; the QPointer
        // is then null and they do nothing.
        QPointer<TDGViewer> self(this);
        keyboard->OnVirtualKeyboardShown = [self](TYolKeyboardControl&, bool, const QRect& bounds) {
            if (self)
                self->KeyboardShown(bounds);
        };
        keyboard->OnVirtualKeyboardHidden = [self](TYolKeyboardControl&, bool, const QRect&) {
            if (self)
                self->KeyboardHidden();
        };
    }
}

void TDGViewer::DoFocusChanged(TDGObjBase* focused)
{
    // What was being composed belonged to the field that had the focus.
    if (!FPreedit.isEmpty()) {
        FPreedit.clear();
        update();
    }
    // Comes before the return below, so the input method hears of the new field even where no soft
    // keyboard is wanted.
    InputMethodChanged();
    if (!WantsKeyboard())
        return;
    // An object that takes no keys makes no request and leaves the keyboard as it is.
    if (!focused)
        RequestKeyboard(0);
    else if (focused->NeedsKeys())
        RequestKeyboard(focused->UsesKeyNumbers() ? 2 : 1);
    if (!FUseCustomKeyboard)
        AnnounceOnScreenKeyboard();
}

void TDGViewer::EndTypingAway(QPointF p)
{
    TDGObjBase* focused = FocusedObject();
    if (!focused || !focused->NeedsKeys() || !WantsKeyboard())
        return;
    const TRectF r = focused->ObjRect();
    const TPointF scale = FPlayer->SceneScale();
    if (!QRectF(QPointF(r.Left * scale.X, r.Top * scale.Y), QPointF(r.Right * scale.X, r.Bottom * scale.Y))
             .contains(p))
        RequestKeyboard(0);
}

void TDGViewer::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    TDGObjBase* focused = FocusedObject();
    if (focused && KeyboardWanted() && !OnScreenKeyboardVisible() && focused->NeedsKeys())
        RequestKeyboard(focused->UsesKeyNumbers() ? 2 : 1);
}

void TDGViewer::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    HideOnScreenKeyboard();
}

// Measured from the field's unscrolled place, so repeated calls do not add up. With the field's
// bottom at 700 and the keyboard's top at 600 on the screen, FVKScroll becomes -100 and the field
// ends where the keyboard starts; without an overlap it stays 0.
void TDGViewer::KeyboardShown(const QRect& vkBounds)
{
    FVKScroll = 0;
    TDGObjBase* focused = FocusedObject();
    if (focused && QApplication::focusWidget() == this) {
        const TRectF r = focused->ObjRect();
        const TPointF scale = FPlayer->SceneScale();
        const QPointF topLeft = mapToGlobal(QPointF(r.Left * scale.X, r.Top * scale.Y));
        const QPointF bottomRight = mapToGlobal(QPointF(r.Right * scale.X, r.Bottom * scale.Y));
        const QRect screen = QRectF(topLeft, bottomRight).toRect();
        if (screen.intersects(vkBounds))
            FVKScroll = float(vkBounds.top() - (screen.y() + screen.height()));
    }
    update();
}

void TDGViewer::KeyboardHidden()
{
    FVKScroll = 0;
    update();
}

void TDGViewer::DoFocusedObjMoved()
{
    InputMethodChanged();
    if (OnScreenKeyboardVisible())
        KeyboardShown(OnScreenKeyboardBounds());
}

}  // namespace kv
