#pragma once

#include "graphics/image/dib_object.h"
#include "scene/handles/held_objects.h"
#include "scene/scene/scene_events.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace kv {

class TODFFile;

// What a handle can hold.
using THeldObject = std::variant<std::unique_ptr<QFile>, std::unique_ptr<TExSearchRec>, std::unique_ptr<TArrayRec>,
                                 std::unique_ptr<TDGData>, std::unique_ptr<TDibObject>>;

// A scene's table of the run-time objects its scripts hold by number: open
// files, directory searches, arrays, data blocks and pictures. Handles are
// positive; 0 means no handle, and every operation on a handle that is not in
// use or holds another kind answers its neutral value (0, false, empty text,
// -1 for an array length) and changes nothing.
//
// Files that scripts name lie in the data folder: a relative name is taken
// there ("\" between folders, matched without regard to case), and a name
// that is absolute or climbs out of it with ".." is refused with a log line.
// Text goes to files one byte per character in the 8-bit code page and comes
// back byte = code, so what a script writes it reads back unchanged.
class TDGObjectManager {
public:
    // Arrays of more elements are refused: a script's number is no promise
    // that the memory is there. Nor is a new array that would take the
    // elements of all the scene's arrays past MaxArrayElements (64 MB).
    static constexpr int32_t MaxArrayLength = 1 << 22;
    static constexpr int64_t MaxArrayElements = 1 << 24;

    explicit TDGObjectManager(QString dataFolder = {});
    ~TDGObjectManager();
    TDGObjectManager(const TDGObjectManager&) = delete;
    TDGObjectManager& operator=(const TDGObjectManager&) = delete;

    // Refused names and arrays, for the scene's log.
    TDGSceneLogEvent OnLog;

    const QString& DataFolder() const { return FDataFolder; }
    void SetDataFolder(const QString& folder) { FDataFolder = folder; }
    // The full path of a file a script names inside the data folder; empty,
    // with a log line, when the name leads elsewhere.
    QString Resolve(QStringView fileName) const;

    // --- the table ---
    int Count() const { return int(List.size()); }
    // Holds the object under a new handle and answers the handle.
    int32_t Add(THeldObject object);
    // The object of that handle when it is of kind T; nullptr otherwise.
    template <typename T> T* GetObjects(int32_t handle) const
    {
        const int i = IndexOfID(handle);
        if (i < 0)
            return nullptr;
        const auto* held = std::get_if<std::unique_ptr<T>>(&List[size_t(i)]);
        return held ? held->get() : nullptr;
    }
    // Frees the object at a list position (not a handle) and drops its handle.
    void Delete(int position);
    void Clear();

    // --- files: failures answer 0 and leave no handle ---
    // Creates the file, or empties the one there, for reading and writing.
    int32_t CreateFile(QStringView fileName);
    // An existing file, for reading and writing or for reading only.
    int32_t OpenFile(QStringView fileName, bool writeMode);
    bool CloseFile(int32_t handle);
    bool FileExists(QStringView fileName) const;
    // True when the file existed and is gone.
    bool DeleteFile(QStringView fileName);
    // One line ending at CR, LF or CR LF; the position moves to the start of
    // the next. A file that starts with a UTF-8 byte-order mark is read as
    // UTF-8. Empty at the end of the file.
    QString FileReadLn(int32_t handle);
    // The text and CR LF. Every write answers false when the bytes do not
    // reach the file (read-only file, full disk).
    bool FileWriteLn(int32_t handle, QStringView text);
    bool IsEndOfFile(int32_t handle) const;
    double FilePosition(int32_t handle) const;
    // Moves to the position rounded (halves to even) and answers where the
    // file then stands; a position with no integer form, or a negative one,
    // does not move it.
    double FileSetPosition(int32_t handle, double position);
    double FileSize(int32_t handle) const;
    // A little-endian number: count 1 unsigned 8-bit, 2 unsigned 16-bit, 3
    // signed 16-bit, 4 signed 32-bit; bytes past the end count as 0. Any other
    // count reads nothing and answers 0.
    double FileReadValue(int32_t handle, int32_t count);
    // The value rounded (halves to even), its low 8 (count 1), 16 (2 or 3) or
    // 32 bits (4). False for another count or a value with no integer form,
    // which writes nothing.
    bool FileWriteValue(int32_t handle, double value, int32_t count);
    // Up to count bytes as text, ending at the first zero byte.
    QString FileReadText(int32_t handle, int32_t count);
    // Up to count UTF-16 units, ending at the first NUL.
    QString FileReadUnicodeText(int32_t handle, int32_t count);
    // Exactly count bytes: the first count characters, then zero bytes.
    bool FileWriteText(int32_t handle, QStringView text, int32_t count);

    // --- directory searches ---
    // A search of the data folder, or a folder below it, for a name pattern
    // with "*" and "?" in its last part, over every kind of entry. 0 when
    // nothing matches.
    int32_t FileFindFirst(QStringView pattern);
    // 1 when the search moved to its next match; 0 at the end (the handle
    // stays) or for no search.
    int32_t FileFindNext(int32_t handle);
    int32_t FileFindClose(int32_t handle);
    QString FileFindGetName(int32_t handle) const;
    // 1 the size in bytes, 2 the last write as a date number (local time),
    // 3 the attribute bits; any other id 0.
    double FileFindGetInfo(int32_t handle, int32_t id) const;

    // --- arrays ---
    // count elements, all 0; 0 for a count below 1 or above MaxArrayLength.
    int32_t NewByteArray(int32_t count);
    int32_t NewIntArray(int32_t count);
    // Bytes 0 to 255, integers signed; 0 outside the array.
    double GetArrayValue(int32_t handle, int32_t index) const;
    // The low 8 bits into a byte array, all 32 into an integer array.
    void SetArrayValue(int32_t handle, int32_t index, int32_t value);
    int32_t GetArrayLength(int32_t handle) const;
    void FreeArray(int32_t handle);

    // --- data blocks and pictures ---
    // The raw bytes of a memo field of the table's current record; 0 when
    // the field holds nothing.
    int32_t GetMemoData(TODFFile& table, QStringView fieldName);
    // The picture in a memo field of the current record, read by the memo
    // picture reader (memo_picture_reader.h); 0 for no table or no picture.
    int32_t GetMemoDib(TODFFile* table, QStringView fieldName);
    // Takes the block over; 0 for a null block.
    int32_t AddDataFromBuffer(QByteArray block);
    TDGData* GetData(int32_t handle) const { return GetObjects<TDGData>(handle); }
    void FreeData(int32_t handle);
    // Pictures that scripts made or read are theirs until FreeDib.
    int32_t AddDib(std::unique_ptr<TDibObject> picture);
    TDibObject* GetDib(int32_t handle) const { return GetObjects<TDibObject>(handle); }
    void FreeDib(int32_t handle);
    // The picture of that handle leaves the table with its handle, owned by
    // the caller from then on; null when the handle holds no picture.
    std::unique_ptr<TDibObject> TakeDib(int32_t handle);

private:
    bool IDExists(int32_t handle) const { return IndexOfID(handle) >= 0; }
    int IndexOfID(int32_t handle) const;
    // The first free handle from the number of held objects up.
    int32_t NewID() const;
    // Frees the object of that handle when it is of kind T.
    template <typename T> bool Free(int32_t handle)
    {
        if (!GetObjects<T>(handle))
            return false;
        Delete(IndexOfID(handle));
        return true;
    }
    void Log(const QString& message) const;
    QFile* File(int32_t handle) const { return GetObjects<QFile>(handle); }
    int32_t HoldFile(std::unique_ptr<QFile> file, QIODevice::OpenMode mode);
    int32_t NewArray(uint8_t type, int32_t count);
    TArrayRec* Element(int32_t handle, int32_t index) const;
    int64_t ArrayElements() const;
    TExSearchRec* Search(int32_t handle) const;

    QString FDataFolder;
    std::vector<THeldObject> List;
    std::vector<int32_t> IDList;
};

}  // namespace kv
