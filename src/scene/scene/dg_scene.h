#pragma once

#include "graphics/draw/dib_context.h"
#include "scene/caret/dib_caret.h"
#include "scene/geometry/rect_f.h"
#include "scene/handles/object_manager.h"
#include "scene/media/sound_list.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"
#include "scene/render/draw_list.h"
#include "scene/scene/scene_events.h"
#include "scene/scene/scene_name_index.h"
#include "scene/scene/scene_procedure.h"
#include "scene/scene/scene_scripts.h"
#include "scene/scene/script_binding.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QFile;
class QIODevice;

namespace kv {

class TAudioMixer;
class TByteReader;
class TDEXImage;
class TDGPlayerAbstract;
class TDGTouchItem;
class TDibCanvas;
class TDibEntry;
class TDibFont;
class TLookStamp;
class TObjectRegistry;
class TObjPen;
class TODFFile;
class TSoundEntry;
struct TSceneContent;
struct TSceneFileHead;

class TDGScene;
using TProgressEvent = std::function<void(TDGScene* sender, int32_t max, int32_t position)>;
using TDGSceneGetScenePath = std::function<void(TDGScene* sender, QString& scenePath)>;
using TDGSceneNotifyEvent = std::function<void(TDGScene* sender)>;
using TDGSceneObjectEvent = std::function<void(TDGScene* sender, TDGObjBase* obj)>;
using TDGSceneTaskEvent =
    std::function<void(TDGScene* sender, uint8_t taskId, double p1, double p2, const QString& text)>;
// A script's message to the host: two numbers, or a number and a text, with
// the object it names (may be null).
using TAnimatorUserEvent = std::function<void(TDGScene* sender, TDGObjBase* obj, int32_t para1, int32_t para2)>;
using TAnimatorStringEvent =
    std::function<void(TDGScene* sender, TDGObjBase* obj, int32_t para1, const QString& text)>;
// The host hands back a block, or leaves it null for none.
using TDGSceneBufferEvent = std::function<void(TDGScene* sender, int32_t id, int32_t data, QByteArray& buffer)>;

// What a scene asks its host to do for an external object (kind 255); only
// drawing is ever asked.
enum TAnimatorTask : uint8_t { atDraw = 0, atAction = 1 };
// The host draws the object onto the context of the pass that asks; group
// is the group or scroll box that holds it, nullptr in the scene's own pass.
using TAnimatorTaskEvent = std::function<void(TDGScene* sender, TDGObjBase* group, TAnimatorTask task, int16_t id,
                                              TDGObjBase* obj, TDGDibContext& context)>;
// The host hears of the mouse over an external object and sets processed
// when it takes the input.
using TAnimatorMouseEvent =
    std::function<void(TDGScene* sender, TMouseTask task, int16_t id, TDGObjBase* obj, bool& processed)>;

enum TAnimatorState : uint8_t { anisOK, anisFreeObjs };

// One queued z-order move: 0 to the front, 1 to the back, 2 above and 3
// below the origin object.
struct TObjMoveInfo {
    uint8_t omiPos = 0;
    TDGObjRef omiObj;
    TDGObjRef omiOrigin;
};

// One queued insertion: the object goes right after posToAdd, or at the end.
struct TObjAddInfo {
    std::unique_ptr<TDGObjBase> newObject;
    TDGObjRef posToAdd;
};

// One scene: the objects of one scene file with their pictures, sounds and
// scripts, the canvas they draw on, and what the scene needs while it plays.
// The player owns two, the main scene and the sub scene; every object holds
// its scene as its Parent through TDGSceneServices.
//
// The scene file stays open after a read, because pictures and sounds that
// load on first use are read from it when an object needs them. Objects are
// created from their records by kind code through the registry the scene is
// given. Objects are never freed or inserted while a pass walks the list:
// deletions, insertions while playing and z-order moves are queued.
//
// Split by subject: life cycle, settings and view (dg_scene.cpp), the object
// list (dg_scene_objects.cpp), the factory (dg_scene_factory.cpp), the
// picture and sound tables (dg_scene_pictures.cpp, dg_scene_sounds.cpp), the
// scene file (dg_scene_read.cpp, dg_scene_import.cpp, dg_scene_write.cpp).
class TDGScene : public TDGSceneServices {
public:
    // The mixer, the script engine and the registry must outlive the scene.
    TDGScene(TAudioMixer& mixer, TMacroEngine& engine, const TObjectRegistry& registry, TCanvasQuality quality);
    ~TDGScene() override;
    TDGScene(const TDGScene&) = delete;
    TDGScene& operator=(const TDGScene&) = delete;

    // --- life cycle ---
    // Frees the content (objects, tables, scripts, procedures, notes,
    // queues), keeping settings, sizes, paths and the file name; OnClose once.
    void Empty();
    // Empty, then the file closed and its names and ScenePath cleared.
    void CloseScene();
    // For a new scene that is to take `other`'s place: its settings, paths,
    // links to the player and the other scene, and every event handler; none
    // of its content or run-time state.
    void TakeSettingsFrom(const TDGScene& other);
    // The run-time state back to its start values.
    void ResetRunState();
    void FreeMacros();
    // Binds every scene script and procedure body to the scene, keys first.
    void AttachSceneScripts();
    // The script layer's state for this scene; null until a script is bound
    // through an engine that keeps one.
    TScriptBinding* ScriptBinding() const { return FScriptBinding.get(); }
    void SetScriptBinding(std::unique_ptr<TScriptBinding> binding) { FScriptBinding = std::move(binding); }

    // --- the scene file ---
    // Opens and reads a scene file, replacing the content; the file stays
    // open. On failure the scene is empty, OnError tells code 1 (2 for a sub
    // scene) with the file name, and where reading stopped.
    bool LoadFromFile(const QString& fileName);
    // A scene from the stream's current position; offsets of entries are
    // counted from there. False with the scene untouched for a wrong
    // signature; false with the scene emptied for any other fault.
    bool LoadFromStream(QIODevice& f);
    // Writes the scene as a version-9 file through a temporary file that
    // replaces the target only when complete. False, keeping the old name,
    // file and entries, when a count or text does not fit its field, an
    // object's script or property text does not fit its record (the log
    // names the object), or the file cannot be written.
    bool SaveToFile(const QString& fileName);
    // Merges the pictures, sounds, scripts, procedures and objects of
    // another scene file into this one; false and nothing changed for a file
    // that cannot be opened or is no scene file.
    bool ImportFromFile(const QString& fileName);
    // u16 count and the procedure blocks; false for more than 65,535.
    bool SaveProcsToStream(QIODevice& f);
    bool LoadProcsFromStream(QIODevice& f);
    // --- objects outside a scene file (dg_scene_object_files.cpp) ---
    // The objects-only stream: a u16 count and each top-level object's
    // record. False, with a log line, for more than 65,535 objects, an
    // object that cannot be stored whole (named) or a failed write.
    bool SaveObjectsTo(QIODevice& f);
    // Frees every object, then reads such a stream from its start. False,
    // with a log line saying where and why and the scene left without
    // objects, for a count of 0 or a record that does not read.
    bool LoadObjectsFrom(QIODevice& f);
    // One object record, appended to the scene (queued while playing); null,
    // with a log line, when none reads. From a file, or from the stream's
    // position, where the object then also joins its parent object.
    TDGObjBase* ImportObject(const QString& fileName);
    TDGObjBase* ImportObjectFromStream(QIODevice* f);
    // The file offset where the script section begins.
    int64_t ObjectPositionInFile() const { return FObjectPositionInFile; }
    void SetObjectPositionInFile(int64_t value) { FObjectPositionInFile = value; }
    bool AutoCheckFileSecurity() const { return FAutoCheckFileSecurity; }
    void SetAutoCheckFileSecurity(bool value) { FAutoCheckFileSecurity = value; }
    // The name check of the last read: the file carries the digest of its
    // own name. A scene that fails it loads and draws but does not start.
    bool ValidFilename() const { return FValidFilename; }
    bool SceneReady() const { return FSceneReady; }
    // Why the last read failed: "byte N: reason", empty after a success.
    const QString& LastLoadError() const { return FLoadError; }
    const QByteArray& Notes() const { return FNotes; }
    // At most 65,535 bytes are written.
    void SetNotes(const QByteArray& notes) { FNotes = notes; }
    bool EnableSizeX() const { return FEnableSizeX; }
    bool EnableSizeY() const { return FEnableSizeY; }
    void SetEnableSize(bool x, bool y)
    {
        FEnableSizeX = x;
        FEnableSizeY = y;
    }
    int32_t OffsetSoundID() const { return FOffsetSoundID; }
    int32_t OffsetDibID() const { return FOffsetDibID; }

    // --- the factory ---
    // One object record: picture id, kind code, the kind's record; the
    // object has the picture id (shifted while importing), the scene and the
    // kind code, and the table's picture (an import's own, while importing)
    // when its kind takes one and it is in memory. Null, with the reader
    // failed, for a kind code without a kind or a record that does not read
    // (records carry no length, so nothing after it can be found).
    std::unique_ptr<TDGObjBase> ReadAnObject(TByteReader& in, int32_t version) override;
    // A clone of obj's kind, in no list yet; null for a kind code without a
    // kind.
    std::unique_ptr<TDGObjBase> CreateNewFrom(const TDGObjBase& obj) override;
    // A new object of a kind code with the kind's defaults, the scene as its
    // parent, in no list yet; null for a code without a kind.
    std::unique_ptr<TDGObjBase> CreateObject(uint8_t code);
    // The clone goes right after obj in obj's list at once, also while
    // playing (a scroll box's clone goes to its end), is initialised there
    // and becomes CurrentObj; null, and CurrentObj cleared, when there is
    // none.
    TDGObjBase* NewFrom(TDGObjBase* obj);

    // --- object list ---
    const TDGObjectList& ObjectList() const { return FObjList; }
    TDGObjectList& ObjectList() override { return FObjList; }
    // The host hears of every ended drag before the drop is handled.
    void NotifyDrop(TDGObjBase* obj) override
    {
        if (OnDrop)
            OnDrop(this, obj);
    }
    // While playing queued for the next action pass, else appended at once.
    void AddObject(std::unique_ptr<TDGObjBase> obj);
    // Always queued: newObj goes right after obj. One deleted while it
    // waits is freed instead.
    void InsertObjectAbove(TDGObjBase* obj, std::unique_ptr<TDGObjBase> newObj);
    void PrepareMove(uint8_t pos, TDGObjBase* obj0, TDGObjBase* obj1);
    // The queued insertions and moves, in queue order; then each queue is empty.
    void ApplyQueuedInsertions();
    void ApplyQueuedMoves();
    void SendToBack(TDGObjBase* obj);
    void MoveAbove(TDGObjBase* obj, TDGObjBase* origin);
    void MoveBelow(TDGObjBase* obj, TDGObjBase* origin);
    // Rebuilds every object's children from the parent names it holds.
    void ResetParents();
    const std::vector<TDGObjRef>& Deleteds() const { return FDeleteds; }

    // --- picture table ---
    int DibCount() const { return int(FDibEntries.size()); }
    TDibEntry* GetDibEntry(int index) const;
    int AddDib(std::unique_ptr<TDibObject> dib, const QString& name);
    int InsertDib(std::unique_ptr<TDibObject> dib, int atIndex);
    void AssignDibToObject(TDGObjBase* obj, int id);
    // Nothing outside the table or without a picture.
    void ReplaceDibEntry(int id, std::unique_ptr<TDibObject> dib);
    void UpdateDibEntry(int id, TDibObject* dib);
    void RemoveDib(int index);
    // The picture of a memo field of the table's current record into entry
    // id; false outside the table or without a picture.
    bool LoadDibMemoToEntry(TODFFile* table, const QString& field, int id);
    // Objects let go of their pictures; entries free what they can read again.
    void Clean();

    // --- sound table and playing ---
    int SoundCount() const { return int(FSoundEntries.size()); }
    TSoundEntry* GetSoundEntry(int index) const;
    // The first entry of that name, ASCII letters without case; -1 for none.
    int GetSoundName(const QString& name) const;
    // An entry that keeps the bytes it was given for as long as it lives.
    TSoundEntry* AddSound(const QByteArray& bytes);
    TSoundEntry* InsertSound(const QByteArray& bytes, int atIndex);
    // Exchanges with the neighbour; nothing when there is none.
    void MoveSoundItemUp(int index);
    void MoveSoundItemDown(int index);
    void RemoveSound(int index);
    // Queued for the pair and played after the tick's actions; false and
    // nothing queued outside the table or for a name no entry has.
    bool PlaySoundItem(int index, TDGObjBase* owner, int32_t id);
    bool PlaySoundItem(const QString& name, TDGObjBase* owner, int32_t id);
    // Last queued first, then the queue is empty.
    void PlayQueuedSounds();
    const TSoundList& QueuedSounds() const { return FSounds; }
    // At once.
    void PlayMSSoundItem(TDGObjBase* obj, int32_t id, int index, bool loop);
    void PlayMSSoundItem(TDGObjBase* obj, int32_t id, const QString& name, bool loop);
    void PlaySoundData(const QByteArray& bytes, TDGObjBase* obj, int32_t id);
    // The name in the data folder, else its bare name in ScenePath, else in
    // DataPath; nothing when none exists.
    void PlaySoundFile(const QString& file, bool loop, TDGObjBase* obj, int32_t id);
    void StopMSSound();
    void StopSound(TDGObjBase* obj);
    void SetSoundVolume(TDGObjBase* obj, int32_t id, int32_t volume);
    // The sound manager's notices.
    void ObjPlayed(TDGObjBase* obj);
    void SoundEnded(TDGObjBase* obj, int32_t id);
    void ObjStop(TDGObjBase* obj, int32_t id);

    // --- settings and view ---
    bool Playing() const { return FPlaying; }
    // Stopping silences every sound of the scene.
    void SetPlaying(bool value);
    bool Paused() const { return FPaused; }
    void SetPaused(bool value);
    void FadeIn(int32_t delta, uint32_t color);
    void FadeOut(int32_t delta, uint32_t color);
    int16_t FadeDelta() const { return FFadeDelta; }
    int16_t CurrentFade() const { return FCurrentFade; }
    uint32_t FadeColor() const { return FFadeColor; }
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // The scene size; the scroll offset back to (0, 0).
    void SetDibAttr(int32_t w, int32_t h);
    // A new view size resizes the canvas and runs the resize script.
    void SetViewTo(int32_t w, int32_t h);
    void ResetVisibleBounding(const QRect& r);
    void SetPosition(float x, float y)
    {
        FXPos = x;
        FYPos = y;
    }
    // The scene draws from now on into ani's canvas (the sub scene into the main's).
    void WorkWith(TDGScene& ani);
    bool EnableSetAttr() const { return FSetAttr; }
    // The host's data folder: "\" becomes "/", and a trailing "/" is added.
    // The files that scripts name, and the data paths they set, stay inside it.
    void SetDataPath(const QString& path);
    // A script's data path: a folder inside the host's data folder, given
    // relative to it or as a full path that lies there. Anything else is
    // refused with a log line and changes nothing.
    bool ChangeDataPath(const QString& folder);
    // ScenePath := that folder under DataPath when it exists (it never
    // leads out of DataPath); else nothing changes.
    void ChangeScenePath(const QString& folder);
    void SetScenePath(const QString& path) { FScenePath = path; }
    void SetDesigning(bool value) { FDesigning = value; }
    void SetAlwaysLoadDibIntoMemory(bool value) { FAlwaysLoadDib = value; }
    void SetAlwaysLoadSoundIntoMemory(bool value) { FAlwaysLoadSound = value; }
    TDibCanvas& Canvas() { return *FCanvas; }
    // Made on first use, always of the scene canvas's size.
    TDibCanvas& BufferCanvas();
    TDGObjectManager& ObjectManager() { return FObjManagement; }
    TSceneScripts& Scripts() { return FScripts; }
    TSceneProcedureList& ProcList() { return FProcList; }
    TAnimatorState ControlState() const { return FControlState; }
    TDGObjBase* CurrentObj() const { return FCurrentObj.Get(); }
    void SetCurrentObj(TDGObjBase* obj) { FCurrentObj = obj; }
    TDGObjBase* HotObject() const { return FHotObject.Get(); }

    // --- TDGSceneServices ---
    TSceneEventValues& EventValues() override { return FEvents; }
    TMacroEngine& MacroEngine() override { return FEngine; }
    bool Designing() const override { return FDesigning; }
    void SetNeedDrawNow() override { NeedDrawNow = true; }
    void Log(const QString& msg) override;
    // Logged, and told as the scene's error DataFileErrorCode.
    void DataFileError(const QString& why) override;
    // The error code of a data file that an object of the scene cannot read;
    // 1 and 2 are the main and the sub scene's own file.
    static constexpr int DataFileErrorCode = 3;
    float PositionX() const override { return FXPos; }
    float PositionY() const override { return FYPos; }
    int ViewWidth() const override { return FViewWidth; }
    int ViewHeight() const override { return FViewHeight; }
    QRect VisibleBounds() const override { return FVisibleBounds; }
    TDGObjBase* FocusedObj() const override { return FFocused.Get(); }
    void SetFocus(TDGObjBase* obj) override;
    TDGObjBase* HotContainer() const override { return FHotContainer.Get(); }
    void SetHotContainer(TDGObjBase* obj) override { FHotContainer = obj; }
    TDGObjBase* CaptureMouseObj() const override { return FCaptureMouseObj.Get(); }
    void SetCaptureMouseObj(TDGObjBase* obj) override { FCaptureMouseObj = obj; }
    TDibCaret& Caret() override { return FCaret; }
    void ResetCursor() override;
    // A script shows or hides the picture cursor; only the main scene's
    // player listens.
    void OnOffCursor(bool visible);
    void FocusedObjectMoved() override;
    TDGObjBase* GetObjectName(QStringView name) const override;
    QString GetDuplicateName(QStringView name) const override;
    TDGObjBase* SearchObjBelow(TDGObjBase* obj) override;
    void BringToFront(TDGObjBase* obj) override;
    void DeleteThis(TDGObjBase* obj) override;
    TDibObject* GetDib(int index) override;
    TDibObject* LoadedDib(int index) override;
    TDibObject* Reload(int index) override;
    void TryRemoveDib(int index, TDGObjBase* obj) override;
    // The open scene file, opened again by SceneFilename when it was closed;
    // null, with the load error reported, when that fails.
    QIODevice* FileHandle() override;
    QString ScenePath() const override { return FScenePath; }
    QString DataFolder() const override { return DataPath; }
    bool AlwaysLoadDibIntoMemory() const override { return FAlwaysLoadDib || FImporting != nullptr; }
    bool AlwaysLoadSoundIntoMemory() const override { return FAlwaysLoadSound || FImporting != nullptr; }
    TBassSoundManager* SoundManager() override { return FSoundManager.get(); }
    TAudioMixer* AudioMixer() override { return &FMixer; }
    // Spoken by espeak-ng on the scene's mixer.
    std::unique_ptr<TSpeechVoice> CreateSpeechVoice() override;
    TDGScene* DGScene() override { return this; }

    // --- playing: the passes, the start and end of play and the host's
    // data (dg_scene_action.cpp, dg_scene_draw.cpp, dg_scene_play.cpp) ---
    // The action pass. With holdFrees the queued deletions, insertions and
    // z-order moves stay queued: a frame nested in a waiting script must not
    // free or move what that script, or the pass it waits in, still uses.
    void DoAction(TDGDibContext* context, bool holdFrees = false);
    // The marked objects leave their lists and are freed, in marking order.
    void ProcessDeletions();
    // The objects in list order and the fade over them; the objects are
    // bracketed by their numbers when the context records a frame.
    void DoDraw(TDGDibContext* context);
    // Mixes into stamp what the draw pass reads: the objects' looks in list
    // order, the fade, the pause; false while the pass draws something new
    // each frame or an object cannot tell its look.
    bool StampDrawing(TLookStamp& stamp);
    // Where the zoomed scene is drawn; keeps the origin for the input.
    TRectF CalculateDrawRect();
    // Prepares the objects and runs the start script; nothing is bound for
    // a scene whose file failed its name check.
    void BeforePlay();
    // The close script, then every sound stops without end notices.
    void EndPlay();
    // The player left the foreground or came back: sounds and objects hold.
    void Pause();
    void Resume();
    // The application-data script, for a ready scene that has one.
    void SetAppData(int32_t id, int32_t value);
    // The value the script leaves, rounded; 0 when no script ran.
    int32_t SetAppDataEx(int32_t id, int32_t value);
    void SetAppString(int32_t id, const QString& text);
    void GoBack();
    bool CanGoBack() const { return FScripts.Get(smOnGoBack) != nullptr; }
    float QueryValue(const QString& id);
    QString QueryString(const QString& id);
    // --- messages to the host (dg_scene_host_events.cpp) ---
    // A script's numbers are rounded half to even before the host sees them.
    void RaiseUserEvent(TDGObjBase* obj, double p1, double p2);
    void RaiseStringEvent(TDGObjBase* obj, double p1, const QString& text);
    // The handle of the block the host gave, which the scene's handle table
    // then owns; 0 when there is no handler or no block.
    int32_t RequireBuffer(double id, double data);
    void DrawExternal(TDGObjBase* group, TDGObjBase* obj, TDGDibContext& context) override;
    bool HasExternalMouse() const override { return bool(OnMouseEvent); }
    bool ExternalMouse(TDGObjBase* obj, TMouseTask task) override;
    TAnimatorUserEvent OnUserEvent;
    TAnimatorStringEvent OnStringEvent;
    TDGSceneBufferEvent OnRequireBuffer;
    TAnimatorTaskEvent OnTask;
    TAnimatorMouseEvent OnMouseEvent;
    // The picture cursors are the host's: without it one is shown, the two
    // built-in shapes are there and none can be added.
    bool CursorVisible();
    int32_t CursorCount();
    // The picture-table picture dibID as a new cursor: its id, -1 for none.
    int32_t AddCursor(int32_t dibID, int32_t frames, int32_t speed, int32_t hotX, int32_t hotY);
    void ReplaceCursor(int32_t id, int32_t dibID, int32_t frames, int32_t speed, int32_t hotX, int32_t hotY);
    std::function<void(TDGScene* sender, TDibObject* picture, int32_t frames, int32_t speed, int32_t hotX,
                       int32_t hotY, int32_t& id)>
        OnCRSAdd;
    std::function<void(TDGScene* sender, int32_t id, TDibObject* picture, int32_t frames, int32_t speed,
                       int32_t hotX, int32_t hotY)>
        OnCRSReplace;
    std::function<int32_t(TDGScene* sender)> OnCRSCount;
    std::function<bool(TDGScene* sender)> OnCRSVisible;
    // A script asks for a task the player carries out between passes.
    void SceneTask(uint8_t id, double p1, double p2, const QString& text);
    // --- input (dg_scene_input.cpp) ---
    // Scene points; moves, presses, releases and touches are first mapped
    // through the zoom. Each answers whether an object took the event.
    bool MouseMove(float x, float y);
    bool MouseDown(float x, float y);
    void MouseUp(float x, float y, TMouseGestureInfo& gesture);
    bool TouchDown(TDGTouchItem& item, TPointF point);
    bool TouchMove(TDGTouchItem& item, TPointF point);
    bool TouchUp(TDGTouchItem& item, TPointF point, TMouseGestureInfo& gesture);
    bool MouseWheel(int32_t delta, float x, float y);
    bool DoubleClick(float x, float y);
    // True when the focused object keeps the key from the other scene.
    bool KeyDown(uint16_t key, int32_t shift);
    bool KeyPress(QChar key);
    const TMouseGestureInfo& LastGestureInfo() const { return FLastGestureInfo; }
    // Virtual keys 1 .. 10, others ignored: the state the next action pass
    // reads, or the key's script at once.
    void SetKeyState(int key, bool down) override;
    TDGSceneServices& KeyScene() override;
    void SetZoom(float zoom) override { Zoom = zoom >= 1 ? zoom : 1; }
    void SetZoomCenter(TPointF center) override { ZoomCenter = center; }
    void PerformKeyEvent(int key, bool down);
    TDGSceneTaskEvent OnSceneTask;
    // --- scrolling (dg_scene_scroll.cpp) ---
    // A scroll box scrolls itself; else the scene's offset moves by
    // (-dx, -dy), kept inside the scene, every object with it, and the
    // scroll script runs with the change.
    void Scroll(TDGObjBase* obj, float dx, float dy);
    void ScrollTo(TDGObjBase* obj, float x, float y);
    // The offset set directly, kept inside the scene; no script runs.
    void SetPositionX(float x);
    void SetPositionY(float y);
    // --- script drawing and object services (dg_scene_services.cpp) ---
    // The pen: a kind with a pen of its own draws or moves itself; the
    // scene pen moves to the point in every case.
    void MoveTo(TDGObjBase* obj, float x, float y);
    void PathTo(TDGObjBase* obj, float x, float y);
    void LineTo(TDGObjBase* obj, float x, float y);
    void BarTo(TDGObjBase* obj, float x, float y);
    void EllipseTo(TDGObjBase* obj, float x, float y);
    void DrawObjectOn(TDGObjBase* obj, TDGObjBase* other, bool useLocal);
    // A width below 1 becomes 1.
    void SetGraphAttr(TDGObjBase* obj, TColor color, int32_t width);
    void SetGraphOpacity(int32_t opacity) { GraphOpacity = int16_t(opacity); }
    // The picture-table picture at the pen.
    void DrawDibItem(int id);
    // A script's own picture with its top-left corner at (x, y), at full opacity.
    void DrawDib(TDibObject& dib, float x, float y);
    // Text in the object's font: always 0; sizes rounded, 0 for a kind without one.
    int32_t DATextOut(TDGObjBase* obj, int32_t x, int32_t y, const QString& text);
    int32_t DATextWidth(TDGObjBase* obj, const QString& text);
    int32_t DATextHeight(TDGObjBase* obj, const QString& text);
    // The caller owns it; an empty picture for a kind without a font, null for no object.
    std::unique_ptr<TDibObject> CreateDibFromText(TDGObjBase* obj, const QString& text, TColor color);
    void PlayFrames(TDGObjBase* obj, int32_t start, int32_t stop);
    void PlayFramesEx(TDGObjBase* obj, int32_t start, int32_t stop);
    QString GetItemText(TDGObjBase* obj, int32_t index);
    int32_t GetItemData(TDGObjBase* obj, int32_t index);
    int32_t GetItemIcon(TDGObjBase* obj, int32_t index);
    int32_t GetItemTrailIcon(TDGObjBase* obj, int32_t index);
    void ExecuteClear(TDGObjBase* obj);
    void ExecuteDeleteItem(TDGObjBase* obj, int32_t index);
    void ExecuteAddItem(TDGObjBase* obj, const QString& text, int32_t data);
    void ExecuteSort(TDGObjBase* obj);
    void ExecuteEnableItem(TDGObjBase* obj, const QString& name, bool enabled);
    // The value kind: 0 nothing, 2 number, 3 text, 5 Boolean.
    uint8_t GetODFFieldInfo(TDGObjBase* obj, const QString& field, double& value, QString& text);
    void SetODFFieldInfo(TDGObjBase* obj, const QString& field, int32_t value, const QString& text);
    void ExecuteAppendBlank(TDGObjBase* obj);
    void ExecuteInsertBlank(TDGObjBase* obj);
    void ExecuteFlush(TDGObjBase* obj);
    // Something was drawn where damage cannot follow it (the pen outside
    // the draw pass, scrolling): the player redraws the next frame whole.
    bool NeedFullRedraw = false;
    // Out of play until it is emptied: no pass, no drawing, no input. The
    // player sets it where a script clears the scene it may be running in.
    bool Closed = false;
    std::function<void(TDGScene* sender, const QString& id, float& value)> OnQueryValue;
    std::function<void(TDGScene* sender, const QString& id, QString& value)> OnQueryString;

    // --- events ---
    TZuvatErrorEvent OnError;
    TDGSceneLogEvent OnLog;
    TProgressEvent OnProgress;
    TDGSceneGetScenePath OnGetScenePath;
    TDGSceneNotifyEvent OnClose;
    TDGSceneNotifyEvent OnSetFocus;
    TDGSceneNotifyEvent OnCRSReset;
    std::function<void(TDGScene* sender, bool visible)> OnCRSShow;
    TDGSceneNotifyEvent OnFocusedObjMoved;
    TDGSceneObjectEvent OnDrop;

    // --- settings the player and scripts read and write ---
    TDGPlayerAbstract* Player = nullptr;
    TDibFont* Font = nullptr;
    TDEXImage* BitmapCheck = nullptr;
    TDEXImage* BitmapQA = nullptr;
    TDEXImage* BitmapConnect = nullptr;
    TDEXImage* BitmapWrong = nullptr;
    TDGScene* MainScene = nullptr;
    bool ThisIsSubScene = false;
    bool SubSceneBelow = false;
    bool Debugging = false;
    bool EnableExecuteCode = false;
    bool NoKeyboardProcess = false;
    bool HasDeletedObjects = false;
    bool DisableAutoDrawing = false;
    bool NeedDrawNow = true;
    bool IsPhone = false;
    // Index 1 .. 10 by virtual key.
    std::array<bool, VirtualKeyCount + 1> KeyStates{};
    std::array<bool, VirtualKeyCount + 1> KeyBuffer{};
    QPoint ScrollPosition;
    float Zoom = 1;
    TPointF ZoomCenter;
    TPointF ZoomOrigin;
    QString ErrorInfo;
    QString SceneFilename;
    QString RealSceneFilename;
    QString DataPath;
    QString CharacterPath;
    // ";"-separated scene files merged in at load; at most 79 characters.
    QString SceneToImport;
    float GraphX = 0;
    float GraphY = 0;
    uint32_t GraphColor = 0;
    int16_t GraphWidth = 1;
    int16_t GraphOpacity = 100;

private:
    class TEntryHost;

    // --- playing (dg_scene_draw.cpp, dg_scene_input.cpp) ---
    void DrawFade(TDGDibContext& context);
    // The fade fills the view in this frame.
    bool FadeDraws() const;
    void PenDrawn();
    void ShiftObjects(TPointF delta);
    // The kind's pen takes the step when it has one; the scene pen moves.
    void PenStep(TDGObjBase* obj, void (TObjPen::*step)(float, float), float x, float y);
    // The held virtual keys run their scripts, once a pass.
    void ProcessHeldKeys();
    void RunKeyScript(uint8_t id);
    void RunPointScript(uint8_t id, TPointF pt);
    TPointF ZoomMapped(float x, float y) const;
    static bool TakesPointer(const TDGObjBase& obj);
    // The first object from the top that is shown (and active, when asked)
    // and answers true.
    TDGObjBase* FirstTaker(bool activeOnly, const std::function<bool(TDGObjBase&)>& ask);
    void BecomeHot(TDGObjBase* obj);
    TDGObjBase* TouchTarget(const TDGTouchItem& item);
    // The focused object while it is shown.
    TDGObjBase* VisibleFocus() const;

    // --- reading (dg_scene_read.cpp) ---
    bool ReadRest(TByteReader& in, const TSceneFileHead& head);
    QString ReadImportNames(TByteReader& in, const TSceneFileHead& head);
    // Pictures, sounds, scripts and objects. A load puts the entries into
    // the tables as they come (objects take their pictures from there); an
    // import keeps all of it in `content`.
    bool ReadBody(TByteReader& in, const TSceneFileHead& head, TSceneContent& content, bool importing);
    bool ReadScriptRecords(TByteReader& in, int count, TSceneContent& content);
    // count records of the file's version; false at the first that does
    // not read, whose name FFailedObject then holds.
    bool ReadObjects(TByteReader& in, int32_t count, int32_t version, TDGObjectList& objects);
    // An import takes a script only for an empty slot, joins the start and
    // application scripts, and drops a procedure whose name is taken.
    void MergeScripts(TSceneContent& content, bool importing);
    void ImportListedScenes();
    // OnError with the file name and, when given, where and why reading stopped.
    void ReportLoadError(const QString& detail);
    // "byte N: reason" of a reader whose first byte is byte `base` of the file.
    static QString FailText(const TByteReader& in, qint64 base);
    // The same after "object 'Name': " when an object's record stopped it.
    QString ObjectFailText(const TByteReader& in, qint64 base) const;
    void Progress(int32_t max, int32_t position);
    void RunResizeScript();

    // One record at the device's position at the file's version, appended.
    TDGObjBase* AppendObjectFrom(QIODevice& f, const QString& source);

    // --- writing (dg_scene_write.cpp) ---
    // Where a save put what must be read again from the new file.
    struct TWrittenPlaces {
        // Pictures copied from the old file, with the start of each record.
        std::vector<std::pair<TDibEntry*, qint64>> Pictures;
        qint64 SoundStart = 0;
    };
    // Every sound that loads on use reads its data, for the writer.
    void LoadAllSounds();
    // A picture not in memory is copied from the open file as it is stored
    // (copied true): decoding and encoding it again would cost far more and
    // change its bytes. Others, and one the file no longer holds, are
    // written by the entry.
    bool WritePicture(TByteWriter& out, TDibEntry& entry, bool& copied);
    bool WriteScene(TByteWriter& out, const QString& fileName, TWrittenPlaces& places);
    // Every top-level record; false at the first that fails, with
    // FFailedObject naming it when it could not be stored whole.
    bool WriteObjects(TByteWriter& out);
    // Why the last write stopped: the object that could not be stored
    // whole, or else the target that could not be written.
    QString WriteFailure(const QString& target) const;
    // After a save that failed: entries keep what they hold, since the
    // positions they took belong to a file that never came to be.
    void PinEntries();

    // --- the factory (dg_scene_factory.cpp) ---
    // The entry whose picture a record's id names: the table's, or while an
    // import reads, the import's own for ids past the scene's pictures.
    const TDibEntry* RecordPicture(int id) const;

    // --- objects (dg_scene_objects.cpp) ---
    // The list that holds obj: its group's members or the scene's list.
    TDGObjectList* ListOf(const TDGObjBase* obj);
    void MoveNextTo(TDGObjBase* obj, TDGObjBase* origin, bool above);
    void FreeObjects();
    void ClearObjectReferences();

    TAudioMixer& FMixer;
    TMacroEngine& FEngine;
    const TObjectRegistry& FRegistry;
    std::unique_ptr<TEntryHost> FEntryHost;
    TDGObjectManager FObjManagement;
    TDGObjectList FObjList;
    // Lookups by name are asked for each script bound and at each run of a
    // name in a formula, so they go through an index of the list.
    mutable TSceneNameIndex FNameIndex;
    std::vector<TDGObjRef> FDeleteds;
    std::vector<TObjMoveInfo> MoveObjects;
    std::vector<TObjAddInfo> AddedObjects;
    std::unique_ptr<QFile> FFileHandle;
    int64_t FObjectPositionInFile = 0;
    TSoundList FSounds;
    bool FSceneReady = false;
    std::unique_ptr<TDibCanvas> FCanvas;
    std::unique_ptr<TDibCanvas> FBufferCanvas;
    float FXPos = 0;
    float FYPos = 0;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FViewWidth = 0;
    int32_t FViewHeight = 0;
    QRect FVisibleBounds;
    std::vector<std::unique_ptr<TDibEntry>> FDibEntries;
    std::vector<std::unique_ptr<TSoundEntry>> FSoundEntries;
    bool FSetAttr = true;
    int32_t FOffsetDibID = 0;
    int32_t FOffsetSoundID = 0;
    TDibCaret FCaret;
    TDGObjRef FFocused;
    TDGObjRef FHotObject;
    TDGObjRef FHotContainer;
    TDGObjRef FCaptureMouseObj;
    TDGObjRef FMouseDownObj;
    TMouseGestureInfo FLastGestureInfo;
    bool FInDrawPass = false;
    // The last draw pass laid a fade fill over the view.
    bool FFadeShown = false;
    TSceneEventValues FEvents;
    bool FEnableSizeX = false;
    bool FEnableSizeY = false;
    QByteArray FNotes;
    int16_t FFadeDelta = 0;
    int16_t FCurrentFade = 0;
    uint32_t FFadeColor = 0;
    bool FPlaying = false;
    bool FPaused = false;
    // What the last draw pass recorded, recorded again while the scene is
    // paused: its picture stays under what the other scene draws.
    TDrawList FLastDrawing;
    TAnimatorState FControlState = anisOK;
    bool FAutoCheckFileSecurity = false;
    bool FValidFilename = true;
    bool FDesigning = false;
    bool FAlwaysLoadDib = false;
    bool FAlwaysLoadSound = false;
    // What an import is reading, null otherwise. An import reads its
    // entries whole: their offsets are another file's.
    TSceneContent* FImporting = nullptr;
    QString FScenePath;
    // The host's data folder, which scripts cannot leave.
    QString FDataRoot;
    QString FLoadError;
    // The name of the object whose record stopped the last read or write,
    // for the failure text.
    QString FFailedObject;
    TSceneScripts FScripts;
    TSceneProcedureList FProcList;
    std::unique_ptr<TBassSoundManager> FSoundManager;
    TDGObjRef FCurrentObj;
    // Last, so that it goes first: it holds scripts bound to this scene.
    std::unique_ptr<TScriptBinding> FScriptBinding;
};

}  // namespace kv
