#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kv {

class TByteReader;
class TByteWriter;
class TDGObjBase;
class TEntryScene;

// One sound of a scene's sound table, found by index or by name: the bytes of
// a whole sound file, held only while they are needed and read again from the
// scene file, which stays open while the scene lives. The sound manager
// plays its own copy, so a load-on-use entry lets go of its bytes after each
// start.
//
// The sound record in the scene file (little-endian): u16 n (at most 255),
// then when n > 0 the name text of n 8-bit characters and a NUL (its first
// character the style code 1 to 4, the rest the name), u32 an offset
// (written, never read), u32 the size, u8 LoadWhenUsed, then the bytes.
class TSoundEntry {
public:
    explicit TSoundEntry(TEntryScene& parent);
    // An entry made in memory around sound bytes: no data in a file, so the
    // bytes are never let go.
    TSoundEntry(TEntryScene& parent, const QByteArray& bytes);
    TSoundEntry(const TSoundEntry&) = delete;
    TSoundEntry& operator=(const TSoundEntry&) = delete;

    // One record at the reader, which reads the scene file from its first
    // byte: its offsets are the file's, at which Reload later finds the
    // bytes. A name or sound that does not fit what is left fails the reader
    // with the reason.
    bool LoadFromStream(TByteReader& in);
    // One record; the size written is always that of the bytes that follow.
    // False, writing nothing, for an entry whose bytes are not loaded (the
    // scene writes only what it read while designing).
    bool SaveToStream(TByteWriter& out);

    // Reads the bytes from the scene file when none are loaded and the entry
    // has data there; without an open scene file, nothing happens, and a file
    // that no longer holds them leaves none, with a line in the scene's log.
    void Reload();
    // Lets go of the bytes, as the sound player does when it closes.
    void Remove();
    // Starts the sound through the scene's sound manager for the pair
    // (obj, id), reading the bytes first when they are not loaded; nothing
    // plays when there are none.
    void Play(TDGObjBase* obj, int32_t id, bool loop);
    // Silences every sound of the scene, not only this one.
    void Stop();

    uint8_t SoundStyle() const { return FSoundStyle; }
    void SetSoundStyle(uint8_t value) { FSoundStyle = value; }
    const QString& SoundName() const { return FSoundName; }
    void SetSoundName(const QString& value) { FSoundName = value; }
    uint32_t Position() const { return FPosition; }
    uint32_t Size() const { return FSize; }
    bool LoadWhenUsed() const { return FLoadWhenUsed; }
    void SetLoadWhenUsed(bool value) { FLoadWhenUsed = value; }
    // The sound file's bytes; null while not loaded.
    const QByteArray& Buffer() const { return FBuffer; }
    // Handed to the sound manager for the next start.
    int32_t Volume() const { return FVolume; }
    void SetVolume(int32_t value) { FVolume = value; }

private:
    // The bytes are let go only where they come back from: the scene file
    // holds them and the scene is not being edited.
    bool CanRelease() const;

    TEntryScene& Parent;
    uint8_t FSoundStyle = 1;
    QString FSoundName = QStringLiteral("Sound_");
    uint32_t FPosition = 0;
    uint32_t FSize = 0;
    bool FLoadWhenUsed = true;
    QByteArray FBuffer;
    int32_t FVolume = 0;
};

}  // namespace kv
