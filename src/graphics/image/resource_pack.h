#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class QIODevice;

namespace kv {

class TDibObject;

// One entry of a pack's table: where a resource lies and what kind it is.
struct TResourceInfo {
    uint32_t Position = 0;
    uint32_t Size = 0;
    uint8_t Style = 0;  // 0 and 1: a DEX image; anything else: a named data block
};

// The fixed head of a pack: its signature, the head's own size, the size of
// the whole file and the table of 1000 entries (ResourceCount of them used).
struct TResourceFileHeader {
    uint32_t ID = 0;
    uint16_t StructSize = 0;
    uint32_t FileSize = 0;
    uint16_t ResourceCount = 0;
    std::array<TResourceInfo, 1000> Resources{};
};

// A read-only resource pack such as "GUI.rsf": up to 1000 numbered images and
// named data blocks behind a fixed table. The pack is valid or not from the
// start; a pack that is not valid answers nothing. Resource numbers run from 1.
class TYolResourceFile {
public:
    static constexpr uint32_t OldPackId = 0xADB5;
    static constexpr uint32_t NewPackId = 0xADB6;  // images carry cap insets
    static constexpr qint64 HeaderSize = 9012;
    static constexpr int MaxResources = 1000;
    static constexpr qint64 NameBlockSize = 41;

    explicit TYolResourceFile(const QString& fileName);
    // A pack held by any device, memory say; it must be open for reading.
    explicit TYolResourceFile(std::unique_ptr<QIODevice> device);
    ~TYolResourceFile();
    TYolResourceFile(const TYolResourceFile&) = delete;
    TYolResourceFile& operator=(const TYolResourceFile&) = delete;

    bool IsValid() const { return FFile != nullptr; }
    int Count() const { return IsValid() ? FHeader.ResourceCount : 0; }
    bool IsOldVersion() const { return FOldVersion; }

    // The table entry of resource `index`; zeros outside 1 to Count().
    TResourceInfo GetResources(int index) const;
    // The data of a data resource and its name; empty (name untouched) when
    // there is none, the resource holds only its name, or it lies past the
    // end of the pack.
    QByteArray GetResourceData(int id, QString& name) const;
    // The pack's own device at the data of a resource (after its name); the
    // next access moves it. nullptr when there is no such resource.
    QIODevice* GetResourceDataStream(int id) const;
    // A new image, or nullptr when the resource is no image or its bytes are
    // not a whole DEX image.
    std::unique_ptr<TDibObject> GetDibObject(int id) const;
    // The bitmap of an image resource; a null image when there is none.
    QImage GetBitmap(int id) const;

    // Whether a file is a pack, without keeping it open.
    static bool IsValidResourceFile(const QString& fileName);

    // Why the pack is not valid, or why the last request that answered
    // nothing did: "resource 12: byte 30: image bytes 0". Requests that
    // succeed leave it as it was.
    const QString& LastError() const { return FLastError; }

private:
    // The entry of a resource that lies wholly inside the pack, or nullptr.
    const TResourceInfo* Entry(int id) const;
    // Records why resource id answers nothing.
    void Refuse(int id, const QString& reason) const;
    bool SeekTo(int id, qint64 position) const;

    bool FOldVersion = false;
    TResourceFileHeader FHeader;       // as read
    std::unique_ptr<QIODevice> FFile;  // nullptr when the pack is not valid
    mutable QString FLastError;        // the accessors share the pack's one device anyway
};

}  // namespace kv
