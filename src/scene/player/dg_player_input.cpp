/*
 * Takes pointer, touch and key events in control coordinates, converts positions to scene pixels
 * and offers each event to the main scene, the sub scene or both. Presses and moves go through an
 * order that stops at the first taker, while releases may reach both scenes. A press leaves state
 * behind that the matching release reads and clears, and a move stores the position that double
 * clicks and the wheel use later. Calls that can run scripts hold an entry guard, so replaced
 * scenes outlive the call.
 */
#include "platform/rounding.h"
#include "scene/player/dg_player.h"
#include "scene/touch/touch_item.h"

namespace kv {

TPointF TDGPlayer::ToScene(QPointF pt) const
{
    // At scale 2, a control position of 300 becomes 150 in the scene.
    return {float(pt.x() / FScaleX), float(pt.y() / FScaleY)};
}

bool TDGPlayer::GestureDown(QPointF pt)
{
    TEntry entry(*this);
    // Set before the area check, so the matching release answers true even when no scene saw the
    // press.
    FGestureDowned = true;
    if (NoArea())
        return false;
    const TPointF p = ToScene(pt);
    // A release on a control without area returns before clearing this, so an old value may still
    // be here.
    FSubPressed = false;
    return InOrder(FMainScene->SubSceneBelow, [&](TDGScene& scene) {
        const bool took = scene.MouseDown(p.X, p.Y);
        FSubPressed = took && &scene == FSubScene.get();
        return took;
    });
}

bool TDGPlayer::GestureMove(QPointF pt)
{
    TEntry entry(*this);
    if (NoArea())
        return false;
    const TPointF p = ToScene(pt);
    FLastMousePos = p;
    const QPoint control = pt.toPoint();
    // Starts from the whole control pixel, while p keeps the fraction: at scale 2, x 10.6 gives
    // 5.3 in p, but 11 / 2 = 5.5 before rounding here.
    FCursorPos =
        QPoint(RoundHalfEven<int32_t>(control.x() / FScaleX), RoundHalfEven<int32_t>(control.y() / FScaleY));
    TDGScene* taker = nullptr;
    const auto move = [&](TDGScene& scene) {
        const bool took = scene.MouseMove(p.X, p.Y);
        if (took)
            taker = &scene;
        return took;
    };
    AskForMove(move);
    // Also runs when no scene took the move, which brings back the default cursor.
    ChooseCursor(taker);
    return taker != nullptr;
}

bool TDGPlayer::GestureUp(QPointF pt, TMouseGestureInfo& gesture)
{
    TEntry entry(*this);
    const bool downed = FGestureDowned;
    FGestureDowned = false;
    if (NoArea())
        return downed;
    const TPointF p = ToScene(pt);
    // A sub scene below that took the press gets its release too, or its
    // object would stay pressed.
    if ((FModalSub || FSubPressed) && SubLive())
        FSubScene->MouseUp(p.X, p.Y, gesture);
    FSubPressed = false;
    // The main scene hears the release even if the sub scene had it first; both fill the same
    // gesture, the main scene last.
    FMainScene->MouseUp(p.X, p.Y, gesture);
    return downed;
}

bool TDGPlayer::TouchDown(TDGTouchItem& item, QPointF pt)
{
    TEntry entry(*this);
    FGestureDowned = true;
    if (NoArea())
        return false;
    const TPointF p = ToScene(pt);
    return InOrder(FMainScene->SubSceneBelow, [&](TDGScene& scene) { return scene.TouchDown(item, p); });
}

bool TDGPlayer::TouchMove(TDGTouchItem& item, QPointF pt)
{
    TEntry entry(*this);
    if (NoArea())
        return false;
    const TPointF p = ToScene(pt);
    return AskForMove([&](TDGScene& scene) { return scene.TouchMove(item, p); });
}

bool TDGPlayer::TouchUp(TDGTouchItem& item, QPointF pt, TMouseGestureInfo& gesture)
{
    TEntry entry(*this);
    const bool downed = FGestureDowned;
    FGestureDowned = false;
    if (NoArea())
        return downed;
    const TPointF p = ToScene(pt);
    const TDGObjBase* target = item.Control.Get();
    // Touches do not set FSubPressed; the touched object's parent tells whether the sub scene
    // holds this one.
    if ((FModalSub || (target && target->Parent() == FSubScene.get())) && SubLive())
        FSubScene->TouchUp(item, p, gesture);
    FMainScene->TouchUp(item, p, gesture);
    return downed;
}

bool TDGPlayer::DoubleClick()
{
    TEntry entry(*this);
    return ModalTarget().DoubleClick(FLastMousePos.X, FLastMousePos.Y);
}

bool TDGPlayer::MouseWheel(int32_t delta)
{
    TEntry entry(*this);
    return ModalTarget().MouseWheel(delta, FLastMousePos.X, FLastMousePos.Y);
}

// The picture cursor goes to the view's far corner, out of sight.
void TDGPlayer::DoMouseLeave()
{
    FCursorPos = QPoint(FMainScene->ViewWidth(), FMainScene->ViewHeight());
}

bool TDGPlayer::KeyDown(uint16_t key, int32_t shift)
{
    TEntry entry(*this);
    // A key the modal sub scene declines still reaches the main scene, unlike clicks and wheel
    // turns sent through ModalTarget.
    if (FModalSub && SubLive() && FSubScene->KeyDown(key, shift))
        return true;
    return FMainScene->KeyDown(key, shift);
}

bool TDGPlayer::KeyPress(QChar key)
{
    TEntry entry(*this);
    if (FModalSub && SubLive() && FSubScene->KeyPress(key))
        return true;
    return FMainScene->KeyPress(key);
}

void TDGPlayer::SetKeyState(int keyId, bool downed)
{
    FMainScene->SetKeyState(keyId, downed);
}

void TDGPlayer::PerformKeyEvent(int keyId, bool downed)
{
    TEntry entry(*this);
    ModalTarget().PerformKeyEvent(keyId, downed);
}

bool TDGPlayer::InOrder(bool mainFirst, const std::function<bool(TDGScene&)>& ask)
{
    TDGScene* first = mainFirst ? FMainScene.get() : FSubScene.get();
    TDGScene* second = mainFirst ? FSubScene.get() : FMainScene.get();
    // A cleared sub scene takes nothing, until it is emptied.
    if (!first->Closed && ask(*first))
        return true;
    // Closed is read only now because a script run by the first ask may have cleared the sub
    // scene.
    return !second->Closed && ask(*second);
}

bool TDGPlayer::AskForMove(const std::function<bool(TDGScene&)>& ask)
{
    // Tested before FModalSub, so a sub scene below never gets a move ahead of the main scene.
    if (FMainScene->SubSceneBelow)
        return InOrder(true, ask);
    if (FModalSub)
        return InOrder(false, ask);
    return ask(*FMainScene);
}

TDGScene& TDGPlayer::ModalTarget()
{
    return FModalSub && SubLive() ? *FSubScene : *FMainScene;
}

void TDGPlayer::ChooseCursor(TDGScene* taker)
{
    const TDGObjBase* hot = taker ? taker->HotObject() : nullptr;
    const int index = hot ? hot->HotCursor() : FDefaultCursor;
    if (FUseDibCursor) {
        FControlCursor = FPausing ? Qt::ArrowCursor : Qt::BlankCursor;
        // An index outside the list is ignored, leaving the previous picture selected.
        SelectCursor(index);
    } else {
        FControlCursor = index != 0 ? Qt::PointingHandCursor : Qt::ArrowCursor;
    }
}

}  // namespace kv
