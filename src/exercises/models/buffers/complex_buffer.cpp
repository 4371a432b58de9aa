/*
 * Turns a complex exercise into one byte buffer and back; Read and Write must keep to the same
 * field order. Read works inside ReadBuffer and reports a bad field with its position. Write has
 * to know every size before the first byte goes out, because the header carries the total, and
 * Finished then compares that total with what was written.
 */
#include "exercises/models/buffers/complex_buffer.h"

#include "exercises/models/base/data_text.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/code_page.h"

namespace kv {

namespace {

// The header fields add up to 6 + 4 + 4 + 2 + 1 + 2 + 2 + 1 + 1 = 23. Write counts with this sum,
// so a changed field must change it too, or Finished refuses the buffer.
constexpr int HeaderSize = 23;
constexpr int SignatureSize = 6;
constexpr int MaxFontNameBlock = 256;

}  // namespace

bool TExerComplexData::Read(QByteArrayView bytes, QString& error)
{
    return ReadBuffer(*this, bytes, error, [](TByteReader& in, TExerComplexData& data) {
        if (!in.Require(HeaderSize, u"the header"))
            return false;
        // Only these two, as written: the older signature reads alike.
        const QByteArray signature = ReadSignature(in, SignatureSize);
        if (signature != "YOLDF" && signature != "HUXDF")
            return in.FailAt(0,
                             QStringLiteral("signature \"%1\" is no complex exercise")
                                 .arg(QString::fromLatin1(signature.left(SignatureSize - 1))));
        in.U32();  // the total size
        const uint32_t pictureSize = in.U32();
        const uint16_t itemCount = in.U16();
        data.Style = in.U8();
        data.FontSize = in.U16();
        // Kept because two more bytes are read before the size is checked, and the error should
        // point at the size itself.
        const qint64 nameAt = in.Pos();
        const uint16_t nameBlock = in.U16();
        const uint8_t tiles = in.U8();
        const uint8_t scale = in.U8();
        if (nameBlock > MaxFontNameBlock)
            return in.FailAt(nameAt, QStringLiteral("a font name block of %1 bytes").arg(nameBlock));
        if (nameBlock > 0) {
            if (!in.Require(nameBlock, u"the font name"))
                return false;
            QByteArray name = in.Bytes(nameBlock);
            // The name ends at its first NUL; whatever follows within the block is read past and
            // dropped.
            const qsizetype nul = name.indexOf('\0');
            if (nul < 0)
                return in.FailAt(in.Pos() - nameBlock, QStringLiteral("the font name does not end with its NUL"));
            name.truncate(nul);
            data.FontName = NarrowToString(name);
        }
        data.Picture = ReadPictureBlock(in, tiles, pictureSize, ComplexTileLimit);
        data.Scale = scale == 0 ? 1 : scale;
        // The item records start right after the picture, so they are read only once it has been
        // taken whole.
        return data.Picture && ReadItemRecords(in, itemCount, data.Items);
    });
}

QByteArray TExerComplexData::Write(const TLargeImage& picture, int quality) const
{
    if (picture.IsEmpty() || !CountsFit(Items.size(), 0))
        return {};
    // The tile count is one byte: 256 tiles would be stored as 0, which ReadPictureBlock takes for
    // a single undivided picture.
    if (picture.SubImageCount() > 0xFF) {
        qCWarning(lcExercises) << "complex exercise: a picture of" << picture.SubImageCount()
                               << "tiles is more than the buffer counts";
        return {};
    }
    QByteArray name = StringToNarrow(FontName);
    const qsizetype nul = name.indexOf('\0');
    // At most 255 bytes, which with the NUL make the 256 that Read accepts. A NUL inside the name
    // ends it here, as it would on reading.
    name = name.left(nul < 0 ? 255 : std::min<qsizetype>(nul, 255));
    // Measured with the same quality as SaveToStream gets below, since the size written in the
    // header depends on it.
    const qint64 pictureSize = picture.GetImageSize(quality);
    const qint64 total = HeaderSize + name.size() + 1 + pictureSize + ItemRecordsSize(Items);

    QByteArray buffer;
    TByteWriter out(buffer);
    WriteSignature(out, "YOLDF", SignatureSize);
    out.U32(uint32_t(total));
    out.U32(uint32_t(pictureSize));
    out.U16(uint16_t(Items.size()));
    out.U8(Style);
    out.U16(FontSize);
    out.U16(uint16_t(name.size() + 1));
    out.U8(uint8_t(picture.SubImageCount()));
    out.U8(Scale);
    out.Bytes(name);
    out.U8(0);
    picture.SaveToStream(out, quality);
    WriteItemRecords(out, Items);
    return Finished(buffer, out, total, "complex exercise");
}

}  // namespace kv
