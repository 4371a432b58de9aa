#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;

// One frame of a sprite sheet. Frames are trimmed: the sheet stores only the
// pixels inside Size, which sit at Offset inside a box of OriginSize.
class TDexFrameItem {
public:
    QPoint Position;    // top-left of the trimmed pixels in the sheet
    QPoint Offset;      // where they sit inside the frame box
    QSize Size;         // trimmed width and height
    QSize OriginSize;   // the frame box before trimming
    QPoint flipOffset;  // Offset of the mirrored frame; never stored
    QString Name;

    // Bytes of the stored entry: 34, or 36 + 2 per name character.
    qint64 DataSize() const;
    qint64 WriteToStream(TByteWriter& out) const;
    // DataSize of what was read; 0 when the entry is cut short, which fails
    // the reader with the reason.
    qint64 ReadFromStream(TByteReader& in);
    void CalculateFlip();
};

// The frame list of a sprite sheet and its stored block.
class TDexFrameList {
public:
    static constexpr uint32_t BlockMagic = 0x00DEFDEF;
    static constexpr uint16_t HeadSize = 20;
    static constexpr int MaxFrames = 65535;
    static constexpr int MaxNameLength = 32766;

    TDexFrameList();
    ~TDexFrameList();
    TDexFrameList(const TDexFrameList&) = delete;
    TDexFrameList& operator=(const TDexFrameList&) = delete;

    // The frame box shared by every frame.
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    void SetWidth(int32_t width) { FWidth = width; }
    void SetHeight(int32_t height) { FHeight = height; }
    int Count() const { return int(FList.size()); }

    // Removes the frames; the box size stays.
    void Clear();
    void AddFrameInfo(QPoint position, QPoint offset, QSize size, QSize originSize, const QString& name);
    void Assign(const TDexFrameList& source);
    // nullptr outside the list.
    const TDexFrameItem* GetFrameItem(int index) const;

    qint64 DataSize() const;
    qint64 SaveToStream(TByteWriter& out) const;
    // Reads one block at the reader's position; the bytes it took, or 0 and
    // no frames. A wrong head (magic or head size) leaves the reader good,
    // after the 20 head bytes, and LastError() says why; a head or entries
    // cut short fail the reader with the reason. The stored block size is not
    // used: entries find their own ends.
    qint64 LoadFromStream(TByteReader& in);
    // "byte N: reason" for a head the last read refused; empty otherwise.
    const QString& LastError() const { return FLastError; }
    void Scale(float scale);

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<std::unique_ptr<TDexFrameItem>> FList;
    QString FLastError;
};

}  // namespace kv
