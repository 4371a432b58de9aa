/*
 * Turns a picture matcher's data into bytes and back. Read goes through ReadBuffer, which fills a
 * fresh object and replaces the target only when every part was read. Write announces its sizes in
 * the header before any content exists, so it computes them first and has Finished compare the
 * total with what was written.
 */
#include "exercises/models/buffers/pic_match_buffer.h"

#include "graphics/image/large_image.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

namespace {

constexpr int HeaderSize = 22;
constexpr int SignatureSize = 6;
// The position plus one is the version, and Write signs with the last.
const char* const Signatures[3] = {"HUXPM", "YOLPM", "OLYPM"};

}  // namespace

bool TExerPicMatchData::Read(QByteArrayView bytes, QString& error)
{
    return ReadBuffer(*this, bytes, error, [](TByteReader& in, TExerPicMatchData& data) {
        if (!in.Require(HeaderSize, u"the header"))
            return false;
        data.Version = ReadVersion(in, SignatureSize, Signatures, "picture matcher");
        in.U32();  // the total size
        const uint32_t pictureSize = in.U32();
        const uint16_t itemCount = in.U16();
        const uint16_t buttonCount = in.U16();
        const uint16_t tiles = in.U16();
        const uint16_t scale = in.U16();
        // Stops here on an unknown signature, whose version 0 would otherwise pass as an old one
        // below.
        if (!in.Ok())
            return false;
        data.Picture = ReadPictureBlock(in, tiles, pictureSize, PicMatchTileLimit);
        data.Scale = scale == 0 ? 1 : scale;
        return data.Picture && ReadItemRecords(in, itemCount, data.Items) &&
            ReadButtonRecords(in, buttonCount, data.Version < 3, data.Buttons);
    });
}

QByteArray TExerPicMatchData::Write(const TLargeImage& picture, int quality) const
{
    if (picture.IsEmpty() || !CountsFit(Items.size(), Buttons.size()))
        return {};
    const qint64 pictureSize = picture.GetImageSize(quality);
    // A picture of 1000 bytes and one item without text give 22 + 1000 + 23 = 1045.
    const qint64 total = HeaderSize + pictureSize + ItemsAndButtonsSize(Items, Buttons);

    QByteArray buffer;
    TByteWriter out(buffer);
    WriteSignature(out, Signatures[2], SignatureSize);
    out.U32(uint32_t(total));
    out.U32(uint32_t(pictureSize));
    out.U16(uint16_t(Items.size()));
    out.U16(uint16_t(Buttons.size()));
    out.U16(picture.SubImageCount());
    out.U16(Scale);
    picture.SaveToStream(out, quality);
    WriteItemsAndButtons(out, Items, Buttons);
    return Finished(buffer, out, total, "picture matcher");
}

}  // namespace kv
