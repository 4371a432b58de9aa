/*
 * Plays one sound from bytes in memory or from a named file. A load drops the stream and the
 * earlier source, so at most one source is set; Play then makes a fresh mixer stream from it. The
 * volume is kept apart from the stream and so outlasts loads and replays.
 */
#include "scene/media/bass_sound_item.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_stream.h"

#include <QFileInfo>
#include <algorithm>

namespace kv {

TBassSoundItem::TBassSoundItem(TAudioMixer& mixer) : FMixer(mixer) {}

TBassSoundItem::~TBassSoundItem() = default;

void TBassSoundItem::LoadFromMemory(const QByteArray& bytes)
{
    ReleaseSound();
    FSound = bytes;
}

void TBassSoundItem::LoadFromFile(const QString& fileName)
{
    ReleaseSound();
    QString name = fileName;
    name.replace(u'\\', u'/');
    if (QFileInfo(name).isFile())
        FSoundFilename = name;
}

bool TBassSoundItem::Play(bool loop, QString& error)
{
    // The old stream goes first, so a failed Play leaves silence.
    FStream.reset();
    if (FSound.isEmpty() && FSoundFilename.isEmpty()) {
        error = QStringLiteral("no sound to play");
        return false;
    }
    FStream = FSoundFilename.isEmpty() ? FMixer.CreateStream(FSound, error)
                                       : FMixer.CreateStreamFromFile(FSoundFilename, error);
    if (!FStream)
        return false;
    // A new stream has to be given the stored volume: 150 percent becomes gain 1.5.
    FStream->SetGain(float(FVolume) / 100);
    FStream->SetLooping(loop);
    FStream->Play(true);
    return true;
}

void TBassSoundItem::Pause()
{
    if (FStream)
        FStream->Pause();
}

void TBassSoundItem::Resume()
{
    // Only a paused stream goes on, so one that has ended is not started again.
    if (FStream && FStream->State() == TAudioState::Paused)
        FStream->Play(false);
}

bool TBassSoundItem::Playing() const
{
    return FStream && FStream->State() == TAudioState::Playing;
}

void TBassSoundItem::SetVolume(int32_t value)
{
    value = std::clamp(value, 0, 200);
    if (value == FVolume)
        return;
    FVolume = value;
    if (FStream)
        FStream->SetGain(float(FVolume) / 100);
}

void TBassSoundItem::ReleaseSound()
{
    FStream.reset();
    FSound = QByteArray();
    FSoundFilename.clear();
}

}  // namespace kv
