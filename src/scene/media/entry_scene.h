#pragma once

#include <QString>

class QIODevice;

namespace kv {

class TBassSoundManager;

// What a picture or sound entry uses of the scene that owns it. The scene
// implements it and hands itself to every entry it makes; the entry holds it
// for its whole life, so the scene must outlive its entries.
class TEntryScene {
public:
    virtual ~TEntryScene() = default;

    // The open scene file, from which entries that load on use read their
    // data at the offsets they noted when the scene was read; the scene
    // reopens it by name when it was closed. Null when there is none.
    virtual QIODevice* FileHandle() = 0;
    // The scene was opened for editing: every picture and sound is read with
    // its record and nothing is released, so that the scene writes back whole.
    virtual bool Designing() const = 0;
    virtual bool AlwaysLoadDibIntoMemory() const = 0;
    virtual bool AlwaysLoadSoundIntoMemory() const = 0;
    // The folder that holds the external ".wui" pictures: the scene's
    // ScenePath, or the scene file's folder when that is empty.
    virtual QString ScenePath() const = 0;
    virtual TBassSoundManager& SoundManager() = 0;
    // A line for the scene's log: data of an entry that could not be used.
    virtual void Log(const QString& msg) = 0;
};

}  // namespace kv
