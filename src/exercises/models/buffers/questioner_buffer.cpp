/*
 * Turns a questioner's data into bytes and back, with two pictures and a question list around the
 * items and buttons. The parts carry no offsets, so each one starts where the previous one ended,
 * and Read and Write have to keep the same order. ReadBuffer protects the target from a partial
 * read, and Finished checks the length of what was written.
 */
#include "exercises/models/buffers/questioner_buffer.h"

#include "exercises/models/buffers/pic_match_buffer.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/large_image.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace kv {

namespace {

constexpr int OldHeaderSize = 22;
constexpr int HeaderSize = 26;
constexpr int SignatureSize = 6;
const char* const Signatures[3] = {"WUE", "HUXQE", "OLYQE"};

}  // namespace

bool TExerQuestionerData::Read(QByteArrayView bytes, QString& error)
{
    return ReadBuffer(*this, bytes, error, [](TByteReader& in, TExerQuestionerData& data) {
        // The version is not known yet, so only the shorter header of the old formats can be
        // demanded. The four bytes of the version 3 colour are covered by the Ok check after them.
        if (!in.Require(OldHeaderSize, u"the header"))
            return false;
        data.Version = ReadVersion(in, SignatureSize, Signatures, "questioner");
        const uint32_t pictureSize = in.U32();
        in.U32();  // the question picture's size: the picture finds its own end
        const uint16_t itemCount = in.U16();
        const uint16_t buttonCount = in.U16();
        const uint16_t tiles = in.U16();
        const uint16_t scale = in.U16();
        const bool old = data.Version < 3;
        // Older data keeps the default white set in the struct.
        if (!old)
            data.ButtonTextColor = in.U32();
        if (!in.Ok())
            return false;
        data.Picture = ReadPictureBlock(in, tiles, pictureSize, PicMatchTileLimit);
        data.Scale = scale == 0 ? 1 : scale;
        if (!data.Picture)
            return false;
        auto question = std::make_shared<TDibObject>();
        if (!question->LoadFromReader(in) || question->IsEmpty()) {
            // A cursor that has already failed keeps its own message and position; this one is for
            // bytes that were there but gave no picture.
            if (in.Ok())
                in.Fail(QStringLiteral("the question picture does not decode: %1").arg(question->LastError()));
            return false;
        }
        data.QuestionDib = std::move(question);
        if (!ReadItemRecords(in, itemCount, data.Items) || !ReadButtonRecords(in, buttonCount, old, data.Buttons))
            return false;
        for (TExerPicButtonRecord& button : data.Buttons) {
            // The buttons show the question picture: one stored with a
            // button is not its own.
            button.Dib.reset();
            // Whatever count an old record stores is overridden, while version 3 keeps its own.
            if (old)
                button.Info.pbiFrames = 2;
        }
        return data.Questions.LoadFromBuffer(in);
    });
}

QByteArray TExerQuestionerData::Write(const TLargeImage& picture, const TExerQuestionList& questions,
                                      int quality) const
{
    if (picture.IsEmpty() || !QuestionDib || QuestionDib->IsEmpty() || !CountsFit(Items.size(), Buttons.size()))
        return {};
    const qint64 pictureSize = picture.GetImageSize(quality);
    const qint64 questionSize = QuestionDib->GetDEXSize(quality);
    // This header has no field for the total; it serves only the check in Finished. Each size is
    // asked for with the same quality the matching save uses.
    const qint64 total =
        HeaderSize + pictureSize + questionSize + questions.GetDataSize() + ItemsAndButtonsSize(Items, Buttons);

    QByteArray buffer;
    TByteWriter out(buffer);
    WriteSignature(out, Signatures[2], SignatureSize);
    out.U32(uint32_t(pictureSize));
    out.U32(uint32_t(questionSize));
    out.U16(uint16_t(Items.size()));
    out.U16(uint16_t(Buttons.size()));
    out.U16(picture.SubImageCount());
    out.U16(Scale);
    out.U32(ButtonTextColor);
    picture.SaveToStream(out, quality);
    QuestionDib->SaveDibEx(out, quality);
    WriteItemsAndButtons(out, Items, Buttons);
    questions.SaveToBuffer(out);
    return Finished(buffer, out, total, "questioner");
}

}  // namespace kv
