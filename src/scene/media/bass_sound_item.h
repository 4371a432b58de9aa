#pragma once

#include "scene/object/object_ref.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TAudioMixer;
class TAudioStream;

// One sound of a scene's sound manager, silenced when it is freed: its own
// copy of a sound file's bytes (or the name of a sound file, which the mixer
// reads as it plays) and the mixer stream that plays it, tied to the pair of
// the scene object that started it (never looked into here) and the
// starter's event id. The sound may outlive its object, a member of a
// deleted group as much as the deleted object itself: it then plays on for
// no object.
class TBassSoundItem {
public:
    explicit TBassSoundItem(TAudioMixer& mixer);
    ~TBassSoundItem();
    TBassSoundItem(const TBassSoundItem&) = delete;
    TBassSoundItem& operator=(const TBassSoundItem&) = delete;

    // The bytes of a whole sound file; shared, never changed.
    void LoadFromMemory(const QByteArray& bytes);
    // A sound file ("\" separates folders); nothing to play when it does not
    // exist.
    void LoadFromFile(const QString& fileName);

    // Makes a new stream and starts it from the beginning. False, with the
    // reason in `error`, when there is nothing to play or the mixer cannot
    // read it.
    bool Play(bool loop, QString& error);
    void Pause();
    // Goes on with a paused sound.
    void Resume();
    // A paused sound does not count as playing.
    bool Playing() const;

    // Percent of the sound's own level, 0 to 200.
    int32_t Volume() const { return FVolume; }
    void SetVolume(int32_t value);

    TDGObjRef ObjectID;
    int32_t EventID = 0;
    bool Looping = false;

private:
    friend class TBassSoundManager;
    void ReleaseSound();

    TAudioMixer& FMixer;
    std::unique_ptr<TAudioStream> FStream;
    QByteArray FSound;
    QString FSoundFilename;
    int32_t FVolume = 100;
    // The manager's count of starts when this item was made: a list walk
    // leaves alone what event handlers started during it.
    uint64_t FSerial = 0;
};

}  // namespace kv
