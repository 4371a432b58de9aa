// Opening, playing and the position check of a sound player.
#include "objects/interactive/sound_player/dg_obj_sound_player.h"

#include "database/table/odf_file.h"
#include "graphics/files/data_file_name.h"
#include "objects/interactive/parts/object_scripts.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"
#include "scene/media/sound_entry.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "scene/scene/dg_scene.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <QFileInfo>

namespace kv {

namespace {

// The position check runs every tenth tick (300 ms).
constexpr int32_t ChecksEvery = 10;

}  // namespace

// --- opening ---

bool TDGObjSoundPlayer::Opened(std::unique_ptr<TAudioStream> stream)
{
    FCount = 0;
    if (!stream) {
        FReady = false;
        return false;
    }
    sndStream = std::move(stream);
    FReady = true;
    // The byte length is kept because the tick check finds the sound's end by comparing bytes, not
    // milliseconds.
    FBytesLength = sndStream->LengthBytes();
    FLength = uint32_t(sndStream->BytesToMs(FBytesLength));
    // Equal bounds mean no window, so the whole sound plays. Since each opening clears them,
    // PlayFrom and PlayTo have to be set after the sound is open.
    FStartPos = FEndPos = 0;
    sndStream->SetPositionBytes(0);
    return true;
}

bool TDGObjSoundPlayer::OpenFromFile(const QString& path)
{
    // The old stream goes before anything is tested, so a failed opening leaves the player empty
    // and not ready. No OnStopped is run here.
    sndStream.reset();
    FReady = false;
    FCount = 0;
    TAudioMixer* mixer = FParent ? FParent->AudioMixer() : nullptr;
    QString name = path;
    name.replace(u'\\', u'/');
    if (!mixer || name.isEmpty() || !QFileInfo(name).isFile())
        return false;
    QString error;
    return Opened(mixer->CreateStreamFromFile(name, error));
}

bool TDGObjSoundPlayer::OpenFromMemory(QByteArrayView bytes)
{
    sndStream.reset();
    FReady = false;
    FCount = 0;
    TAudioMixer* mixer = FParent ? FParent->AudioMixer() : nullptr;
    if (!mixer || bytes.isEmpty())
        return false;
    // The mixer copies the bytes: the stream never reads the caller's.
    QString error;
    return Opened(mixer->CreateStream(bytes, error));
}

bool TDGObjSoundPlayer::LoadFromODFMemo(TODFFile& table, const QString& field)
{
    const QByteArray bytes = table.ReadFromMemo(field);
    // An empty memo returns before OpenFromMemory, so a sound that is already open stays open.
    return !bytes.isEmpty() && OpenFromMemory(bytes);
}

void TDGObjSoundPlayer::OpenSound()
{
    TDGScene* scene = FParent ? FParent->DGScene() : nullptr;
    // A sound name takes precedence over the file name. When the scene has no such entry nothing
    // is opened; the file is not tried instead.
    if (!FSoundName.isEmpty()) {
        TSoundEntry* entry = scene ? scene->GetSoundEntry(scene->GetSoundName(FSoundName)) : nullptr;
        if (!entry)
            return;
        // The entry gives its bytes up after each opening, so they have to be brought back before
        // Buffer() is read.
        entry->Reload();
        OpenFromMemory(entry->Buffer());
        // The stream has its own copy, so the entry need not hold its bytes
        // while it plays, nor be there at all.
        entry->Remove();
        return;
    }
    if (FFilename.isEmpty() || !FParent)
        return;
    // A name from the scene data stays inside the scene's folder.
    const QString path = ResolveDataFileName(FParent->ScenePath(), FFilename);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        OpenFromFile(path);
}

void TDGObjSoundPlayer::Close()
{
    // Both are asked because the stream may have run out by itself while FMediaPlaying still waits
    // for the tick check. OnStopped runs before Closed(), so its script can still read the
    // position and length.
    if (Playing() || FMediaPlaying) {
        FMediaPlaying = false;
        RunEvent(2);
    }
    Closed();
}

// --- playing ---

bool TDGObjSoundPlayer::Playing() const
{
    return sndStream && sndStream->State() != TAudioState::Stopped;
}

int64_t TDGObjSoundPlayer::Position() const
{
    return FReady ? sndStream->BytesToMs(sndStream->PositionBytes()) : 0;
}

void TDGObjSoundPlayer::Seek(int64_t ms)
{
    if (!FReady)
        return;
    if (!sndStream->SetPositionBytes(sndStream->MsToBytes(ms)))
        ScriptLog(*this, QStringLiteral("Cannot set position for ") + FName + QStringLiteral(" sound player."));
}

uint32_t TDGObjSoundPlayer::Clamped(uint32_t ms) const
{
    // Reads the stream without a test, so callers check FReady first. On a sound of 3000 ms, 5000
    // becomes 3000.
    return std::min<uint32_t>(ms, uint32_t(sndStream->BytesToMs(sndStream->LengthBytes())));
}

void TDGObjSoundPlayer::SetStartPos(uint32_t ms)
{
    if (FReady)
        FStartPos = Clamped(ms);
}

void TDGObjSoundPlayer::SetEndPos(uint32_t ms)
{
    if (FReady)
        FEndPos = Clamped(ms);
}

void TDGObjSoundPlayer::Play()
{
    if (!FReady)
        return;
    // Without a window no seek is made here, so a position set earlier by a script is not
    // overwritten.
    if (FEndPos > FStartPos)
        Seek(FStartPos);
    sndStream->Play(false);
    sndStream->SetLooping(false);
    // Set before OnPlay runs, so a script that stops the sound there gets past the test in Stop().
    FMediaPlaying = true;
    RunEvent(1);
}

void TDGObjSoundPlayer::Stop()
{
    // The flag makes a second stop silent: OnStopped is not run again. Pausing leaves the flag
    // set, so a paused sound can be stopped too.
    if (!FReady || !FMediaPlaying)
        return;
    sndStream->Stop();
    FMediaPlaying = false;
    RunEvent(2);
}

void TDGObjSoundPlayer::Pause()
{
    // Only a stream that is really playing is marked as paused. Resume() relies on that mark, so a
    // scene that goes on does not start a sound that was stopped.
    if (sndStream && sndStream->State() == TAudioState::Playing) {
        FMediaPausing = true;
        sndStream->Pause();
    }
}

void TDGObjSoundPlayer::Resume()
{
    if (!FMediaPausing)
        return;
    FMediaPausing = false;
    if (sndStream)
        sndStream->Play(false);
}

void TDGObjSoundPlayer::ChangeActive(bool value)
{
    if (!FParent || FParent->Designing()) {
        FActive = false;
        return;
    }
    // The source is opened on the first start and kept for later ones; a changed name takes effect
    // only after the player has been closed.
    if (value && !FReady)
        OpenSound();
    if (!FReady) {
        FActive = false;
        return;
    }
    FActive = value;
    if (value) {
        // Switching on a sound that plays or is paused neither restarts it nor moves the waiting
        // position back to the first item.
        if (Playing())
            return;
        FCurrentPos = PosItems.empty() ? -1 : 0;
        Play();
        FMediaPausing = false;
    } else {
        Stop();
        FMediaPausing = false;
    }
}

void TDGObjSoundPlayer::PlaySegment(const QString& text)
{
    if (!FReady)
        return;
    const QString value = text.trimmed();
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0)
        return;
    const QString segment = value.sliced(colon + 1);
    // Asking again for the segment under way, in whatever case, lets it play on instead of
    // starting over. The label before the colon is not compared.
    if (Playing() && segment.compare(FCurrentText, Qt::CaseInsensitive) == 0)
        return;
    FCurrentText = segment;
    const qsizetype dash = segment.indexOf(u'-');
    if (dash < 0)
        return;
    // "label:1500-4200" gives 1500 and 4200. An unreadable number counts as 0, so "1500-" ends
    // below its start and sets no window.
    const uint32_t from = uint32_t(segment.first(dash).trimmed().toInt());
    const uint32_t to = uint32_t(segment.sliced(dash + 1).trimmed().toInt());
    // The stop has to come first: ChangeActive(true) returns early while the stream plays, and the
    // new start would not be sought.
    ChangeActive(false);
    SetStartPos(from);
    SetEndPos(to);
    ChangeActive(true);
}

// --- the position check ---

void TDGObjSoundPlayer::Action(TDGDibContext&)
{
    if (!FActive || !FReady)
        return;
    if (++FCount < ChecksEvery)
        return;
    FCount = 0;
    const int64_t bytes = sndStream->PositionBytes();
    // Reaching the last byte counts as the end. The flags drop before OnStopped runs, so a script
    // that starts the sound again there is not undone afterwards.
    if (bytes >= FBytesLength - 1) {
        FActive = false;
        FMediaPlaying = false;
        RunEvent(2);
        return;
    }
    const int64_t ms = sndStream->BytesToMs(bytes);
    // The window's end is only noticed at a check, so the sound can run past it by up to one
    // interval: an end at 1000 ms may be seen at 1200.
    if (FEndPos > FStartPos && ms >= FEndPos) {
        sndStream->Stop();
        FActive = false;
        FMediaPlaying = false;
        RunEvent(2);
        return;
    }
    // One position script a check: scripts passed together run on
    // consecutive checks.
    if (FCurrentPos >= 0 && FCurrentPos < PositionCount() && ms >= PosItems[size_t(FCurrentPos)]->Position) {
        TDGSoundPosItem& item = *PosItems[size_t(FCurrentPos)];
        // Moved on before the script runs, because a script that restarts the player sets the
        // index back to 0 and that must stand. After the last item it becomes -1.
        FCurrentPos = FCurrentPos + 1 < PositionCount() ? FCurrentPos + 1 : -1;
        item.Execute(*this);
    }
    RunPosChanged(ms);
}

void TDGObjSoundPlayer::RunEvent(int index)
{
    TVariableList vars;
    RunCustomScript(*this, GetCustomMacroIndex(index), vars, GetCustomMacroName(index));
}

void TDGObjSoundPlayer::RunPosChanged(int64_t ms)
{
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Position"), vkNumber, double(ms));
    RunCustomScript(*this, macroOnPosition.get(), vars, GetCustomMacroName(3));
}

}  // namespace kv
