/*
 * Carries pointer, touch, wheel and key input to the scene's objects and scripts. Press, move and
 * release positions are mapped back through the zoom, and a press is offered from the top object
 * down until one takes it. The taker is remembered, in FMouseDownObj for the mouse or in the touch
 * item for a finger, so that later moves or the release can reach it. Presses that no object takes
 * go to the scene's own script, with the values passed in FEvents. Keys go to the visible focused
 * object, while held keys are polled by comparing KeyBuffer with KeyStates.
 */
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene.h"
#include "scene/touch/touch_item.h"

namespace kv {

namespace {

// These two number keys in the scene's own range, which starts at 1 and indexes KeyBuffer; the Vk
// values are the codes that KeyDown receives.
constexpr int KeyEnter = 6;
constexpr int KeyEscape = 7;
constexpr uint16_t VkReturn = 13;
constexpr uint16_t VkEscape = 27;
constexpr uint8_t KindGroup = 36;

bool IsVirtualKey(int key)
{
    return key >= 1 && key <= VirtualKeyCount;
}

}  // namespace

TPointF TDGScene::ZoomMapped(float x, float y) const
{
    // With the sub scene below, the scenes are drawn without the zoom, and
    // a press means what it is on.
    if (!(Zoom > 1) || SubSceneBelow)
        return {x, y};
    // Undoes the drawing transform: with Zoom 2 and ZoomOrigin (-100, -50), a press at (300, 150)
    // means the scene point (200, 100).
    return {(x - ZoomOrigin.X) / Zoom, (y - ZoomOrigin.Y) / Zoom};
}

void TDGScene::RunPointScript(uint8_t id, TPointF pt)
{
    if (TMacroList* m = FScripts.Get(id)) {
        FEvents.Value1 = pt.X;
        FEvents.Value2 = pt.Y;
        m->Execute(nullptr, id);
    }
}

bool TDGScene::TakesPointer(const TDGObjBase& obj)
{
    return obj.Enabled() && obj.Active();
}

// `ask` both delivers the event and answers whether it was taken, so objects below the taker never
// see it.
TDGObjBase* TDGScene::FirstTaker(bool activeOnly, const std::function<bool(TDGObjBase&)>& ask)
{
    // Top down; the index is checked on every step, as a taker's script
    // may bring an object to the front at once.
    for (size_t i = FObjList.size(); i-- > 0;) {
        if (i >= FObjList.size())
            continue;
        TDGObjBase* obj = FObjList[i].get();
        if (!obj->Enabled() || (activeOnly && !obj->Active()))
            continue;
        if (ask(*obj))
            return obj;
    }
    return nullptr;
}

void TDGScene::BecomeHot(TDGObjBase* obj)
{
    // An object that does not qualify leaves FHotObject as it was, so a captured one may keep an
    // earlier hot object in place.
    if (obj && obj->Style() != KindGroup && (obj->Sensitive() || obj->FloatWhenClick()))
        FHotObject = obj;
}

bool TDGScene::MouseMove(float x, float y)
{
    if (FPaused || Closed)
        return false;
    const TPointF pt = ZoomMapped(x, y);
    // A capturing object gets the move wherever the pointer is; the other objects keep their
    // mouse-over state and the scene's move script does not run.
    if (TDGObjBase* captured = FCaptureMouseObj.Get()) {
        const bool took = captured->MouseMove(pt.X, pt.Y);
        BecomeHot(captured);
        return took;
    }
    FHotObject.Reset();
    TDGObjBase* taker = nullptr;
    // Every object below the taker loses its mouse-over state.
    for (size_t i = FObjList.size(); i-- > 0;) {
        if (i >= FObjList.size())
            continue;
        TDGObjBase* obj = FObjList[i].get();
        if (taker) {
            obj->SetMouseIn(false);
            continue;
        }
        if (TakesPointer(*obj) && obj->MouseMove(pt.X, pt.Y)) {
            taker = obj;
            BecomeHot(obj);
        }
    }
    // Unlike the press script, this one runs even when an object took the move.
    RunPointScript(smOnMouseMove, pt);
    return taker != nullptr;
}

bool TDGScene::MouseDown(float x, float y)
{
    if (FPaused || Closed)
        return false;
    const TPointF pt = ZoomMapped(x, y);
    TDGObjBase* taker = FirstTaker(true, [&](TDGObjBase& obj) { return obj.MouseDown(pt.X, pt.Y); });
    // A null taker is stored too; it clears an earlier press, so the release then goes to the
    // script.
    FMouseDownObj = taker;
    if (!taker)
        RunPointScript(smOnMouseDown, pt);
    return taker != nullptr;
}

void TDGScene::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    if (FPaused || Closed)
        return;
    const TPointF pt = ZoomMapped(x, y);
    FLastGestureInfo = gesture;
    if (TDGObjBase* obj = FCaptureMouseObj.Get())
        obj->MouseUp(pt.X, pt.Y, gesture);
    else if (TDGObjBase* pressed = FMouseDownObj.Get())
        pressed->MouseUp(pt.X, pt.Y, gesture);
    else
        RunPointScript(smOnMouseUp, pt);
    // Cleared only after the release is delivered, so its handler still finds both references set.
    FMouseDownObj.Reset();
    FCaptureMouseObj.Reset();
}

bool TDGScene::TouchDown(TDGTouchItem& item, TPointF point)
{
    if (FPaused || Closed)
        return false;
    const TPointF pt = ZoomMapped(point.X, point.Y);
    TDGObjBase* taker = FirstTaker(true, [&](TDGObjBase& obj) { return obj.MouseDown(pt.X, pt.Y); });
    // Each touch keeps its own taker, so several fingers can hold different objects at once
    // without touching FMouseDownObj.
    item.Control = taker;
    if (!taker)
        RunPointScript(smOnMouseDown, pt);
    return taker != nullptr;
}

TDGObjBase* TDGScene::TouchTarget(const TDGTouchItem& item)
{
    // The handle is empty once its object was freed; an object of the other
    // scene, or one since hidden or switched off, gets nothing either.
    TDGObjBase* obj = item.Control.Get();
    if (!obj || obj->Parent() != this || !TakesPointer(*obj))
        return nullptr;
    return obj;
}

bool TDGScene::TouchMove(TDGTouchItem& item, TPointF point)
{
    if (FPaused || Closed)
        return false;
    const TPointF pt = ZoomMapped(point.X, point.Y);
    TDGObjBase* obj = TouchTarget(item);
    if (obj)
        obj->MouseMove(pt.X, pt.Y);
    RunPointScript(smOnMouseMove, pt);
    return obj != nullptr;
}

bool TDGScene::TouchUp(TDGTouchItem& item, TPointF point, TMouseGestureInfo& gesture)
{
    if (FPaused || Closed)
        return false;
    const TPointF pt = ZoomMapped(point.X, point.Y);
    FLastGestureInfo = gesture;
    TDGObjBase* obj = TouchTarget(item);
    if (obj)
        obj->MouseUp(pt.X, pt.Y, gesture);
    return obj != nullptr;
}

bool TDGScene::MouseWheel(int32_t delta, float x, float y)
{
    if (FPaused || Closed)
        return false;
    // Being enabled is enough here: inactive objects are asked too, unlike for a press.
    return FirstTaker(false, [&](TDGObjBase& obj) { return obj.MouseWheel(delta, x, y); }) != nullptr;
}

bool TDGScene::DoubleClick(float x, float y)
{
    if (FPaused || Closed)
        return false;
    return FirstTaker(false, [&](TDGObjBase& obj) { return obj.DoubleClick(x, y); }) != nullptr;
}

TDGObjBase* TDGScene::VisibleFocus() const
{
    TDGObjBase* obj = FFocused.Get();
    return obj && obj->GetObjectVisible() ? obj : nullptr;
}

bool TDGScene::KeyDown(uint16_t key, int32_t shift)
{
    if (TDGObjBase* obj = VisibleFocus())
        obj->KeyDown(key, shift);
    // The focus is looked up again because the handler may have moved, hidden or freed it. Enter
    // and Escape are never reported as taken.
    const TDGObjBase* obj = VisibleFocus();
    return obj && obj->NeedsKeys() && key != VkReturn && key != VkEscape;
}

bool TDGScene::KeyPress(QChar key)
{
    if (TDGObjBase* obj = VisibleFocus()) {
        obj->KeyPress(key);
    } else if (TMacroList* m = FScripts.Get(smOnKeyPressed)) {
        FEvents.Value1 = key.unicode();
        FEvents.String = QString(key);
        m->Execute(nullptr, smOnKeyPressed);
    }
    const TDGObjBase* obj = VisibleFocus();
    return obj && obj->NeedsKeys();
}

void TDGScene::RunKeyScript(uint8_t id)
{
    if (TMacroList* m = FScripts.Get(id)) {
        FEvents.Value1 = 0;
        FEvents.Value2 = 0;
        m->Execute(nullptr, 0);
    }
}

void TDGScene::SetKeyState(int key, bool down)
{
    if (IsVirtualKey(key))
        KeyBuffer[size_t(key)] = down;
}

TDGSceneServices& TDGScene::KeyScene()
{
    // A sub scene shares the main scene's keys; without a main scene it falls back to its own.
    return ThisIsSubScene && MainScene ? *MainScene : *this;
}

void TDGScene::PerformKeyEvent(int key, bool down)
{
    // Runs the script at once and leaves KeyBuffer and KeyStates alone, so polling is not
    // affected.
    if (IsVirtualKey(key))
        RunKeyScript(down ? TSceneScripts::KeyDown(key) : TSceneScripts::KeyUp(key));
}

void TDGScene::ProcessHeldKeys()
{
    if (NoKeyboardProcess)
        return;
    const TDGObjBase* focus = FFocused.Get();
    // A focused object that steers with the arrows itself leaves the scene
    // only Enter and Escape, and so does a sub scene.
    const bool restricted = ThisIsSubScene || (focus && focus->GetObjectVisible() && focus->NeedsControlKeys());
    for (int key = 1; key <= VirtualKeyCount; ++key) {
        // A skipped key keeps its old KeyStates value, so its release is still noticed once the
        // restriction ends.
        if (restricted && key != KeyEnter && key != KeyEscape)
            continue;
        const auto k = size_t(key);
        // A key held for two polls runs its down script twice, then its up script once on the next
        // poll. A press and release between two polls leave no trace.
        if (!KeyBuffer[k] && KeyStates[k])
            RunKeyScript(TSceneScripts::KeyUp(key));
        KeyStates[k] = KeyBuffer[k];
        if (KeyStates[k])
            RunKeyScript(TSceneScripts::KeyDown(key));
    }
}

}  // namespace kv
