#include "scene/scene/dg_scene.h"

#include "graphics/files/data_file_name.h"
#include "platform/speech/espeak_synth.h"
#include "platform/speech/program_voice.h"
#include "platform/speech/synthesized_voice.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/object/object_capabilities.h"
#include "scene/scene/dg_scene_entry_host.h"

#include <QFileInfo>

namespace kv {

namespace {

// The dialogue kind: a forced stop makes it inactive before its sound-end script.
constexpr uint8_t DialogKind = 35;

// Sound names match with ASCII letters in either case, other characters exactly.
bool SameSoundName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

TSoundEntry* TDGScene::GetSoundEntry(int index) const
{
    return index >= 0 && index < SoundCount() ? FSoundEntries[size_t(index)].get() : nullptr;
}

int TDGScene::GetSoundName(const QString& name) const
{
    for (int i = 0; i < SoundCount(); ++i) {
        if (SameSoundName(FSoundEntries[size_t(i)]->SoundName(), name))
            return i;
    }
    return -1;
}

TSoundEntry* TDGScene::AddSound(const QByteArray& bytes)
{
    return InsertSound(bytes, SoundCount());
}

TSoundEntry* TDGScene::InsertSound(const QByteArray& bytes, int atIndex)
{
    // The entry holds bytes of its own with no place in a file, so it never
    // lets go of them: a second play would have nothing to read back.
    auto entry = std::make_unique<TSoundEntry>(*FEntryHost, bytes);
    TSoundEntry* raw = entry.get();
    if (atIndex >= 0 && atIndex < SoundCount() - 1)
        FSoundEntries.insert(FSoundEntries.begin() + atIndex, std::move(entry));
    else
        FSoundEntries.push_back(std::move(entry));
    return raw;
}

void TDGScene::MoveSoundItemUp(int index)
{
    if (index >= 1 && index < SoundCount())
        std::swap(FSoundEntries[size_t(index)], FSoundEntries[size_t(index - 1)]);
}

void TDGScene::MoveSoundItemDown(int index)
{
    if (index >= 0 && index < SoundCount() - 1)
        std::swap(FSoundEntries[size_t(index)], FSoundEntries[size_t(index + 1)]);
}

void TDGScene::RemoveSound(int index)
{
    TSoundEntry* entry = GetSoundEntry(index);
    if (!entry)
        return;
    // A queued sound must not outlive its entry.
    for (qsizetype i = FSounds.Count() - 1; i >= 0; --i)
        if (FSounds.GetItem(i)->Entry == entry)
            FSounds.GetItem(i)->Entry = nullptr;
    FSoundEntries.erase(FSoundEntries.begin() + index);
    // Objects that number sounds follow the entries down (groups pass it on).
    for (const auto& obj : FObjList)
        obj->SoundRemoved(index);
}

bool TDGScene::PlaySoundItem(int index, TDGObjBase* owner, int32_t id)
{
    TSoundEntry* entry = GetSoundEntry(index);
    if (!entry)
        return false;
    FSounds.Add({owner, id, entry});
    return true;
}

bool TDGScene::PlaySoundItem(const QString& name, TDGObjBase* owner, int32_t id)
{
    return PlaySoundItem(GetSoundName(name), owner, id);
}

void TDGScene::PlayQueuedSounds()
{
    FSounds.PlayQueued();
}

void TDGScene::PlayMSSoundItem(TDGObjBase* obj, int32_t id, int index, bool loop)
{
    if (TSoundEntry* entry = GetSoundEntry(index))
        entry->Play(obj, id, loop);
}

void TDGScene::PlayMSSoundItem(TDGObjBase* obj, int32_t id, const QString& name, bool loop)
{
    PlayMSSoundItem(obj, id, GetSoundName(name), loop);
}

void TDGScene::PlaySoundData(const QByteArray& bytes, TDGObjBase* obj, int32_t id)
{
    FSoundManager->Play(bytes, obj, id, false);
}

void TDGScene::PlaySoundFile(const QString& file, bool loop, TDGObjBase* obj, int32_t id)
{
    QString name = file;
    name.replace(u'\\', u'/');
    const QString bare = QFileInfo(name).fileName();
    // Names from scripts stay inside the data and scene folders.
    for (const QString& path : {ResolveDataFileName(DataPath, name), ResolveDataFileName(FScenePath, bare),
                                ResolveDataFileName(DataPath, bare)}) {
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            FSoundManager->PlayFile(path, obj, id, loop);
            return;
        }
    }
}

void TDGScene::StopMSSound()
{
    FSoundManager->StopAllWithoutLoop();
}

void TDGScene::StopSound(TDGObjBase* obj)
{
    if (!obj)
        FSoundManager->StopAll();
    else if (TObjMediaLoad* player = obj->AsMediaLoad())
        player->StopMedia();  // a sound player plays a stream of its own
    else
        FSoundManager->Stop(obj);
}

void TDGScene::SetSoundVolume(TDGObjBase* obj, int32_t id, int32_t volume)
{
    FSoundManager->SetVolume(obj, id, volume);
}

std::unique_ptr<TSpeechVoice> TDGScene::CreateSpeechVoice()
{
    return std::make_unique<TSynthesizedVoice>(FMixer, TEspeakSynth::Instance(), ProgramVoice());
}

void TDGScene::ObjPlayed(TDGObjBase* obj)
{
    if (obj)
        obj->SetSounding(true);
}

void TDGScene::SoundEnded(TDGObjBase* obj, int32_t id)
{
    if (!obj)
        return;
    obj->SetSounding(false);
    // The kind decides what the end means: a dialogue goes on to its next item.
    obj->DoSoundEndEvent(id);
}

void TDGScene::ObjStop(TDGObjBase* obj, int32_t id)
{
    if (obj && obj->Style() == DialogKind)
        obj->ChangeActive(false);
    SoundEnded(obj, id);
}

}  // namespace kv
