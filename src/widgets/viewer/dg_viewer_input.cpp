/*
 * Turns Qt's mouse, wheel, touch and key events into calls on the player, and feeds the gesture
 * recogniser whose results go along with each release. Press, move and release take one of two
 * paths: the mouse handlers while FMultiTouchEnabled is off, the touch tracker's callbacks while
 * it is on. Both pass positions through Shifted, so the player and the recogniser work in the
 * picture's coordinates. FLeftDown and FNavigating carry state from a press to its release. Keys
 * reach the player as typed characters or key-downs and, where they map to one, also as a held
 * scene key.
 */
#include "graphics/input/gesture_recognizer.h"
#include "scene/keys/key_map.h"
#include "widgets/viewer/dg_viewer.h"
#include "widgets/viewer/edge_navigation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace kv {

namespace {

// The character a key typed, or none: Qt also names control characters
// (Backspace, Enter, Escape, Tab) as the key's text, which type nothing.
QChar TypedChar(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return QChar();
    // Just the first UTF-16 unit counts: a key whose text is "ab" types "a". Space, 32, is the
    // lowest code that passes.
    const QChar c = text.front();
    return c.unicode() < 32 || c.unicode() == 127 ? QChar() : c;
}

}  // namespace

TMouseGestureInfo TDGViewer::GestureInfo() const
{
    const TGestureRecognizer& g = *FGestures;
    return {g.SwipedX(), g.SwipedY(), float(g.VelocityX()), float(g.VelocityY()), g.JustTapped()};
}

// --- mouse: every button alike ---

void TDGViewer::mousePressEvent(QMouseEvent* event)
{
    if (FMultiTouchEnabled)
        return;
    FLeftDown = false;
    // FVKScroll is 0 or negative: with the picture moved up by 60, a press at y 100 becomes y 160.
    const QPointF p = Shifted(event->position());
    const bool taken = FPlayer->GestureDown(p);
    EndTypingAway(p);
    if (FAutoNavigate && !taken)
        EdgeTap(float(p.x()));
    FGestures->MouseDown(float(p.x()), float(p.y()), nullptr);
    // Set last, so a release handled while the calls above still run is skipped.
    FLeftDown = true;
}

// Qt sends the second press of a double click as this event in place of a
// press; it reaches neither the player's press nor the recogniser, and its
// release is skipped with it.
void TDGViewer::mouseDoubleClickEvent(QMouseEvent*)
{
    FLeftDown = false;
    FPlayer->DoubleClick();
}

void TDGViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (FMultiTouchEnabled)
        return;
    const QPointF p = Shifted(event->position());
    FPlayer->GestureMove(p);
    FGestures->MouseMove(float(p.x()), float(p.y()));
    setCursor(FPlayer->ControlCursor());
}

void TDGViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (FMultiTouchEnabled || !FLeftDown)
        return;
    FLeftDown = false;
    const QPointF p = Shifted(event->position());
    // The recogniser must see the release first, because GestureInfo reads the swipe, velocity and
    // tap from it.
    FGestures->MouseUp(float(p.x()), float(p.y()));
    TMouseGestureInfo info = GestureInfo();
    FPlayer->GestureUp(p, info);
    // Done whatever FAutoNavigate says now, so an edge key still comes up if the setting was
    // turned off during the press.
    EdgeRelease();
    if (FAutoNavigate)
        for (int key : SwipeKeys(FGestures->SwipedX(), FGestures->SwipedY(), info.VelocityX, info.VelocityY))
            FPlayer->PerformKeyEvent(key, true);
}

void TDGViewer::EdgeTap(float x)
{
    FNavigating = EdgeTapKey(x, float(width()));
    if (FNavigating)
        FPlayer->SetKeyState(FNavigating, true);
}

void TDGViewer::EdgeRelease()
{
    if (FNavigating)
        FPlayer->SetKeyState(FNavigating, false);
    FNavigating = 0;
}

void TDGViewer::wheelEvent(QWheelEvent* event)
{
    // One notch is 120, as the scenes were made for.
    FPlayer->MouseWheel(event->angleDelta().y());
}

void TDGViewer::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    FPlayer->DoMouseLeave();
}

// --- touch ---

bool TDGViewer::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: return TouchEvent(event);
    default: return QWidget::event(event);
    }
}

bool TDGViewer::TouchEvent(QEvent* event)
{
    auto* touch = static_cast<QTouchEvent*>(event);
    QList<QPointF> points;
    // A press outranks a release, in either order: a finger lifting as another lands gives taDown.
    // With neither, the event is a move.
    int action = taMove;
    for (const QEventPoint& point : touch->points()) {
        points.append(point.position());
        if (point.state() == QEventPoint::Pressed)
            action = taDown;
        else if (point.state() == QEventPoint::Released && action != taDown)
            action = taUp;
    }
    // The end of the sequence overrides the points' own states, so a cancelled touch also counts
    // as an up.
    if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel)
        action = taUp;
    HandleMultiTouch(points, action);
    event->accept();
    return true;
}

void TDGViewer::HandleMultiTouch(const QList<QPointF>& touches, int action)
{
    if (FMultiTouchEnabled && FPlayer->Active())
        FTouchManager.TouchEvent(touches, action);
}

void TDGViewer::DoTouchDown(TDGTouchItem& item)
{
    const QPointF p = Shifted(item.Location());
    FPlayer->TouchDown(item, p);
    // The recogniser follows the first finger alone; the player gets them all.
    if (item.FirstFinger())
        FGestures->MouseDown(float(p.x()), float(p.y()), nullptr);
}

void TDGViewer::DoTouchMove(TDGTouchItem& item)
{
    const QPointF p = Shifted(item.Location());
    FPlayer->TouchMove(item, p);
    if (item.FirstFinger())
        FGestures->MouseMove(float(p.x()), float(p.y()));
}

void TDGViewer::DoTouchUp(TDGTouchItem& item)
{
    const QPointF p = Shifted(item.Location());
    TMouseGestureInfo info;
    // Other fingers hand over the info as constructed, not the first finger's gesture.
    if (item.FirstFinger()) {
        FGestures->MouseUp(float(p.x()), float(p.y()));
        info = GestureInfo();
    }
    FPlayer->TouchUp(item, p, info);
}

// --- keys ---

void TDGViewer::keyPressEvent(QKeyEvent* event)
{
    uint16_t key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == vkHardwareBack) {
        FPlayer->GoBack();
        return;
    }
    // The volume keys stay the system's.
    if (key == vkVolumeDown || key == vkVolumeUp) {
        event->ignore();
        return;
    }
    const QChar typed = TypedChar(*event);
    if (!typed.isNull()) {
        FPlayer->KeyPress(typed);
        if (typed == u' ')
            key = vkSpace;
    } else if (key == vkBack || key == vkReturn) {
        // TypedChar filtered these two out as control characters, so they are sent here by their
        // key codes.
        FPlayer->KeyPress(QChar(key));
    } else {
        FPlayer->KeyDown(key, ShiftStateOf(event->modifiers()));
    }
    // Runs after typing too, so one key can both type and hold a scene key; 0 means it has none.
    if (const int sceneKey = SceneKeyOf(key))
        FPlayer->SetKeyState(sceneKey, true);
}

void TDGViewer::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats as releases and presses; it is up only at the end.
    if (event->isAutoRepeat())
        return;
    uint16_t key = VirtualKeyOf(event->key(), event->modifiers());
    if (key == vkVolumeDown || key == vkVolumeUp) {
        event->ignore();
        return;
    }
    // Mirrors the press, where a typed space became vkSpace; otherwise the scene key set there
    // could stay down.
    if (event->text() == QStringLiteral(" "))
        key = vkSpace;
    if (const int sceneKey = SceneKeyOf(key)) {
        FPlayer->SetKeyState(sceneKey, false);
        if (key == vkControl)
            FButtons.ReleaseCtrl();
    }
}

}  // namespace kv
