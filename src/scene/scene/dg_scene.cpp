/*
 * Sets up and tears down a scene and keeps its playing state, fades, view size, folders and focus.
 * The constructor routes the sound manager's notices and the log lines back into the scene, then
 * ResetRunState gives the run-time fields their start values. Emptying frees scripts before
 * objects, with the control state marking that objects are going. Folder changes pass through a
 * root that only the host sets, and view changes end in the scene's resize script.
 */
#include "scene/scene/dg_scene.h"

#include "canvas/dib_canvas.h"
#include "graphics/files/data_file_name.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/dib_entry.h"
#include "scene/media/entry_scene.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/dg_scene_entry_host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace kv {

TDGScene::TDGScene(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry,
                   TCanvasQuality quality)
    : FMixer(mixer), FEngine(engine), FRegistry(registry), FEntryHost(std::make_unique<TEntryHost>(*this)),
      FCanvas(std::make_unique<TDibCanvas>(quality)), FSoundManager(std::make_unique<TBassSoundManager>(FMixer))
{
    FCanvas->SetScaleFactor(1);
    // The handlers capture this scene, which is neither copied nor moved, so the pointer holds as
    // long as the manager the scene owns.
    FSoundManager->OnPlay = [this](TBassSoundManager*, TDGObjBase* obj, int32_t) { ObjPlayed(obj); };
    FSoundManager->OnStopped = [this](TBassSoundManager*, TDGObjBase* obj, int32_t id) { SoundEnded(obj, id); };
    FSoundManager->OnForceStop = [this](TBassSoundManager*, TDGObjBase* obj, int32_t id) { ObjStop(obj, id); };
    FSoundManager->OnLog = [this](const QString& msg) { FEntryHost->Log(msg); };
    // The test is made at each message, so object manager lines go to the script layer as soon as
    // a binding is set.
    FObjManagement.OnLog = [this](QObject*, const QString& msg) {
        if (FScriptBinding)
            FScriptBinding->HandleLog(msg);
        else
            FEntryHost->Log(msg);
    };
    ResetRunState();
}

// Unlike Empty, this neither raises OnClose nor tells the script binding, which is still alive
// here and goes first among the members.
TDGScene::~TDGScene()
{
    FControlState = anisFreeObjs;
    FSoundManager->StopAllNonNotify();
    FreeMacros();
    FSounds.Clear();
    FDibEntries.clear();
    FSoundEntries.clear();
    FreeObjects();
    FFileHandle.reset();
    FObjManagement.Clear();
}

void TDGScene::Empty()
{
    // The binding is told first, while the scripts and objects it may refer to still exist.
    if (FScriptBinding)
        FScriptBinding->SceneEmptied();
    FObjManagement.Clear();
    FSoundManager->StopAllNonNotify();
    FControlState = anisFreeObjs;
    FreeMacros();
    FSounds.Clear();
    FreeObjects();
    FDibEntries.clear();
    FSoundEntries.clear();
    FDeleteds.clear();
    MoveObjects.clear();
    // These objects wait for insertion and are owned by the queue, not the object list, so
    // clearing it is what frees them.
    AddedObjects.clear();
    FNotes.clear();
    // The handler finds the content gone but the file name still set, and ControlState still says
    // anisFreeObjs.
    if (OnClose)
        OnClose(this);
    FControlState = anisOK;
    ClearObjectReferences();
    FBufferCanvas.reset();
}

void TDGScene::CloseScene()
{
    // Empty runs before the names are cleared, so an OnClose handler can still read which scene is
    // closing.
    Empty();
    FFileHandle.reset();
    SceneFilename.clear();
    RealSceneFilename.clear();
    FScenePath.clear();
}

void TDGScene::TakeSettingsFrom(const TDGScene& other)
{
    OnUserEvent = other.OnUserEvent;
    OnStringEvent = other.OnStringEvent;
    OnRequireBuffer = other.OnRequireBuffer;
    OnTask = other.OnTask;
    OnCRSAdd = other.OnCRSAdd;
    OnCRSReplace = other.OnCRSReplace;
    OnCRSCount = other.OnCRSCount;
    OnCRSVisible = other.OnCRSVisible;
    OnSceneTask = other.OnSceneTask;
    OnQueryValue = other.OnQueryValue;
    OnQueryString = other.OnQueryString;
    OnError = other.OnError;
    OnLog = other.OnLog;
    OnProgress = other.OnProgress;
    OnGetScenePath = other.OnGetScenePath;
    OnClose = other.OnClose;
    OnSetFocus = other.OnSetFocus;
    OnCRSReset = other.OnCRSReset;
    OnCRSShow = other.OnCRSShow;
    OnFocusedObjMoved = other.OnFocusedObjMoved;
    OnDrop = other.OnDrop;
    Player = other.Player;
    Font = other.Font;
    BitmapCheck = other.BitmapCheck;
    BitmapQA = other.BitmapQA;
    BitmapConnect = other.BitmapConnect;
    BitmapWrong = other.BitmapWrong;
    MainScene = other.MainScene;
    ThisIsSubScene = other.ThisIsSubScene;
    Debugging = other.Debugging;
    EnableExecuteCode = other.EnableExecuteCode;
    IsPhone = other.IsPhone;
    DataPath = other.DataPath;
    // The root is copied beside DataPath, because a script may have moved DataPath to a subfolder;
    // SetDataPath would make that subfolder the new root.
    FDataRoot = other.FDataRoot;
    FObjManagement.SetDataFolder(DataPath);
    CharacterPath = other.CharacterPath;
    FScenePath = other.FScenePath;
    FSetAttr = other.FSetAttr;
    FAutoCheckFileSecurity = other.FAutoCheckFileSecurity;
    FDesigning = other.FDesigning;
    FAlwaysLoadDib = other.FAlwaysLoadDib;
    FAlwaysLoadSound = other.FAlwaysLoadSound;
}

// Objects, tables and scripts stay, as do the view and scroll offset; handles held by the object
// manager are dropped.
void TDGScene::ResetRunState()
{
    FObjManagement.Clear();
    FFocused.Reset();
    FEvents.Value1 = 0;
    FEvents.Value2 = 0;
    FEvents.String.clear();
    FPlaying = false;
    FPaused = false;
    FFadeDelta = 0;
    FCurrentFade = 0;
    FHotObject.Reset();
    GraphX = 0;
    GraphY = 0;
    GraphColor = 0;
    GraphWidth = 1;
    GraphOpacity = 100;
    FSceneReady = false;
    DisableAutoDrawing = false;
    NoKeyboardProcess = false;
    HasDeletedObjects = false;
    NeedDrawNow = true;
    KeyBuffer.fill(false);
    Zoom = 1;
    ZoomCenter = {};
    ZoomOrigin = {};
}

void TDGScene::FreeMacros()
{
    FScripts.Clear();
    FProcList.clear();
}

void TDGScene::AttachSceneScripts()
{
    if (FScriptBinding)
        FScriptBinding->BindingScripts();
    for (int key = 1; key <= VirtualKeyCount; ++key) {
        for (const uint8_t id : {TSceneScripts::KeyUp(key), TSceneScripts::KeyDown(key)})
            if (TMacroList* m = FScripts.Get(id))
                m->Attach(*this, nullptr);
    }
    for (const uint8_t id : TSceneScripts::Ids()) {
        // Key scripts were attached above. Ids up to this bound are skipped so that they are not
        // attached twice, so a new scene script needs an id above it.
        if (id > smKeyUp + VirtualKeyCount - 1)
            if (TMacroList* m = FScripts.Get(id))
                m->Attach(*this, nullptr);
    }
    for (const auto& p : FProcList)
        if (p->Body)
            p->Body->Attach(*this, nullptr);
}

// --- settings and view ---

void TDGScene::SetPlaying(bool value)
{
    if (value == FPlaying)
        return;
    FPlaying = value;
    if (!value)
        StopSound(nullptr);
}

void TDGScene::SetPaused(bool value)
{
    if (value == FPaused)
        return;
    FPaused = value;
    if (value)
        FSoundManager->Pause();
    else
        FSoundManager->Resume();
}

void TDGScene::FadeIn(int32_t delta, uint32_t color)
{
    // The sign of delta is ignored: FadeIn(-5) stores 5 and starts at 0, while FadeOut(5) stores
    // -5 and starts at 100.
    FFadeDelta = int16_t(std::abs(int16_t(delta)));
    FFadeColor = color;
    FCurrentFade = 0;
}

void TDGScene::FadeOut(int32_t delta, uint32_t color)
{
    FFadeDelta = int16_t(-std::abs(int16_t(delta)));
    FFadeColor = color;
    FCurrentFade = 100;
}

void TDGScene::SetDibAttr(int32_t w, int32_t h)
{
    FWidth = w;
    FHeight = h;
    FXPos = 0;
    FYPos = 0;
}

void TDGScene::SetViewTo(int32_t w, int32_t h)
{
    // The test is against the canvas, not the stored view size; when it matches, the visible
    // bounds stay and no script runs.
    if (FCanvas->CanvasWidth() == w && FCanvas->CanvasHeight() == h)
        return;
    FViewWidth = w;
    FViewHeight = h;
    // View and bounds are set before the resize script runs, so that it sees the new size.
    FVisibleBounds = QRect(0, 0, w, h);
    FCanvas->SetCanvasSize(w, h);
    RunResizeScript();
}

void TDGScene::ResetVisibleBounding(const QRect& r)
{
    FVisibleBounds = r;
    RunResizeScript();
}

void TDGScene::RunResizeScript()
{
    if (TMacroList* m = FScripts.Get(smOnResize)) {
        // The event values are shared by the scene's scripts, so an earlier event's numbers are
        // cleared first.
        FEvents.Value1 = 0;
        FEvents.Value2 = 0;
        m->Execute(nullptr, smOnResize);
    }
}

void TDGScene::WorkWith(TDGScene& ani)
{
    FSetAttr = false;
    FCanvas->SetCanvasContext(ani.Canvas().Context());
}

void TDGScene::SetDataPath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // The closing slash makes the prefix test in ChangeDataPath match whole folder names: "C:/kv/"
    // does not match "C:/kvold".
    if (!p.endsWith(u'/'))
        p.append(u'/');
    DataPath = p;
    FDataRoot = p;
    FObjManagement.SetDataFolder(DataPath);
}

bool TDGScene::ChangeDataPath(const QString& folder)
{
    QString name = folder;
    name.replace(u'\\', u'/');
    // With root "C:/kv/", "C:/kv/maps" becomes "maps", and "C:/kv" becomes empty, which means the
    // root itself. Names resolve from the root, not the current DataPath, so successive calls do
    // not nest.
    if (!FDataRoot.isEmpty() && (name + u'/').startsWith(FDataRoot))
        name = name.mid(FDataRoot.size());
    const QString path = name.isEmpty() || name == u"/" ? FDataRoot : ResolveDataFileName(FDataRoot, name);
    if (path.isEmpty()) {
        FEntryHost->Log(RefusedDataFileName(FDataRoot, folder));
        return false;
    }
    DataPath = path.endsWith(u'/') ? path : path + u'/';
    FObjManagement.SetDataFolder(DataPath);
    return true;
}

void TDGScene::ChangeScenePath(const QString& folder)
{
    const QString path = ResolveDataFileName(DataPath, folder);
    if (path.isEmpty()) {
        FEntryHost->Log(RefusedDataFileName(DataPath, folder));
        return;
    }
    // A folder that resolves but does not exist is ignored without a log line; only a refused name
    // is logged.
    if (QFileInfo(path).isDir())
        FScenePath = path.endsWith(u'/') ? path : path + u'/';
}

TDibCanvas& TDGScene::BufferCanvas()
{
    if (!FBufferCanvas) {
        FBufferCanvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality);
        FBufferCanvas->SetScaleFactor(1);
    }
    // The size is compared on each call, so the buffer follows a resized scene canvas. Empty
    // destroys it, so don't keep the reference across that.
    if (FBufferCanvas->CanvasWidth() != FCanvas->CanvasWidth() ||
        FBufferCanvas->CanvasHeight() != FCanvas->CanvasHeight())
        FBufferCanvas->SetCanvasSize(FCanvas->CanvasWidth(), FCanvas->CanvasHeight());
    return *FBufferCanvas;
}

// --- focus and host notices ---

void TDGScene::Log(const QString& msg)
{
    FEntryHost->Log(msg);
}

void TDGScene::DataFileError(const QString& why)
{
    Log(why);
    if (OnError)
        OnError(nullptr, DataFileErrorCode, why);
}

void TDGScene::SetFocus(TDGObjBase* obj)
{
    if (obj != FFocused.Get()) {
        // An inactive or hidden object does not leave the old focus in place: the scene ends with
        // none.
        if (obj && obj->Active() && obj->GetObjectVisible()) {
            FFocused = obj;
            FCaret.SetOwner(obj);
            double color = 0;
            QString text;
            TDGObjBase* none = nullptr;
            // Property 207 is the object's caret colour.
            obj->GetValue(207, color, text, none);
            // The colour arrives as a double and stays 0 if GetValue leaves it alone.
            FCaret.SetColor(TColor(int64_t(color)));
        } else {
            FFocused.Reset();
        }
    }
    // Raised on every call, even when the focus has not changed.
    if (OnSetFocus)
        OnSetFocus(this);
}

void TDGScene::ResetCursor()
{
    if (!FDesigning && OnCRSReset)
        OnCRSReset(this);
}

void TDGScene::OnOffCursor(bool visible)
{
    if (OnCRSShow)
        OnCRSShow(this, visible);
}

void TDGScene::FocusedObjectMoved()
{
    if (OnFocusedObjMoved)
        OnFocusedObjMoved(this);
}

}  // namespace kv
