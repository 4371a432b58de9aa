#include "scene/media/bass_sound_manager.h"

#include "scene/media/bass_sound_item.h"
#include "scene/object/dg_obj_base.h"

#include <algorithm>
#include <utility>

namespace kv {

TBassSoundManager::TBassSoundManager(TAudioMixer& mixer) : FMixer(mixer) {}

TBassSoundManager::~TBassSoundManager() = default;

TBassSoundItem* TBassSoundManager::Play(const QByteArray& bytes, TDGObjBase* obj, int32_t id, bool loop)
{
    if (bytes.isNull())
        return nullptr;
    auto item = std::make_unique<TBassSoundItem>(FMixer);
    item->LoadFromMemory(bytes);
    return Start(std::move(item), obj, id, loop);
}

TBassSoundItem* TBassSoundManager::PlayFile(const QString& fileName, TDGObjBase* obj, int32_t id, bool loop)
{
    auto item = std::make_unique<TBassSoundItem>(FMixer);
    item->LoadFromFile(fileName);
    if (item->FSoundFilename.isEmpty())
        return nullptr;
    return Start(std::move(item), obj, id, loop);
}

TBassSoundItem* TBassSoundManager::Start(std::unique_ptr<TBassSoundItem> item, TDGObjBase* obj, int32_t id,
                                         bool loop)
{
    // Taken first: the handlers of the replaced sounds may start others.
    const int32_t volume = std::exchange(AutoSetVolume, 0);
    if (obj) {
        StopEach([obj, id](const TBassSoundItem& i) { return i.ObjectID == obj && (id == 0 || i.EventID == id); },
                 [this](TDGObjBase* o, int32_t i) { Raise(OnStopped, o, i); });
    }
    item->ObjectID = obj;
    item->EventID = id;
    item->Looping = loop;
    item->FSerial = FStarts++;
    if (volume != 0)
        item->SetVolume(volume);
    QString error;
    if (!item->Play(loop, error)) {
        // A sound that does not start would never be reported as ended.
        if (OnLog)
            OnLog(QStringLiteral("sound for event %1 did not start: %2").arg(id).arg(error));
        return nullptr;
    }
    const uint64_t serial = item->FSerial;
    FSoundList.push_back(std::move(item));
    Raise(OnPlay, obj, id);
    const auto it = std::find_if(FSoundList.begin(), FSoundList.end(),
                                 [serial](const auto& i) { return i->FSerial == serial; });
    return it == FSoundList.end() ? nullptr : it->get();
}

// Stops, newest first, each sound that was there when the call began and
// that `match` picks. Each is freed before `report` runs for its pair, and
// the next is looked for afresh, so a handler may start and stop sounds: the
// ones it starts are not taken, and the walk ends.
template <typename Match, typename Report> void TBassSoundManager::StopEach(Match match, Report report)
{
    const uint64_t before = FStarts;
    for (;;) {
        const auto it = std::find_if(FSoundList.rbegin(), FSoundList.rend(),
                                     [&](const auto& i) { return i->FSerial < before && match(*i); });
        if (it == FSoundList.rend())
            return;
        TDGObjBase* const obj = (*it)->ObjectID.Get();
        const int32_t id = (*it)->EventID;
        FSoundList.erase(std::next(it).base());
        report(obj, id);
    }
}

TBassSoundManager::TItems::iterator TBassSoundManager::FindItem(const TDGObjBase* obj, int32_t id)
{
    return std::find_if(FSoundList.begin(), FSoundList.end(),
                        [obj, id](const auto& i) { return i->ObjectID == obj && i->EventID == id; });
}

void TBassSoundManager::Stop(TDGObjBase* obj, int32_t id)
{
    const auto it = FindItem(obj, id);
    if (it != FSoundList.end())
        FSoundList.erase(it);
    Raise(OnForceStop, obj, 0);
}

void TBassSoundManager::Stop(TDGObjBase* obj)
{
    StopEach([obj](const TBassSoundItem& i) { return i.ObjectID == obj; },
             [this](TDGObjBase* o, int32_t) { Raise(OnForceStop, o, 0); });
}

void TBassSoundManager::StopAll()
{
    StopEach([](const TBassSoundItem&) { return true; },
             [this](TDGObjBase* o, int32_t) {
                 if (o)
                     Raise(OnForceStop, o, 0);
             });
}

void TBassSoundManager::StopAllNonNotify()
{
    // Freed from a list of its own: a sound's end must not see a list half gone.
    TItems gone = std::exchange(FSoundList, {});
    gone.clear();
}

void TBassSoundManager::StopAllWithoutLoop()
{
    StopEach([](const TBassSoundItem& i) { return !i.Looping; },
             [this](TDGObjBase* o, int32_t) {
                 if (o)
                     Raise(OnForceStop, o, 0);
             });
}

void TBassSoundManager::StopAllWithNotify()
{
    StopEach([](const TBassSoundItem& i) { return !i.Looping; },
             [this](TDGObjBase* o, int32_t i) { Raise(OnStopped, o, i); });
}

void TBassSoundManager::SetVolume(TDGObjBase* obj, int32_t id, int32_t volume)
{
    const auto it = FindItem(obj, id);
    if (it != FSoundList.end())
        (*it)->SetVolume(volume);
}

void TBassSoundManager::Check()
{
    StopEach([](const TBassSoundItem& i) { return !i.Playing(); },
             [this](TDGObjBase* o, int32_t i) { Raise(OnStopped, o, i); });
}

void TBassSoundManager::Pause()
{
    for (const auto& item : FSoundList)
        item->Pause();
}

void TBassSoundManager::Resume()
{
    for (const auto& item : FSoundList)
        item->Resume();
}

void TBassSoundManager::Raise(const TBassSoundNotifyEvent& event, TDGObjBase* obj, int32_t id)
{
    // A copy: the handler may assign the event anew while it runs.
    if (const TBassSoundNotifyEvent handler = event)
        handler(this, obj, id);
}

}  // namespace kv
