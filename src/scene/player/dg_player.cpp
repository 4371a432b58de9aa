/*
 * Plays a main scene and a sub scene as one picture. A tick goes from Tick to RunFrame, which runs
 * both scenes' actions and script threads, draws them onto one shared recording surface when the
 * look may have changed, and hands the recorded draw list to the renderer in Present. A loaded
 * file is read into a scene of its own, which then takes its slot; the old scene waits in
 * FLeftScenes until no ProcessLoop is running. View size, scale and visible part depend on each
 * other in that order, so ControlChanged renews them together.
 */
#include "scene/player/dg_player.h"

#include "graphics/image/dib_object.h"

#include "canvas/dib_canvas.h"
#include "graphics/draw/dib_context.h"
#include "platform/clock.h"
#include "platform/rounding.h"
#include "scene/object/look_stamp.h"
#include "scene/render/frame_renderer.h"
#include "scene/render/recording_surface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kv {

// Without the platform timer FTimer stays null and frames come only from calls made by the owner;
// the interval, the connection and StartTimer all allow for that.
TDGPlayer::TDGPlayer(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TClock& clock,
                     TFrameTimer timer)
    : FMixer(mixer), FEngine(engine), FRegistry(registry), FClock(clock),
      FMainScene(std::make_unique<TDGScene>(mixer, engine, registry, TCanvasQuality::HighQuality)),
      FSubScene(std::make_unique<TDGScene>(mixer, engine, registry, TCanvasQuality::HighQuality)),
      FTimer(timer == TFrameTimer::Platform ? std::make_unique<QTimer>() : nullptr),
      FRenderer(std::make_unique<TFrameRenderer>())
{
    for (TDGScene* scene : {FMainScene.get(), FSubScene.get()})
        scene->Player = this;
    FSubScene->ThisIsSubScene = true;
    FSubScene->NoKeyboardProcess = true;
    FSubScene->MainScene = FMainScene.get();
    FMainScene->SetDibAttr(640, 400);
    FMainScene->Debugging = true;
    // Cursors made from a scene's pictures go with them; a scene being read
    // to replace this one empties itself too, which is no close of the
    // scene in play.
    FMainScene->OnClose = [this](TDGScene* sender) {
        if (sender == FMainScene.get())
            ResetCursors();
    };
    BindCursorServices();
    BindScenes();
    if (FTimer) {
        FTimer->setInterval(FSpeed);
        QObject::connect(FTimer.get(), &QTimer::timeout, this, [this] { Tick(); });
    }
    FRenderer->OnFrameDone = [this](const TFrameResult& result) {
        if (OnRepaint)
            OnRepaint(result);
    };
    AddDefaultCursors();
    SelectCursor(0);
}

TDGPlayer::~TDGPlayer()
{
    StopTimer();
    FViewer = nullptr;
    // The scenes' canvases draw through the surface's context: they go first.
    FLeftScenes.clear();
    // The sub scene goes before the main one, because its MainScene points there and its canvas
    // works with the main scene's.
    FSubScene.reset();
    FMainScene.reset();
}

// The handlers look up the player's own event at the moment of the call, so a host may set or
// clear one at any time without binding again. Focus, error and query events name the player as
// sender, while user, string, buffer and drawing events pass on the scene, so the host can tell
// the two apart. Progress and moves of the focused object are reported for the main scene alone.
void TDGPlayer::BindScenes()
{
    for (TDGScene* scene : {FMainScene.get(), FSubScene.get()}) {
        scene->OnSetFocus = [this](TDGScene* sender) {
            if (OnFocusChanged)
                OnFocusChanged(this, sender->FocusedObj());
        };
        scene->OnError = [this](QObject*, int code, const QString& msg) {
            if (OnError)
                OnError(this, code, msg);
        };
        scene->OnLog = [this](QObject* sender, const QString& msg) {
            if (OnLog)
                OnLog(sender, msg);
        };
        scene->OnSceneTask = [this](TDGScene* sender, uint8_t id, double p1, double p2, const QString& text) {
            DoSceneTask(sender, id, p1, p2, text);
        };
        scene->OnQueryValue = [this](TDGScene*, const QString& id, float& value) {
            if (OnQueryValue)
                OnQueryValue(this, id, value);
        };
        scene->OnQueryString = [this](TDGScene*, const QString& id, QString& value) {
            if (OnQueryString)
                OnQueryString(this, id, value);
        };
        scene->OnUserEvent = [this](TDGScene* sender, TDGObjBase* obj, int32_t p1, int32_t p2) {
            if (OnUserEvent)
                OnUserEvent(sender, obj, p1, p2);
        };
        scene->OnStringEvent = [this](TDGScene* sender, TDGObjBase* obj, int32_t p1, const QString& text) {
            if (OnStringEvent)
                OnStringEvent(sender, obj, p1, text);
        };
        scene->OnRequireBuffer = [this](TDGScene* sender, int32_t id, int32_t data, QByteArray& buffer) {
            if (OnRequireBuffer)
                OnRequireBuffer(sender, id, data, buffer);
        };
        scene->OnTask = [this](TDGScene* sender, TDGObjBase* group, TAnimatorTask task, int16_t id,
                               TDGObjBase* obj, TDGDibContext& context) {
            if (OnTask)
                OnTask(sender, group, task, id, obj, context);
        };
    }
    FMainScene->OnProgress = [this](TDGScene*, int32_t max, int32_t position) {
        if (OnProgress)
            OnProgress(this, max, position);
    };
    FMainScene->OnFocusedObjMoved = [this](TDGScene*) {
        if (OnFocusedObjMoved)
            OnFocusedObjMoved(this);
    };
}

// Answers 0 when the scene was replaced and -1 otherwise, whether the host refused the file in
// OnPrepareLoad or it could not be read. The waiting display is taken down in both cases.
int32_t TDGPlayer::LoadFromFile(const QString& file)
{
    TEntry entry(*this);
    ShowWaiting();
    const int32_t result = ReadMainScene(file) ? 0 : -1;
    HideWaiting();
    return result;
}

// The file is read completely before anything of the scene in play is touched, so a refusal or a
// failed read leaves that scene in its slot.
bool TDGPlayer::ReadMainScene(const QString& file)
{
    bool canLoad = true;
    if (OnPrepareLoad)
        OnPrepareLoad(this, file, canLoad);
    if (!canLoad)
        return false;
    std::unique_ptr<TDGScene> next = ReadScene(*FMainScene, file);
    if (!next)
        return false;
    FModalSub = false;
    ReplaceScene(FMainScene, std::move(next));
    FSubScene->SetFocus(nullptr);
    // The part after the last dot: "lesson.v2.dat" gives ".dat", and a name without a dot gives
    // "." alone.
    FFileExtension = QStringLiteral(".") + QFileInfo(file).suffix();
    // The new scene brings its own view size, from which the pointer scale and the visible part
    // must be worked out again.
    ControlChanged();
    FFullRedraw = true;
    if (OnLoaded)
        OnLoaded(this, file);
    return true;
}

// Gives a loaded scene with the settings of like, or nullptr after logging why. The settings are
// taken over before the read, so they already hold while the file loads.
std::unique_ptr<TDGScene> TDGPlayer::ReadScene(const TDGScene& like, const QString& file)
{
    auto next = std::make_unique<TDGScene>(FMixer, FEngine, FRegistry, TCanvasQuality::HighQuality);
    next->TakeSettingsFrom(like);
    if (next->LoadFromFile(file))
        return next;
    if (OnLog)
        OnLog(this, QStringLiteral("%1 is not loaded: %2").arg(next->SceneFilename, next->LastLoadError()));
    return nullptr;
}

void TDGPlayer::ReplaceScene(std::unique_ptr<TDGScene>& slot, std::unique_ptr<TDGScene> next)
{
    // Out of play and drawing nowhere, while a script of it may still be
    // on its way out.
    slot->Canvas().SetCanvasContext(nullptr);
    slot->Closed = true;
    // Cursors made from the main scene's pictures must not outlive them.
    if (&slot == &FMainScene)
        ResetCursors();
    // The slot has its new scene before the lines below read FMainScene and FSubScene, so the pair
    // is linked correctly whichever of the two was replaced. The old scene is kept, not freed,
    // until FreeLeftScenes.
    FLeftScenes.push_back(std::exchange(slot, std::move(next)));
    FSubScene->MainScene = FMainScene.get();
    // A new main scene gets the surface at the next frame; a new sub scene
    // draws into the main scene's from now on.
    FSubScene->WorkWith(*FMainScene);
    FFullRedraw = true;
}

// Inside ProcessLoop the frame or script that called it is still on the stack and may belong to a
// scene that has left, so the list is emptied only at depth 0.
void TDGPlayer::FreeLeftScenes()
{
    FreeClearedSubScene();
    if (FLoopDepth == 0)
        FLeftScenes.clear();
}

// Binding comes before the switch, so what the scenes report from BeforePlay or EndPlay already
// reaches the player's events.
void TDGPlayer::SetActive(bool value)
{
    TEntry entry(*this);
    BindScenes();
    Switch(value, true);
}

// Does nothing when the state is already the wanted one. On starting, every scene is set playing
// before the first BeforePlay, so neither scene prepares while the other still counts as stopped.
// On stopping, the order is reversed: the timer halts, EndPlay runs while the scenes still count
// as playing, and only then is that state taken away.
void TDGPlayer::Switch(bool value, bool withSub)
{
    if (value == FAction)
        return;
    FAction = value;
    std::vector<TDGScene*> scenes{FMainScene.get()};
    if (withSub)
        scenes.push_back(FSubScene.get());
    if (value) {
        for (TDGScene* scene : scenes)
            scene->SetPlaying(true);
        for (TDGScene* scene : scenes)
            scene->BeforePlay();
        FSubScene->NoKeyboardProcess = true;
        FWorking = false;
        StartTimer();
        FPausing = false;
        // Shows the opening picture at once instead of at the first tick; no action pass runs for
        // it.
        DrawFrame();
        if (OnFinishInit)
            OnFinishInit(this);
    } else {
        StopTimer();
        for (TDGScene* scene : scenes)
            scene->EndPlay();
        ResetCursors();
        for (TDGScene* scene : scenes)
            scene->SetPlaying(false);
        if (OnSceneClosed)
            OnSceneClosed(this);
    }
}

// Goes round Switch, so OnSceneClosed is not raised from here; with FAction already false, a later
// SetActive(false) changes nothing.
void TDGPlayer::Close()
{
    StopTimer();
    FAction = false;
    FMainScene->CloseScene();
    FSubScene->CloseScene();
    FTaskList.clear();
    // Closing the main scene sets the cursors up again: the picture cursor
    // lets go of the list's cursor before the list is freed, and is not
    // made again.
    FDibCursor.InvalidDib();
    FDibCursor.SetCursor(nullptr);
    FDibCursorID = -1;
    FCursorList.clear();
}

void TDGPlayer::SetDataPath(const QString& path)
{
    FMainScene->SetDataPath(path);
    FSubScene->SetDataPath(path);
    // Read back from the scene, so the player keeps the path in the form the scene stored.
    FDataPath = FMainScene->DataPath;
}

// Until the first call FControlTold is false and no visible part is passed to the scenes. FSeen
// must be set before ControlChanged, which works from it.
void TDGPlayer::ControlResize(QSize size, QRect seen)
{
    TEntry entry(*this);
    FControlTold = true;
    FControlWidth = size.width();
    FControlHeight = size.height();
    FSeen = seen;
    ControlChanged();
}

void TDGPlayer::ControlMoved(QRect seen)
{
    TEntry entry(*this);
    FSeen = seen;
    ResetVisibleBounding();
}

// The order matters: ApplyViewSize may change the view, UpdateScale divides by the view's size,
// and ResetVisibleBounding divides by the scale.
void TDGPlayer::ControlChanged()
{
    ApplyViewSize();
    UpdateScale();
    ResetVisibleBounding();
}

// Each axis follows the control only if the scene allows it. A 640 x 400 view with only
// EnableSizeX, in a control of 1000 x 500, becomes 1000 x 400; UpdateScale then gives 1 across and
// 1.25 down.
void TDGPlayer::ApplyViewSize()
{
    if (NoArea() || !(FMainScene->EnableSizeX() || FMainScene->EnableSizeY()))
        return;
    const int w = FMainScene->EnableSizeX() ? FControlWidth : FMainScene->ViewWidth();
    const int h = FMainScene->EnableSizeY() ? FControlHeight : FMainScene->ViewHeight();
    if (w > 0 && h > 0)
        FMainScene->SetViewTo(w, h);
}

// Needs no request to redraw: the size is part of the stamp in LookOfFrame, so the next frame
// finds a different look and is drawn.
void TDGPlayer::SetTargetSize(QSize size)
{
    FTargetSize = size;
}

void TDGPlayer::UpdateScale()
{
    const int w = FMainScene->ViewWidth();
    const int h = FMainScene->ViewHeight();
    // A side of 0 would make every pointer position infinite: the last
    // usable scale stays.
    if (w > 0 && h > 0 && FControlWidth > 0 && FControlHeight > 0) {
        FScaleX = double(FControlWidth) / w;
        FScaleY = double(FControlHeight) / h;
    }
}

void TDGPlayer::ResetVisibleBounding()
{
    const int w = FMainScene->ViewWidth();
    const int h = FMainScene->ViewHeight();
    if (!FControlTold || NoArea() || w <= 0 || h <= 0)
        return;
    // The part in view, in scene pixels, kept inside the scene's view.
    const int left = RoundHalfEven<int32_t>(FSeen.left() / FScaleX);
    const int top = RoundHalfEven<int32_t>(FSeen.top() / FScaleY);
    // Uses left plus width, since QRect::right() is one less. With scale 2, a 640 x 400 view and
    // FSeen at (100, 50) sized 1400 x 600, right is min(750, 640) = 640 and bottom min(325, 400) =
    // 325, so the visible part is 590 x 300 at (50, 25).
    const int right = RoundHalfEven<int32_t>(std::min(double(FSeen.left() + FSeen.width()) / FScaleX, double(w)));
    const int bottom = RoundHalfEven<int32_t>(std::min(double(FSeen.top() + FSeen.height()) / FScaleY, double(h)));
    const QRect visible(left, top, right - left, bottom - top);
    FMainScene->ResetVisibleBounding(visible);
    if (SubLive())
        FSubScene->ResetVisibleBounding(visible);
}

// --- the frame ---

void TDGPlayer::StartTimer()
{
    // Tick goes by this flag, not by the timer, so a player without a platform timer starts and
    // stops in the same way.
    FTimerRunning = true;
    if (FTimer)
        FTimer->start();
}

void TDGPlayer::StopTimer()
{
    FTimerRunning = false;
    if (FTimer)
        FTimer->stop();
}

// A tick that comes while paused or waiting is dropped, not made up for later.
void TDGPlayer::Tick()
{
    if (FTimerRunning && !FPausing && !FWaiting)
        RunFrame();
}

// One step of play: actions, script threads, drawing if needed, then queued tasks. FWorking turns
// away a frame asked for while another is under way; ProcessLoop clears it first to run one on
// purpose.
void TDGPlayer::RunFrame()
{
    if (FWorking)
        return;
    TEntry entry(*this);
    FWorking = true;
    // Comes before the actions, which are given the surface's context.
    const bool fresh = PrepareSurface();
    // True when this frame was started by ProcessLoop, whose caller is still in the middle of its
    // own work; the action passes are told so.
    const bool holdFrees = FLoopDepth > 0;
    FMainScene->DoAction(FSurfaceContext.get(), holdFrees);
    if (SubLive())
        FSubScene->DoAction(FSurfaceContext.get(), holdFrees);
    // Runs started by DoThread go on one line a frame, after the action
    // passes and before the drawing, inside ProcessLoop's frames too.
    if (TScriptBinding* binding = FMainScene->ScriptBinding())
        binding->StepThreads();
    if (SubLive())
        if (TScriptBinding* binding = FSubScene->ScriptBinding())
            binding->StepThreads();
    // Drawn whatever it looks like: a new surface, a redraw a script asked
    // for, damage that cannot be trusted, or drawing on the surface outside
    // the draw passes, which the look does not tell.
    const bool offPass = FSurface->Recorded();
    const bool asked = fresh || offPass || FMainScene->NeedDrawNow || FFullRedraw || FMainScene->NeedFullRedraw ||
        FSubScene->NeedFullRedraw;
    const std::optional<uint64_t> look = offPass ? std::nullopt : LookOfFrame();
    // An empty look means that it could not be told, so the frame is drawn. An empty FDrawnLook
    // equals no stamp, so the frame after any other Present is drawn too.
    if (asked || !look || look != FDrawnLook) {
        FSurfaceContext->BeginScene();
        DrawScenes(true);
        // Drawn after both scenes, so the cursor lies on top of them.
        if (FUseDibCursor && FCursorVisible && FDibCursor.Info()) {
            FDibCursor.SetX(FCursorPos.x());
            FDibCursor.SetY(FCursorPos.y());
            FDibCursor.Action(*FSurfaceContext);
        }
        FSurfaceContext->EndScene();
        Present(fresh);
        // Must follow Present, which empties FDrawnLook; set earlier, the stamp would be lost and
        // no frame could ever be skipped.
        FDrawnLook = look;
    }
    FMainScene->NeedDrawNow = false;
    if (!FTaskList.empty())
        ProcessTasks();
    FWorking = false;
}

// Folds what decides the picture into one number, so that equal numbers let RunFrame skip the
// drawing. Nothing is returned when a scene cannot tell its look. Zoom matters only with the sub
// scene on top, because DrawScenes ignores it in the other order.
std::optional<uint64_t> TDGPlayer::LookOfFrame()
{
    TDGScene& main = *FMainScene;
    // The picture cursor moves by itself; the zoom draws through a buffer.
    const bool cursor = FUseDibCursor && FCursorVisible && FDibCursor.Info();
    if (cursor || (!main.SubSceneBelow && main.Zoom != 1.0f))
        return std::nullopt;
    TLookStamp stamp;
    stamp.Mix(FTargetSize.width());
    stamp.Mix(FTargetSize.height());
    stamp.Mix(main.SubSceneBelow);
    if (!main.StampDrawing(stamp))
        return std::nullopt;
    stamp.Mix(SubLive());
    if (SubLive() && !FSubScene->StampDrawing(stamp))
        return std::nullopt;
    return stamp.Value();
}

// Draws the scenes as they stand, with no action pass, zoom or picture cursor.
void TDGPlayer::DrawFrame()
{
    const bool fresh = PrepareSurface();
    FSurfaceContext->BeginScene();
    DrawScenes(false);
    FSurfaceContext->EndScene();
    Present(fresh);
}

// What is drawn later covers what came before: with SubSceneBelow the sub scene comes first,
// otherwise it goes over the main scene. Zoom stretches the main scene only; the sub scene keeps
// its size.
void TDGPlayer::DrawScenes(bool throughZoom)
{
    TDGDibContext* context = FSurfaceContext.get();
    TDGScene& main = *FMainScene;
    if (main.SubSceneBelow) {
        if (SubLive())
            FSubScene->DoDraw(context);
        main.DoDraw(context);
        return;
    }
    if (throughZoom && main.Zoom != 1.0f) {
        TDibCanvas& buffer = main.BufferCanvas();
        buffer.BeginScene();
        buffer.Clear();
        main.DoDraw(buffer.Context());
        buffer.EndScene();
        const TRectF r = main.CalculateDrawRect();
        if (QPainter* painter = context->Canvas())
            buffer.DrawStretchOn(*painter, r.Left, r.Top, r.Width(), r.Height(), 1.0f);
        // Present runs after this and sends the stretched picture as a full redraw, then clears
        // the flag.
        FFullRedraw = true;
    } else {
        main.DoDraw(context);
    }
    if (SubLive())
        FSubScene->DoDraw(context);
}

// True when a new surface was made, which the caller must then draw in full. A view side of 0
// gives a surface of 1 pixel.
bool TDGPlayer::PrepareSurface()
{
    const int w = std::max(1, FMainScene->ViewWidth());
    const int h = std::max(1, FMainScene->ViewHeight());
    // Comparing the context too catches a main scene just replaced by one of the same size, whose
    // canvas does not draw here yet.
    const bool same = FSurface && FSurface->width() == w && FSurface->height() == h &&
        FMainScene->Canvas().Context() == FSurfaceContext.get();
    if (same)
        return false;
    // The scenes let go of the old context before it goes.
    FMainScene->Canvas().SetCanvasContext(nullptr);
    FSubScene->Canvas().SetCanvasContext(nullptr);
    // The context was made on the old surface, so it is released before that surface is replaced.
    FSurfaceContext.reset();
    FSurface = std::make_unique<TRecordingSurface>(w, h);
    FSurfaceContext = TDGDibContext::CreateFrom(FSurface.get());
    FMainScene->Canvas().SetCanvasContext(FSurfaceContext.get());
    FSubScene->WorkWith(*FMainScene);
    return true;
}

void TDGPlayer::Present(bool fullRedraw)
{
    FWaitingOnScreen = false;
    TDrawList frame = FSurface->TakeFrame();
    frame.Target = FTargetSize;
    // Full redraws asked for since the last presented frame add up here, and the flags are cleared
    // only once a frame carries them.
    frame.FullRedraw = fullRedraw || FFullRedraw || FMainScene->NeedFullRedraw || FSubScene->NeedFullRedraw;
    FFullRedraw = false;
    FMainScene->NeedFullRedraw = false;
    FSubScene->NeedFullRedraw = false;
    FRenderer->Submit(std::move(frame));
    ++FFramesDrawn;
    // Drawn some other way than a tick that could tell its look.
    FDrawnLook.reset();
}

// Lets work that takes long keep the picture alive by running a frame within it. FLoopDepth is
// raised meanwhile, so scenes that leave play are not freed under the caller.
void TDGPlayer::ProcessLoop()
{
    const int64_t now = FClock.NowMs();
    // The first call counts as 100 ms after the last one; the absolute value copes with a clock
    // that was set back.
    const int64_t elapsed = FPrevTime < 0 ? 100 : std::llabs(now - FPrevTime);
    if (elapsed >= FSpeed) {
        ++FLoopDepth;
        FWorking = false;
        RunFrame();
        QCoreApplication::processEvents();
        --FLoopDepth;
    }
    FPrevTime = now;
}

// The timer keeps running; Tick drops its ticks while FPausing is set.
void TDGPlayer::Pause()
{
    FMainScene->Pause();
    FSubScene->Pause();
    FPausing = true;
}

void TDGPlayer::Resume()
{
    if (!FPausing)
        return;
    FPausing = false;
    FMainScene->Resume();
    FSubScene->Resume();
}

// Reaches the scenes only during a pause; in play it does nothing.
void TDGPlayer::Clean()
{
    if (!FPausing)
        return;
    FMainScene->Clean();
    FSubScene->Clean();
}

// --- host data ---

void TDGPlayer::SetAppData(int32_t id, int32_t value)
{
    TEntry entry(*this);
    FMainScene->SetAppData(id, value);
}

int32_t TDGPlayer::SetAppDataEx(int32_t id, int32_t value)
{
    TEntry entry(*this);
    return FMainScene->SetAppDataEx(id, value);
}

void TDGPlayer::SetAppString(int32_t id, const QString& text)
{
    TEntry entry(*this);
    FMainScene->SetAppString(id, text);
}

// Dropped when no sub scene is live; the value is not kept for one opened later.
void TDGPlayer::SetSubAppData(int32_t id, int32_t value)
{
    TEntry entry(*this);
    if (SubLive())
        FSubScene->SetAppData(id, value);
}

void TDGPlayer::SetSubAppString(int32_t id, const QString& text)
{
    TEntry entry(*this);
    if (SubLive())
        FSubScene->SetAppString(id, text);
}

// The main scene's history is used up first; the sub scene goes back only when the main one
// cannot. CanGoBack tests the same conditions.
void TDGPlayer::GoBack()
{
    TEntry entry(*this);
    if (FMainScene->CanGoBack())
        FMainScene->GoBack();
    else if (SubLive() && FSubScene->CanGoBack())
        FSubScene->GoBack();
}

bool TDGPlayer::CanGoBack() const
{
    return FMainScene->CanGoBack() || (SubLive() && FSubScene->CanGoBack());
}

}  // namespace kv
