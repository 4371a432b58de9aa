/*
 * Reads and writes lists of picture buttons and works out their stored size. A record runs head,
 * caption, picture, colours, and the sizes in the head tell the reader how far the caption and the
 * picture reach. Fields and Colours name their values once for both directions, so a change there
 * alters reading and writing together. DataSize has to agree with what Write puts out, because the
 * buffers add it into the total they check at the end.
 */
#include "exercises/models/buffers/pic_button_record.h"

#include "exercises/models/buffers/exercise_buffer_pieces.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <vector>

namespace kv {

namespace {

// The widths of the values in Fields: 2 + 4 + 2 + 4 + 4. A field added there has to be counted
// here.
constexpr int InfoSize = 16;
constexpr int ColourSize = 12;
// Serves both GetDEXSize and SaveDibEx, which must agree. The quality given to a buffer's Write
// does not reach the buttons.
constexpr int StoredQuality = 100;
// A button is its head and a caption's NUL at the least.
constexpr int SmallestButton = InfoSize + 2;

}  // namespace

bool TExerPicButtonRecord::Read(TByteReader& in, bool oldVersion)
{
    if (!in.Require(InfoSize, u"a button"))
        return false;
    TFieldReader reader(in, ExerciseBufferTexts);
    Info.Fields(reader);
    if (Info.pbiFrames == 0)
        Info.pbiFrames = 2;
    Text = ReadSizedText(in, Info.pbiTextSize, u"a button caption");
    Dib.reset();
    if (Info.pbiDibSize > 0) {
        if (!in.Require(Info.pbiDibSize, u"a button picture"))
            return false;
        // The picture is read from its own bytes: a DEX image that claims
        // more cannot reach into what follows.
        const qint64 at = in.Pos();
        // Takes the whole announced size, so the colours are read from the right place even when
        // the image ends early.
        const QByteArray bytes = in.Bytes(Info.pbiDibSize);
        TByteReader picture(bytes);
        auto dib = std::make_unique<TDibObject>();
        // Decoding fails on the inner cursor, so the failure is passed to the outer one, at the
        // picture's first byte.
        if (!dib->LoadFromReader(picture) || dib->IsEmpty())
            return in.FailAt(at, QStringLiteral("a button picture: %1").arg(dib->LastError()));
        Dib = std::move(dib);
    }
    if (!oldVersion)
        Colours(reader);
    return in.Ok();
}

void TExerPicButtonRecord::Write(TByteWriter& out) const
{
    TFieldWriter writer(out, ExerciseBufferTexts);
    TExerPicButtonInfo info = Info;
    info.pbiTextSize = SizedTextBytes(Text);
    info.pbiDibSize = Dib ? uint32_t(Dib->GetDEXSize(StoredQuality)) : 0;
    info.Fields(writer);
    WriteSizedText(out, Text);
    if (Dib)
        Dib->SaveDibEx(out, StoredQuality);
    // Writing only looks at the fields.
    const_cast<TExerPicButtonRecord*>(this)->Colours(writer);
}

void TExerPicButtonInfo::Fields(TFieldIo& io)
{
    io.U16(pbiTextSize);
    io.U32(pbiDibSize);
    io.U16(pbiFrames);
    io.I32(pbiXPos);
    io.I32(pbiYPos);
}

void TExerPicButtonRecord::Colours(TFieldIo& io)
{
    io.U32(TextColor);
    io.U32(Color);
    io.U32(OutlineColor);
}

qint64 TExerPicButtonRecord::DataSize() const
{
    // A caption "Yes" without a picture makes 16 + 8 + 12 = 36 bytes.
    return InfoSize + SizedTextBytes(Text) + (Dib ? Dib->GetDEXSize(StoredQuality) : 0) + ColourSize;
}

bool ReadButtonRecords(TByteReader& in, uint32_t count, bool oldVersion,
                       std::vector<TExerPicButtonRecord>& buttons)
{
    buttons.clear();
    // Checked before the resize, so a false count cannot claim memory the bytes do not back: 1000
    // buttons need 18000 bytes.
    if (!in.Require(uint64_t(count) * SmallestButton, QStringLiteral("%1 buttons").arg(count)))
        return false;
    buttons.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (!buttons[i].Read(in, oldVersion)) {
            buttons.clear();
            return false;
        }
    }
    return true;
}

qint64 ItemsAndButtonsSize(const std::vector<TExerItemRecord>& items,
                           const std::vector<TExerPicButtonRecord>& buttons)
{
    qint64 size = ItemRecordsSize(items);
    for (const TExerPicButtonRecord& button : buttons)
        size += button.DataSize();
    return size;
}

void WriteItemsAndButtons(TByteWriter& out, const std::vector<TExerItemRecord>& items,
                          const std::vector<TExerPicButtonRecord>& buttons)
{
    WriteItemRecords(out, items);
    for (const TExerPicButtonRecord& button : buttons)
        button.Write(out);
}

}  // namespace kv
