#pragma once

#include "scene/player/dg_player.h"
#include "scene/touch/touch_manager.h"
#include "widgets/viewer/viewer_buttons.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

namespace kv {

class TGestureRecognizer;
struct TFrameResult;

// The control a window shows scenes in. It owns the player, paints the
// player's last frame stretched into its bounds (one scene pixel covers
// width / view width by height / view height units; the aspect is not
// kept) and repaints only what each frame changed; it turns the mouse,
// wheel, keys and touch into player calls and into the scene's ten virtual
// keys, asks for a keyboard when the focused object wants typed input, and
// wires the host's on-screen buttons to virtual keys.
//
// The viewer takes these notifications of its player for itself: OnLoaded,
// OnFinishInit, OnError, OnFocusChanged, OnFocusedObjMoved and OnRepaint;
// the host listens to the viewer's own events instead. Every other event
// of the player (user and string events, queries, log) is the host's to set.
class TDGViewer : public QWidget {
public:
    // The mixer, engine, registry and clock must outlive the viewer. Frames
    // come by a platform timer while the player plays.
    TDGViewer(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TClock& clock,
              QWidget* parent = nullptr);
    // The same with the player's frames driven as `timer` says (tests).
    TDGViewer(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TClock& clock,
              TDGPlayer::TFrameTimer timer, QWidget* parent = nullptr);
    ~TDGViewer() override;

    TDGPlayer& Player() { return *FPlayer; }

    // --- life ---
    // False for a missing file or a load the player refused; the control
    // buttons follow the scene either way.
    bool LoadFromFile(const QString& file);
    // Starts playing, with the settings the player takes from the viewer.
    void Play();
    void Stop() { FPlayer->SetActive(false); }
    void Pause() { FPlayer->Pause(); }
    void Resume();
    bool Playing() const { return FPlayer->Active(); }
    bool Pausing() const { return FPlayer->Pausing(); }
    int ViewWidth() const;
    int ViewHeight() const;

    // --- settings ---
    // Edge taps and upward two-axis swipes press virtual keys.
    bool AutoNavigate() const { return FAutoNavigate; }
    void SetAutoNavigate(bool value) { FAutoNavigate = value; }
    // Fingers reach the player through the touch tracker in place of the mouse.
    bool MultiTouchEnabled() const { return FMultiTouchEnabled; }
    void SetMultiTouchEnabled(bool value);
    // The host's keyboard (OnCustomKeyboardShow, OnCustomKeyboardHide)
    // takes the place of the on-screen keyboard.
    bool UseCustomKeyboard() const { return FUseCustomKeyboard; }
    void SetUseCustomKeyboard(bool value) { FUseCustomKeyboard = value; }
    bool UseSmallKeyboard() const { return FSmallKeyboard; }
    void SetUseSmallKeyboard(bool value) { FSmallKeyboard = value; }
    bool UseDibCursor() const { return FUseDibCursor; }
    void SetUseDibCursor(bool value);
    // The host's buttons for the virtual keys (not owned).
    TViewerButtons& Controls() { return FButtons; }
    // The press and release rules read the program's one recogniser; a
    // test gives one on its own clock.
    void SetGestures(TGestureRecognizer& gestures) { FGestures = &gestures; }

    // --- keyboards ---
    // A keyboard now covers `vkBounds` (screen coordinates): the picture
    // and the pointer move up so that the focused object stays above it.
    void KeyboardShown(const QRect& vkBounds);
    void KeyboardHidden();
    // The upward shift of the picture, 0 or negative.
    float VKScroll() const { return FVKScroll; }
    // The text the desktop's input method is composing, drawn at the caret
    // until it is committed to the focused field (dg_viewer_input_method.cpp).
    const QString& PreeditText() const { return FPreedit; }

    // --- host input and display ---
    // The fingers of a touch event, in viewer coordinates, with the event's
    // TTouchAction; only with MultiTouchEnabled and while playing.
    void HandleMultiTouch(const QList<QPointF>& touches, int action);
    // The host changed the viewer's size through its own layout.
    void CheckResize();
    // Saves the last frame as a JPEG named after `name` (its base name, a
    // time stamp) in the user's pictures folder; the saved path, or empty
    // when there was no frame or it could not be written.
    QString Snapshot(const QString& name);
    // Where snapshots go instead of the pictures folder (tests).
    void SetSnapshotFolder(const QString& folder) { FSnapshotFolder = folder; }

    // --- events, Sender = the viewer ---
    TDGPlayerSceneEvent OnLoaded;
    TDGPlayerNotify OnFinishInit;
    TZuvatErrorEvent OnError;
    std::function<void(QObject* sender, bool isNumber)> OnCustomKeyboardShow;
    TDGPlayerNotify OnCustomKeyboardHide;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Tab and Backtab are keys of the scene, not a move to the next widget.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void BindPlayer();
    // The frame's changed pixels, in the viewer's units.
    QRegion WidgetRegion(const QRegion& damage) const;
    void Repaint(const TFrameResult& result);
    QRectF PictureRect() const;
    // Whether the picture lands on the control's device pixels one to one.
    bool OneToOne(const QImage& picture) const;
    // The part of the control in view, in its own coordinates: from where
    // its left and top edges pass out of the parent (or the screen), as wide
    // and high as the parent.
    QRect SeenRect() const;

    // Input (dg_viewer_input.cpp).
    QPointF Shifted(QPointF pt) const { return {pt.x(), pt.y() - FVKScroll}; }
    TMouseGestureInfo GestureInfo() const;
    void EdgeTap(float x);
    void EdgeRelease();
    void DoTouchDown(TDGTouchItem& item);
    void DoTouchMove(TDGTouchItem& item);
    void DoTouchUp(TDGTouchItem& item);
    bool TouchEvent(QEvent* event);

    // Keyboards (dg_viewer_keyboard.cpp).
    bool WantsKeyboard() const;
    void RequestKeyboard(uint8_t kind);
    void DoFocusChanged(TDGObjBase* focused);
    void DoFocusedObjMoved();
    // A press at `p` (viewer units) away from the field being typed in
    // ends the typing: the keyboard goes, which would otherwise cover the
    // lesson's own buttons. The field keeps the scene's focus, so the desk's
    // keys still type into it, and a press on it brings the keyboard back.
    void EndTypingAway(QPointF p);
    TDGObjBase* FocusedObject() const;

    // Input method (dg_viewer_input_method.cpp).
    bool TypingFocused() const;
    // The focused field's text, empty for other objects.
    QString FieldText() const;
    // The scene's caret in the focused object (it stands in the object's own
    // units), or the object without one, in the viewer's units.
    QRectF CaretRect() const;
    // Tells the input method that the focus or the caret moved.
    void InputMethodChanged();
    void DrawPreedit(QPainter& painter) const;

    std::unique_ptr<TDGPlayer> FPlayer;
    TDGToucManager FTouchManager;
    TViewerButtons FButtons;
    TGestureRecognizer* FGestures;
    bool FMultiTouchEnabled = false;
    bool FAutoNavigate = false;
    // The edge key held since a press, 0 for none.
    int FNavigating = 0;
    // A press went to the player and its release is still due.
    bool FLeftDown = false;
    bool FUseDibCursor = false;
    bool FSmallKeyboard = true;
    bool FUseCustomKeyboard = false;
    float FVKScroll = 0;
    QString FSnapshotFolder;
    QString FPreedit;
};

}  // namespace kv
