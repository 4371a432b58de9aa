#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TByteReader;
class TByteWriter;
class TDibObject;
class TEntryScene;

// The DEX quality of every picture a scene writes, inside the scene file and
// as an external file; the scene writer records it in the scene header.
constexpr int GetPictureQuality()
{
    return 100;
}

// One picture of a scene's picture table, addressed by its index (the picture
// id of object records). The entry knows where its data lies in the scene
// file and reads it at once or on first use; it owns the picture and can let
// it go and read it again from the scene file, which stays open while the
// scene lives, so a scene of many large pictures holds only those in use.
// An external entry keeps its picture in "<Filename>.wui" in the scene's
// picture folder; the scene file holds only the name.
//
// The picture record in the scene file (little-endian): u32 the absolute
// offset of the data (written, never read: the data lies where the record
// stands), u32 the data size, u8 flags (bit 0 LoadWhenUsed, bit 1
// StoredInFile), then the data: one DEX image, or for an external entry a u16
// count n (at most 256) and n UTF-16 units, the name and a NUL.
class TDibEntry {
public:
    explicit TDibEntry(TEntryScene& parent);
    // An entry made in memory around a picture: no data in a file, so it is
    // never released; not loaded on use, not external.
    TDibEntry(TEntryScene& parent, std::unique_ptr<TDibObject> dib, const QString& filename);
    ~TDibEntry();
    TDibEntry(const TDibEntry&) = delete;
    TDibEntry& operator=(const TDibEntry&) = delete;

    // One record at the reader, which reads the scene file from its first
    // byte: its offsets are the file's, at which Reload later finds the data.
    // A record that does not fit what is left fails the reader with the
    // reason. Otherwise the reader ends after the record's data whatever the
    // data holds: a picture that does not decode leaves an empty picture, an
    // external name that does not fit its data leaves no name (the entry is
    // then not valid), each with a line in the scene's log.
    bool LoadFromStream(TByteReader& in);
    // One record through a writer that writes the scene file from its first
    // byte, so that the offset it stores is the file's. The size written is
    // always that of the bytes that follow. False, writing nothing, for an
    // entry inside the scene whose picture is not loaded (the scene writes
    // only what it read while designing); false, after the record, when the
    // external file could not be made. An external file that exists is left
    // as it is, and the stand-in for a missing one is never written.
    bool SaveToStream(TByteWriter& out);

    // Reads the picture from the scene file (or the external file) when none
    // is loaded and the entry has data there; without an open scene file,
    // nothing happens.
    void Reload();
    // Lets go of a load-on-use picture that no object shows any more.
    void Remove();
    // Lets go of the picture whatever LoadWhenUsed says, as the paused player
    // does with both scenes.
    void Clean();
    // Puts a picture from elsewhere in; it is never released, since the scene
    // file does not hold it.
    void Replace(std::unique_ptr<TDibObject> dib);
    // False only for an external entry without a name.
    bool IsValid() const;
    void Scale(float scale);
    // Reads an external entry's file again when it exists now; true then.
    bool Recheck();

    // The picture; null while not loaded.
    TDibObject* Dib() const { return FDib.get(); }
    // The bytes of the picture as a DEX image at quality 100; 0 while none.
    uint32_t DibSize() const;
    uint32_t Position() const { return FPosition; }
    uint32_t Size() const { return FSize; }
    bool HasReplaced() const { return FHasReplaced; }
    bool LoadWhenUsed() const { return FLoadWhenUsed; }
    void SetLoadWhenUsed(bool value) { FLoadWhenUsed = value; }
    bool StoredInFile() const { return FStoredInFile; }
    void SetStoredInFile(bool value) { FStoredInFile = value; }
    const QString& Filename() const { return FFilename; }
    void SetFilename(const QString& value) { FFilename = value; }

private:
    void LoadDibFromBytes(const QByteArray& bytes);
    void LoadExternalPicture();
    bool SaveExternalPicture();
    QString ExternalFile() const;
    // A picture is let go only where it comes back from: the scene file
    // holds it, nothing else replaced it, and the scene is not being edited.
    bool CanRelease() const;
    void SetDib(std::unique_ptr<TDibObject> dib, bool placeholder = false);

    TEntryScene& Parent;
    bool FHasReplaced = false;
    uint32_t FPosition = 0;
    uint32_t FSize = 0;
    bool FLoadWhenUsed = true;
    bool FStoredInFile = false;
    QString FFilename;
    std::unique_ptr<TDibObject> FDib;
    // The picture is the stand-in for a missing external file.
    bool FPlaceholder = false;
};

}  // namespace kv
