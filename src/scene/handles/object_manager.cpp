/*
 * Keeps a scene's script objects in two parallel vectors, one owning the objects and one holding
 * their handles, with the same position meaning the same entry. Creators check their input first
 * and then go through Add, which gives out the handle. Later calls turn the handle back into a
 * position by a linear search and check the kind held there. Delete and Clear change both vectors
 * together, and a position is good only until the next removal.
 */
#include "scene/handles/object_manager.h"

#include "database/table/odf_file.h"
#include "graphics/files/data_file_name.h"
#include "graphics/image/dib_object.h"
#include "scene/handles/memo_picture_reader.h"

#include <algorithm>

namespace kv {

TDGObjectManager::TDGObjectManager(QString dataFolder) : FDataFolder(std::move(dataFolder)) {}
TDGObjectManager::~TDGObjectManager() = default;

int TDGObjectManager::IndexOfID(int32_t handle) const
{
    // NewID starts at 1, so 0 is never in the list and needs no search.
    if (handle == 0)
        return -1;
    const auto at = std::find(IDList.begin(), IDList.end(), handle);
    return at == IDList.end() ? -1 : int(at - IDList.begin());
}

int32_t TDGObjectManager::NewID() const
{
    // Counting from the table's size keeps a freed handle from coming back
    // at once: after handle 1 of two is freed, the next is 3.
    int32_t id = std::max<int32_t>(int32_t(List.size()), 1);
    while (IDExists(id))
        ++id;
    return id;
}

// The object goes in before NewID runs, so the count already includes it: the first object gets 1.
// With handles 2 and 3 held, the count becomes 3, 3 is taken, and the new handle is 4.
int32_t TDGObjectManager::Add(THeldObject object)
{
    List.push_back(std::move(object));
    const int32_t id = NewID();
    IDList.push_back(id);
    return id;
}

void TDGObjectManager::Delete(int position)
{
    if (position < 0 || position >= Count())
        return;
    // Erasing the entry destroys the object, which also closes an open file. Later entries move
    // down one position but keep their handles.
    List.erase(List.begin() + position);
    IDList.erase(IDList.begin() + position);
}

void TDGObjectManager::Clear()
{
    List.clear();
    IDList.clear();
}

void TDGObjectManager::Log(const QString& message) const
{
    if (OnLog)
        OnLog(nullptr, message);
}

QString TDGObjectManager::Resolve(QStringView fileName) const
{
    const QString path = ResolveDataFileName(FDataFolder, fileName);
    if (path.isEmpty())
        Log(QStringLiteral("File name refused, it does not lie inside the data folder: \"%1\"").arg(fileName));
    return path;
}

// --- arrays ---

int32_t TDGObjectManager::NewArray(uint8_t type, int32_t count)
{
    if (count < 1)
        return 0;
    if (count > MaxArrayLength) {
        Log(QStringLiteral("Array of %1 elements refused, more than %2").arg(count).arg(MaxArrayLength));
        return 0;
    }
    // The sum is 64-bit, so it cannot overflow. Exactly reaching the limit is allowed: four arrays
    // of MaxArrayLength fill it, and a fifth of even one element is refused. Byte arrays count the
    // same, as each element takes 32 bits.
    if (ArrayElements() + count > MaxArrayElements) {
        Log(QStringLiteral("Array of %1 elements refused, the scene's arrays would hold more than %2")
                .arg(count)
                .arg(MaxArrayElements));
        return 0;
    }
    auto array = std::make_unique<TArrayRec>();
    array->arType = type;
    array->arBuffer.assign(size_t(count), 0);
    return Add(std::move(array));
}

int32_t TDGObjectManager::NewByteArray(int32_t count)
{
    return NewArray(TArrayRec::Bytes, count);
}

int32_t TDGObjectManager::NewIntArray(int32_t count)
{
    return NewArray(TArrayRec::Integers, count);
}

// Counted afresh from the table, so no running total has to follow each removal.
int64_t TDGObjectManager::ArrayElements() const
{
    int64_t count = 0;
    for (const THeldObject& held : List)
        if (const auto* array = std::get_if<std::unique_ptr<TArrayRec>>(&held))
            count += (*array)->arCount();
    return count;
}

TArrayRec* TDGObjectManager::Element(int32_t handle, int32_t index) const
{
    TArrayRec* array = GetObjects<TArrayRec>(handle);
    return array && index >= 0 && index < array->arCount() ? array : nullptr;
}

double TDGObjectManager::GetArrayValue(int32_t handle, int32_t index) const
{
    const TArrayRec* array = Element(handle, index);
    return array ? array->arBuffer[size_t(index)] : 0;
}

void TDGObjectManager::SetArrayValue(int32_t handle, int32_t index, int32_t value)
{
    // The cast wraps and does not clamp: 300 is stored as 44 and -1 as 255.
    if (TArrayRec* array = Element(handle, index))
        array->arBuffer[size_t(index)] = array->arType == TArrayRec::Bytes ? int32_t(uint8_t(value)) : value;
}

int32_t TDGObjectManager::GetArrayLength(int32_t handle) const
{
    const TArrayRec* array = GetObjects<TArrayRec>(handle);
    return array ? array->arCount() : -1;
}

void TDGObjectManager::FreeArray(int32_t handle)
{
    Free<TArrayRec>(handle);
}

// --- data blocks and pictures ---

int32_t TDGObjectManager::GetMemoData(TODFFile& table, QStringView fieldName)
{
    QByteArray bytes = table.ReadFromMemo(fieldName);
    return bytes.isEmpty() ? 0 : Add(std::make_unique<TDGData>(std::move(bytes)));
}

int32_t TDGObjectManager::GetMemoDib(TODFFile* table, QStringView fieldName)
{
    if (!table)
        return 0;
    std::unique_ptr<TDibObject> picture = ReadMemoPicture(*table, fieldName);
    return picture && !picture->IsEmpty() ? Add(std::move(picture)) : 0;
}

int32_t TDGObjectManager::AddDataFromBuffer(QByteArray block)
{
    // Only a null block is refused; an empty one that is not null gets a handle, unlike an empty
    // memo in GetMemoData.
    return block.isNull() ? 0 : Add(std::make_unique<TDGData>(std::move(block)));
}

void TDGObjectManager::FreeData(int32_t handle)
{
    Free<TDGData>(handle);
}

int32_t TDGObjectManager::AddDib(std::unique_ptr<TDibObject> picture)
{
    return picture ? Add(std::move(picture)) : 0;
}

void TDGObjectManager::FreeDib(int32_t handle)
{
    Free<TDibObject>(handle);
}

std::unique_ptr<TDibObject> TDGObjectManager::TakeDib(int32_t handle)
{
    const int i = IndexOfID(handle);
    auto* held = i < 0 ? nullptr : std::get_if<std::unique_ptr<TDibObject>>(&List[size_t(i)]);
    if (!held)
        return nullptr;
    // The picture must be moved out before Delete, which would otherwise destroy it; Delete then
    // erases an entry whose pointer is already null.
    std::unique_ptr<TDibObject> dib = std::move(*held);
    Delete(i);
    return dib;
}

}  // namespace kv
