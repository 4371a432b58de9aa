#pragma once

#include "scene/cursor/dib_cursor.h"
#include "scene/scene/dg_player_abstract.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/scene_events.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace kv {

class TClock;
class TDGDibContext;
class TFrameRenderer;
class TRecordingSurface;
struct TFrameResult;

// One task a scene's script asked for, carried out after the frame's drawing.
struct TDGSceneTaskInfo {
    TDGScene* FSender = nullptr;
    QString FSceneFilename;
    uint8_t FTaskEvent = 0;
    QString FTaskData;
    int32_t FTaskDataNum1 = 0;
    int32_t FTaskDataNum2 = 0;
};

enum TDGSceneTask : uint8_t {
    stLoadScene = 1,
    stLoadSubScene = 2,
    stClearSubScene = 3,
    stScenePause = 4,
    stSceneResume = 5,
    stSetData = 6,
    stSetSubData = 7,
    stSetDataString = 8,
    stSetSubDataString = 9,
};

using TDGPlayerPrepareLoad = std::function<void(QObject* sender, const QString& sceneFile, bool& canLoad)>;
using TDGPlayerSceneEvent = std::function<void(QObject* sender, const QString& sceneFile)>;
using TDGPlayerNotify = std::function<void(QObject* sender)>;
using TDGPlayerFocusEvent = std::function<void(QObject* sender, TDGObjBase* focused)>;

// Runs the main scene (the lesson) and the sub scene laid over or under it
// on one 30 ms frame: both action passes, both draw passes recorded onto one
// surface, the picture cursor over them, the frame handed to the renderer,
// then the tasks the scripts asked for. The program drives the frame with a
// QTimer; tests call Tick on a clock they move.
//
// Nothing a script may still use is freed under it: loads and the freeing
// of a cleared sub scene wait until control is back in the player with no
// script running, and frames nested in a waiting script (ProcessLoop) keep
// deletions, insertions and z-order moves queued for the outermost pass.
//
// A load reads the file into a scene object of its own, made like the one
// it is to replace, and swaps it in only when the whole file was read: a
// file that is missing or damaged is reported and logged, and the scene
// that asked for it plays on as if nothing had been asked. The scene that
// was replaced is freed once no script runs any more.
class TDGPlayer : public QObject, public TDGPlayerAbstract {
public:
    // The mixer, engine, registry and clock must outlive the player. With a
    // platform timer the frames come by themselves while active; with a
    // manual one only by Tick, which keeps a test's frames its own.
    enum class TFrameTimer { Platform, Manual };
    TDGPlayer(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TClock& clock,
              TFrameTimer timer = TFrameTimer::Platform);
    ~TDGPlayer() override;

    TDGScene& MainScene() { return *FMainScene; }
    TDGScene& SubScene() { return *FSubScene; }
    // The picture the viewer paints: the last frame, once drawn.
    TFrameRenderer& Renderer() { return *FRenderer; }

    // --- life and loading ---
    // Opens a main scene without starting it: 0, or -1 when refused or
    // unread, the scene before left as it was.
    int32_t LoadFromFile(const QString& file);
    bool Active() const { return FAction; }
    void SetActive(bool value);
    bool Working() const { return FWorking; }
    // A scene is being loaded: the picture shows the waiting indicator over
    // the last frame, and the timer's frames wait.
    bool Waiting() const { return FWaiting; }
    bool Pausing() const { return FPausing; }
    void Close();
    void SetDataPath(const QString& path);
    const QString& DataPath() const { return FDataPath; }
    // The control the scenes are shown in changed its size: the view size
    // follows it where the scene allows, the scale between the two is
    // recomputed (it divides every pointer position), and both scenes are
    // told what part of them is in view, which runs their resize scripts.
    // `seen` is the part of the control that its surroundings (the parent
    // control, else the screen) leave in view, in control coordinates. A
    // control with no area keeps the last scale and takes no pointer input.
    void ControlResize(QSize size, QRect seen);
    // The control moved: only the part in view changed.
    void ControlMoved(QRect seen);
    // The size the renderer draws each frame at, so that a window larger or
    // smaller than the scene gets a picture of its own size, drawn at that
    // scale rather than stretched; the damage the player reports is then in
    // its pixels. Empty (the default): the picture has the scene's view size.
    void SetTargetSize(QSize size);
    QSize TargetSize() const { return FTargetSize; }

    // --- the frame ---
    // The timer's call: one frame, unless paused.
    bool TimerRunning() const { return FTimerRunning; }
    void Tick();
    // One frame; nothing when one is running already. A frame whose scenes
    // would draw just what the frame drawn last did, from the same state,
    // draws nothing: the picture on screen is already that drawing.
    void RunFrame();
    // The frames that drew their scenes, the first one included.
    int64_t FramesDrawn() const { return FFramesDrawn; }
    // A frame from a waiting script, at most one per 30 ms of the clock.
    void ProcessLoop() override;
    TClock& Clock() const override { return FClock; }
    void Pause();
    void Resume();
    // Only while paused: objects let go of their pictures.
    void Clean();

    // --- tasks ---
    void DoSceneTask(TDGScene* sender, uint8_t taskId, double p1, double p2, const QString& text);
    int TaskCount() const { return int(FTaskList.size()); }

    // --- input, in control coordinates (dg_player_input.cpp) ---
    // Each answers whether a scene took the event; a release answers
    // whether a press was under way.
    bool GestureDown(QPointF pt);
    bool GestureMove(QPointF pt);
    bool GestureUp(QPointF pt, TMouseGestureInfo& gesture);
    bool TouchDown(TDGTouchItem& item, QPointF pt);
    bool TouchMove(TDGTouchItem& item, QPointF pt);
    bool TouchUp(TDGTouchItem& item, QPointF pt, TMouseGestureInfo& gesture);
    // At the last pointer position.
    bool DoubleClick();
    bool MouseWheel(int32_t delta);
    void DoMouseLeave();
    bool KeyDown(uint16_t key, int32_t shift);
    bool KeyPress(QChar key);
    // Virtual keys 1 .. 10: held keys belong to the main scene alone.
    void SetKeyState(int keyId, bool downed);
    void PerformKeyEvent(int keyId, bool downed);
    // The control's own pointer: hidden under the picture cursor.
    Qt::CursorShape ControlCursor() const { return FControlCursor; }
    bool ModalSub() const { return FModalSub; }
    TPointF SceneScale() const { return {float(FScaleX), float(FScaleY)}; }

    // --- host data ---
    void SetAppData(int32_t id, int32_t value);
    int32_t SetAppDataEx(int32_t id, int32_t value);
    void SetAppString(int32_t id, const QString& text);
    void SetSubAppData(int32_t id, int32_t value);
    void SetSubAppString(int32_t id, const QString& text);
    void GoBack();
    bool CanGoBack() const;

    // --- picture cursors (dg_player_cursors.cpp) ---
    // -1 for no picture; the speed is at least 1.
    int AddCursorItem(TDibObject* picture, int frames, int speed, int hotX, int hotY);
    // Nothing for an id outside the list or without a picture.
    void ReplaceCursorItem(int id, TDibObject* picture, int frames, int speed, int hotX, int hotY);
    void SelectCursor(int index);
    void ResetCursors();
    int CursorCount() const { return int(FCursorList.size()); }
    int DibCursorID() const { return FDibCursorID; }
    const TDibCursor& DibCursor() const { return FDibCursor; }
    bool CursorVisible() const { return FCursorVisible; }
    void SetUseDibCursor(bool value) { FUseDibCursor = value; }

    TDGSceneLogEvent OnLog;
    TDGPlayerFocusEvent OnFocusChanged;
    TDGPlayerPrepareLoad OnPrepareLoad;
    TDGPlayerSceneEvent OnLoaded;
    TDGPlayerNotify OnFinishInit;
    TDGPlayerNotify OnSceneClosed;
    TZuvatErrorEvent OnError;
    // The scenes' questions to the host: a value or a text by its id.
    std::function<void(QObject* sender, const QString& id, float& value)> OnQueryValue;
    std::function<void(QObject* sender, const QString& id, QString& value)> OnQueryString;
    // A scene's scripts raise these to the host; the sender is the scene.
    TAnimatorUserEvent OnUserEvent;
    TAnimatorStringEvent OnStringEvent;
    TDGSceneBufferEvent OnRequireBuffer;
    // How far the main scene's file is read: max steps, position done.
    std::function<void(QObject* sender, int32_t max, int32_t position)> OnProgress;
    // The host draws the scenes' external objects (kind 255) onto the frame.
    TAnimatorTaskEvent OnTask;
    // The main scene's focused object moved: the host's text input follows.
    TDGPlayerNotify OnFocusedObjMoved;
    // The renderer has drawn a frame: the viewer repaints what it changed.
    std::function<void(const TFrameResult&)> OnRepaint;

private:
    // Counts the player's calls that may run scripts; when the outermost
    // one returns, no script of either scene is running any more, and a
    // cleared sub scene is emptied.
    class TEntry {
    public:
        explicit TEntry(TDGPlayer& player) : FPlayer(player) { ++FPlayer.FEntryDepth; }
        ~TEntry()
        {
            if (--FPlayer.FEntryDepth == 0)
                FPlayer.FreeLeftScenes();
        }
        TEntry(const TEntry&) = delete;
        TEntry& operator=(const TEntry&) = delete;

    private:
        TDGPlayer& FPlayer;
    };

    void BindScenes();
    // Starts or stops the main scene, and the sub scene with it when asked.
    void Switch(bool value, bool withSub);
    void DrawFrame();
    void DrawScenes(bool throughZoom);
    // The recording surface at the main scene's view size, the scenes'
    // canvases drawing onto it; true when it was made anew.
    bool PrepareSurface();
    // A stamp of all that the draw passes of the frame read, when it can be
    // told; none when they draw something new each frame.
    std::optional<uint64_t> LookOfFrame();
    void Present(bool fullRedraw);
    void ProcessTasks();
    void RunTask(const TDGSceneTaskInfo& task);
    bool ReadMainScene(const QString& file);
    bool LoadMainScene(const QString& file);
    // A scene made like `like` with the file read into it; null, with the
    // failure reported by the scene and logged here, when it does not read.
    std::unique_ptr<TDGScene> ReadScene(const TDGScene& like, const QString& file);
    // The same, refusing (reported and logged alike) a scene whose name
    // check fails.
    std::unique_ptr<TDGScene> ReadPlayableScene(const TDGScene& like, const QString& file);
    // `next` takes the place of the scene in `slot`, which is kept out of
    // play until FreeLeftScenes.
    void ReplaceScene(std::unique_ptr<TDGScene>& slot, std::unique_ptr<TDGScene> next);
    // (dg_player_waiting.cpp)
    void ShowWaiting();
    void HideWaiting();
    // The last picture, with the indicator over it or not, as a frame.
    void DrawWaiting(bool indicator);
    void LoadSubScene(const QString& file);
    QString ResolveSceneName(const QString& name) const;
    void ClearSubScene();
    void FreeClearedSubScene();
    // Once no script runs: a cleared sub scene is emptied and replaced
    // scenes are freed.
    void FreeLeftScenes();
    bool SubLive() const { return !FSubScene->Closed; }
    // The view size, the scale and the visible area after a change of the
    // control or of the main scene.
    void ControlChanged();
    void ApplyViewSize();
    void UpdateScale();
    void ResetVisibleBounding();
    TPointF ToScene(QPointF pt) const;
    // The control was given no area: pointer positions mean nothing. A
    // player never told of a control takes positions as scene pixels.
    bool NoArea() const { return FControlTold && (FControlWidth <= 0 || FControlHeight <= 0); }
    // The main scene first or the sub scene first; the second is asked
    // only when the first did not take it.
    bool InOrder(bool mainFirst, const std::function<bool(TDGScene&)>& ask);
    // Below: main first; above and modal: sub first; else the main alone.
    bool AskForMove(const std::function<bool(TDGScene&)>& ask);
    // The modal sub scene, else the main scene.
    TDGScene& ModalTarget();
    void ChooseCursor(TDGScene* taker);
    void AddDefaultCursors();
    void BindCursorServices();

    TAudioMixer& FMixer;
    TMacroEngine& FEngine;
    const TObjectRegistry& FRegistry;
    TClock& FClock;
    bool FWorking = false;
    bool FWaiting = false;
    // The picture shows the indicator: no frame was drawn since.
    bool FWaitingOnScreen = false;
    std::unique_ptr<TDibObject> FWaitingBackdrop;
    QString FDataPath;
    std::unique_ptr<TDGScene> FMainScene;
    std::unique_ptr<TDGScene> FSubScene;
    // Scenes a load replaced, until no script of theirs can run.
    std::vector<std::unique_ptr<TDGScene>> FLeftScenes;
    bool FAction = false;
    bool FPausing = false;
    QString FFileExtension;
    std::vector<TDGSceneTaskInfo> FTaskList;
    uint16_t FSpeed = 30;
    bool FModalSub = false;
    bool FUseDibCursor = false;
    std::vector<std::unique_ptr<TDibCursorInfoItem>> FCursorList;
    TDibObject* FDefCursorDib = nullptr;
    TDibObject* FHotCursorDib = nullptr;
    int16_t FDefaultCursor = 0;
    TDibCursor FDibCursor;
    int32_t FDibCursorID = -1;
    bool FCursorVisible = true;
    // Where the picture cursor is drawn, in scene pixels.
    QPoint FCursorPos;
    bool FGestureDowned = false;
    // The sub scene took the press under way.
    bool FSubPressed = false;
    TPointF FLastMousePos;
    Qt::CursorShape FControlCursor = Qt::ArrowCursor;
    void StartTimer();
    void StopTimer();
    // Null for a manual timer.
    std::unique_ptr<QTimer> FTimer;
    bool FTimerRunning = false;
    double FScaleX = 1;
    double FScaleY = 1;
    QSize FTargetSize;
    // The control's size and the part of it in view, once told.
    int FControlWidth = 0;
    int FControlHeight = 0;
    QRect FSeen;
    bool FControlTold = false;
    int64_t FPrevTime = -1;
    // Frames nested in waiting scripts, and host calls and frames under way.
    int FLoopDepth = 0;
    int FEntryDepth = 0;
    // The next frame cannot trust its damage.
    bool FFullRedraw = true;
    // The look of both scenes as the last frame drawn found it; none when
    // some of it could not be told, or the frame was drawn another way.
    std::optional<uint64_t> FDrawnLook;
    int64_t FFramesDrawn = 0;
    std::unique_ptr<TRecordingSurface> FSurface;
    std::unique_ptr<TDGDibContext> FSurfaceContext;
    std::unique_ptr<TFrameRenderer> FRenderer;
};

}  // namespace kv
