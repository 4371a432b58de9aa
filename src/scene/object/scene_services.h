#pragma once

#include "platform/speech/speech_voice.h"
#include "scene/geometry/rect_f.h"
#include "scene/object/object_ref.h"

#include <QRandomGenerator>
#include <QRect>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

class QIODevice;

namespace kv {

class TAudioMixer;
class TBassSoundManager;
class TByteReader;
class TDGDibContext;
class TDGObjBase;
class TDibCaret;
class TDGScene;
class TDibObject;
class TMacroEngine;

// What a scene tells its host about the mouse over an external object (kind 255).
enum TMouseTask : uint8_t { mtMove = 0, mtDown = 1, mtUp = 2, mtOver = 3, mtLeave = 4 };

// The data of the next script run: each runner sets what its event gives
// right before the script runs, and the script's built-in variables are made
// from it. A value a runner does not mention keeps what it held.
struct TSceneEventValues {
    double Value1 = 0;
    double Value2 = 0;
    double Value3 = 0;
    QString String;
    TDGObjRef Object;
};

// What scene objects, picture and sound entries and the caret need of the
// scene they live in. The scene fills it; objects hold it as their Parent and
// never see the scene's own class, so they are built and tested without one.
class TDGSceneServices {
public:
    virtual ~TDGSceneServices() = default;

    // --- scripts and redrawing ---
    virtual TSceneEventValues& EventValues() = 0;
    virtual TMacroEngine& MacroEngine() = 0;
    // Opened for editing: scripts do not run, collisions, focus cursors and
    // list-order changes are skipped, and pictures and sounds stay loaded.
    virtual bool Designing() const = 0;
    // Asks for a redraw after a move or a new picture.
    virtual void SetNeedDrawNow() = 0;
    // A line to the scene's log, when it has a log handler.
    virtual void Log(const QString& /*msg*/) {}
    // A data file an object reads (a table, its memo) is missing or
    // damaged; `why` starts with the file's name. The host tells the pupil.
    virtual void DataFileError(const QString& /*why*/) {}

    // --- view ---
    // The scroll offset: objects that are not Locked sit at their path points
    // and start positions plus it.
    virtual float PositionX() const = 0;
    virtual float PositionY() const = 0;
    // Objects are drawn into (0, 0, ViewWidth, ViewHeight).
    virtual int ViewWidth() const = 0;
    virtual int ViewHeight() const = 0;
    // The part of the scene that is seen, for "IsInView".
    virtual QRect VisibleBounds() const = 0;

    // --- focus, hot and captured objects ---
    virtual TDGObjBase* FocusedObj() const = 0;
    // An active object whose GetObjectVisible holds takes the focus and the
    // caret; any other, nullptr among them, leaves no focus.
    virtual void SetFocus(TDGObjBase* obj) = 0;
    virtual TDGObjBase* HotContainer() const = 0;
    virtual void SetHotContainer(TDGObjBase* obj) = 0;
    virtual TDGObjBase* CaptureMouseObj() const = 0;
    virtual void SetCaptureMouseObj(TDGObjBase* obj) = 0;
    virtual TDibCaret& Caret() = 0;
    // The player chooses its cursor shape again (not while designing).
    virtual void ResetCursor() = 0;
    // The focused object moved: the host moves its text input along.
    virtual void FocusedObjectMoved() = 0;

    // --- objects ---
    // The first object of the scene, group members included, whose
    // ObjOfName answers; objects marked for deletion are not found.
    virtual TDGObjBase* GetObjectName(QStringView name) const = 0;
    // name up to its first "_", then "_" and the lowest two-digit (or longer)
    // number that no object has yet.
    virtual QString GetDuplicateName(QStringView name) const = 0;
    // The container below obj that it overlaps most, nullptr for none.
    virtual TDGObjBase* SearchObjBelow(TDGObjBase* obj) = 0;
    // To the top of the list that holds obj, at once (not while designing).
    virtual void BringToFront(TDGObjBase* obj) = 0;
    // Marks obj for deletion and queues it once; it is freed at the start of
    // the next action pass.
    virtual void DeleteThis(TDGObjBase* obj) = 0;
    // The scene's own objects, back to front; groups hold their members.
    virtual TDGObjectList& ObjectList() = 0;
    // A drag of obj has ended: the host's OnDrop, before the drop is handled.
    virtual void NotifyDrop(TDGObjBase* obj) = 0;
    // The object under the mouse with the hot cursor, as a group's members
    // answer a move.
    virtual void SetHotObject(TDGObjBase* /*obj*/) {}
    // The host draws an external object (kind 255) onto the context of the
    // scene's draw pass (group nullptr) or a group's; without a host nothing.
    virtual void DrawExternal(TDGObjBase* /*group*/, TDGObjBase* /*obj*/, TDGDibContext& /*context*/) {}
    // Whether a host listens to the mouse over external objects; it answers
    // whether it took the input.
    virtual bool HasExternalMouse() const { return false; }
    virtual bool ExternalMouse(TDGObjBase* /*obj*/, TMouseTask /*task*/) { return false; }

    // --- virtual keys and magnification, which pads and zoomers set ---
    // Virtual keys 1 .. 10 held or let go; the next key pass runs their scripts.
    virtual void SetKeyState(int /*key*/, bool /*down*/) {}
    // The scene whose keys an on-screen pad holds: a sub scene's main scene.
    virtual TDGSceneServices& KeyScene() { return *this; }
    // A zoom below 1 is 1.
    virtual void SetZoom(float /*zoom*/) {}
    virtual void SetZoomCenter(TPointF /*center*/) {}

    // --- the object factory, for groups that hold their members' records ---
    // One object record (picture id, kind code, the kind's record). nullptr
    // for a kind code without a class, with the reader failed: records carry
    // no length, so nothing after it can be found.
    virtual std::unique_ptr<TDGObjBase> ReadAnObject(TByteReader& /*in*/, int32_t /*version*/) { return nullptr; }
    // A clone of obj by the class of its kind code; nullptr for a kind code
    // without a class.
    virtual std::unique_ptr<TDGObjBase> CreateNewFrom(const TDGObjBase& /*obj*/) { return nullptr; }

    // --- pictures ---
    // The picture of a picture-table index, loaded when it is not; nullptr
    // outside the table.
    virtual TDibObject* GetDib(int index) = 0;
    // The picture of a picture-table index while it is loaded, never loading
    // it; nullptr when the scene let it go or outside the table.
    virtual TDibObject* LoadedDib(int /*index*/) { return nullptr; }
    // The entry's picture read again from the scene file; nullptr outside the table.
    virtual TDibObject* Reload(int index) = 0;
    // Releases a picture loaded on demand when no visible object other than
    // obj shows it.
    virtual void TryRemoveDib(int index, TDGObjBase* obj) = 0;

    // --- the scene file, for picture and sound entries ---
    // The open scene file, opened again when it was closed; nullptr when it
    // cannot be opened.
    virtual QIODevice* FileHandle() = 0;
    // The folder of external picture files.
    virtual QString ScenePath() const = 0;
    // The data folder, with a trailing delimiter; empty where there is none.
    virtual QString DataFolder() const { return {}; }
    virtual bool AlwaysLoadDibIntoMemory() const = 0;
    virtual bool AlwaysLoadSoundIntoMemory() const = 0;

    // --- sounds ---
    // Made and freed with the scene.
    virtual TBassSoundManager* SoundManager() = 0;
    // The mixer that sound players make their own streams on; null where
    // the scene has none, and they then open nothing.
    virtual TAudioMixer* AudioMixer() { return nullptr; }
    // A new voice for a speech object, heard through the scene's sound
    // output; null where the scene has none, and the object's speech then
    // ends as soon as it starts.
    virtual std::unique_ptr<TSpeechVoice> CreateSpeechVoice() { return nullptr; }

    // The scene file itself, which the script layer binds scripts to; null
    // where a stand-in serves objects without one.
    virtual TDGScene* DGScene() { return nullptr; }

    // The one pseudo-random source of the scene's objects and scripts. It
    // starts from a seed of its own for every scene; a test seeds it to see
    // the same choices on every run.
    QRandomGenerator& RandomSource() { return FRandom; }

private:
    QRandomGenerator FRandom{QRandomGenerator::global()->generate()};
};

}  // namespace kv
