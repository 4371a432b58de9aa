#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TAudioMixer;
class TBassSoundItem;
class TBassSoundManager;
// The scene-object base (scene/object/dg_obj_base.h): the manager only keys
// sounds by it and hands it back through its events, never looking inside.
// It holds it through the freed-object notice, so a sound whose object is
// freed plays on and reports no object.
class TDGObjBase;

// A sound's pair, as its events report it: the object (or null) and the id.
using TBassSoundNotifyEvent = std::function<void(TBassSoundManager* Sender, TDGObjBase* Obj, int32_t ID)>;

// The sound player of a scene. Each sound is tied to the pair of the scene
// object that started it (or none) and an event id of the starter's choice;
// a pair with an object holds one sound at a time. The manager takes no
// calls from the mixer: the scene's action pass polls it once a tick (Check)
// for sounds that have ended, and the events hand each pair back to the
// scene, whose handlers run scripts that may start and stop sounds again.
// Every walk over the sounds allows for that: it removes a sound before its
// event runs and leaves alone the sounds its handlers start.
//
// Without an output device the mixer follows the clock, so sounds still end
// and Check still reports them.
class TBassSoundManager {
public:
    // The mixer must outlive the manager.
    explicit TBassSoundManager(TAudioMixer& mixer);
    // Silences every sound; no events.
    ~TBassSoundManager();
    TBassSoundManager(const TBassSoundManager&) = delete;
    TBassSoundManager& operator=(const TBassSoundManager&) = delete;

    // Starts a copy of a whole sound file's bytes for the pair. An earlier
    // sound of the same object and id is replaced first (reported through
    // OnStopped); with id 0 every earlier sound of the object is. Then
    // OnPlay. Null bytes: null, and nothing stops. Bytes the mixer cannot
    // play: the earlier sound is still replaced, but null, a line through
    // OnLog, and no sound is kept (it would never be reported as ended). The
    // answer is the new sound, or null when an OnPlay handler already
    // stopped it; the manager owns it.
    TBassSoundItem* Play(const QByteArray& bytes, TDGObjBase* obj, int32_t id, bool loop);
    // The same for a sound file ("\" separates folders), which the mixer
    // reads as it plays; null, stopping nothing, when it does not exist.
    TBassSoundItem* PlayFile(const QString& fileName, TDGObjBase* obj, int32_t id, bool loop);

    // The first sound of the pair (id 0 matches only id 0), and then
    // OnForceStop with (obj, 0) also when there was none.
    void Stop(TDGObjBase* obj, int32_t id);
    // Every sound of the object, each followed by OnForceStop with (obj, 0).
    void Stop(TDGObjBase* obj);
    // Every sound, from the newest; OnForceStop with (object, 0) for those
    // of an object.
    void StopAll();
    // Every sound, no events: the scene is emptied or stops playing.
    void StopAllNonNotify();
    // Every sound that does not loop, as StopAll reports them.
    void StopAllWithoutLoop();
    // Every sound that does not loop, each reported through OnStopped with
    // its own pair, with or without an object.
    void StopAllWithNotify();

    // The volume of the first sound of the pair, clamped to 0..200 percent;
    // nothing when the pair plays nothing.
    void SetVolume(TDGObjBase* obj, int32_t id, int32_t volume);
    // Once a tick: each sound that no longer plays goes, newest first, and
    // OnStopped reports its pair. A paused sound counts as ended; a looping
    // one does not end by itself.
    void Check();
    void Pause();
    void Resume();

    // The sounds in start order, for looking at them; index in 0..Count() - 1.
    qsizetype Count() const { return qsizetype(FSoundList.size()); }
    const TBassSoundItem* Item(qsizetype index) const { return FSoundList[size_t(index)].get(); }

    // A sound ended by itself, or was replaced by a new one of its pair.
    TBassSoundNotifyEvent OnStopped;
    // A sound started.
    TBassSoundNotifyEvent OnPlay;
    // A sound was stopped by a stop request.
    TBassSoundNotifyEvent OnForceStop;
    // Why a sound did not start.
    std::function<void(const QString& msg)> OnLog;
    // The volume a sound entry hands over for the next Play, which takes it
    // and sets it back to 0; 0 hands over nothing and the sound starts at its
    // own level.
    int32_t AutoSetVolume = 0;

private:
    using TItems = std::vector<std::unique_ptr<TBassSoundItem>>;
    // The first sound of the pair, from the oldest.
    TItems::iterator FindItem(const TDGObjBase* obj, int32_t id);
    TBassSoundItem* Start(std::unique_ptr<TBassSoundItem> item, TDGObjBase* obj, int32_t id, bool loop);
    template <typename Match, typename Report> void StopEach(Match match, Report report);
    void Raise(const TBassSoundNotifyEvent& event, TDGObjBase* obj, int32_t id);

    TAudioMixer& FMixer;
    TItems FSoundList;
    uint64_t FStarts = 0;
};

}  // namespace kv
