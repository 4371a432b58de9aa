#pragma once

#include "graphics/draw/colors.h"
#include "graphics/image/dib_object.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TFieldIo;
struct TExerItemRecord;

// The 16 bytes that head a stored picture button.
struct TExerPicButtonInfo {
    uint16_t pbiTextSize = 0;  // the caption's bytes: 2 a character and its NUL
    uint32_t pbiDibSize = 0;   // the picture's bytes (a DEX image); 0 for none
    uint16_t pbiFrames = 2;    // frames the picture strip is cut into
    int32_t pbiXPos = 0;       // the top-left corner in content coordinates
    int32_t pbiYPos = 0;

    void Fields(TFieldIo& io);
};

// One captioned picture button as the picture matcher and questioner
// buffers store it: the head, the caption, the picture when the button owns
// one, and (from version 3 on) its three colours.
struct TExerPicButtonRecord {
    TExerPicButtonInfo Info;
    QString Text;
    // Null for a button that shows a picture it does not own.
    std::shared_ptr<const TDibObject> Dib;
    TColor TextColor = 0;
    TColor Color = 0;
    TColor OutlineColor = 0;

    // Old records (versions 1 and 2) have no colours, which stay 0. A frame
    // count of 0 is read as 2.
    bool Read(TByteReader& in, bool oldVersion);
    // Always the newest record, with the sizes worked out afresh.
    void Write(TByteWriter& out) const;
    qint64 DataSize() const;

private:
    void Colours(TFieldIo& io);
};

// `count` button records.
bool ReadButtonRecords(TByteReader& in, uint32_t count, bool oldVersion,
                       std::vector<TExerPicButtonRecord>& buttons);
// The items, then the buttons, as both buffers of buttons keep them: their
// bytes, and writing them.
qint64 ItemsAndButtonsSize(const std::vector<TExerItemRecord>& items,
                           const std::vector<TExerPicButtonRecord>& buttons);
void WriteItemsAndButtons(TByteWriter& out, const std::vector<TExerItemRecord>& items,
                          const std::vector<TExerPicButtonRecord>& buttons);

}  // namespace kv
