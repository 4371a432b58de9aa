/*
 * Reads, writes, looks up and scores the questions. A button's caption leads through NamedQuestion
 * to an item, whose Check compares the reply in CurrentAnswer with the accepted answers;
 * ScoreCaptions adds this up over the captions. ShowAnswers puts the solution into that same field
 * and sets the reply aside until TakeBackReplies. In storage the list writes its head and leaves
 * each record to its item, so Read, Write and GetDataSize must agree on the layout, field by
 * field.
 */
#include "exercises/models/questioner/question_list.h"

#include "exercises/models/answers/answer_text.h"
#include "exercises/models/base/data_file.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/buffers/exercise_buffer_pieces.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QBuffer>
#include <algorithm>
#include <utility>

namespace kv {

namespace {

// Two 16-bit numbers and three 32-bit ones: 4 + 12 bytes.
constexpr int RecordHead = 16;
// Signature 4, count 2, reserved 8.
constexpr int ListHead = 14;
constexpr int SignatureSize = 4;
// The list's texts are as many as a record's 16-bit count holds.
constexpr qsizetype MaxAnswers = 0xFFFF;

}  // namespace

bool TExerQuestionItem::Check() const
{
    // One match is enough; a question without answers is never right.
    for (const QString& answer : Answers) {
        if (SameAnswerText(answer, CurrentAnswer))
            return true;
    }
    return false;
}

QByteArray TExerQuestionItem::PictureBytes() const
{
    QByteArray bytes;
    if (Picture.isNull())
        return bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    // A failed encoding may leave part of a file behind; cleared, the record says size 0 and is
    // read back as having no picture.
    if (!Picture.save(&device, "JPG", 100))
        bytes.clear();
    return bytes;
}

bool TExerQuestionItem::Read(TByteReader& in)
{
    if (!in.Require(RecordHead, u"a question"))
        return false;
    const uint16_t questionSize = in.U16();
    const uint16_t answers = in.U16();
    const uint32_t pictureSize = in.U32();
    QuesSound = in.U32();
    AnsSound = in.U32();
    Question = ReadSizedText(in, questionSize, u"a question text");
    // An answer is its size and a NUL at the least.
    if (!in.Require(uint64_t(answers) * 4, QStringLiteral("%1 answers").arg(answers)))
        return false;
    Answers.clear();
    // Stops at the first failed read, so a damaged size does not run through the remaining count.
    for (int a = 0; a < answers && in.Ok(); ++a)
        Answers << ReadSizedText(in, in.U16(), u"an answer");
    // Emptied first, so that an item read again does not keep its former picture when the record
    // has none.
    Picture = QImage();
    if (pictureSize > 0) {
        if (!in.Require(pictureSize, u"a question picture"))
            return false;
        // Taken before the bytes are consumed, so that the log names the picture's start. The
        // bytes are consumed whether they decode or not, which leaves the reader at the next
        // record.
        const qint64 at = in.Pos();
        // A picture that does not decode is left out; the question stays.
        if (!Picture.loadFromData(in.Bytes(pictureSize)))
            qCWarning(lcExercises).noquote()
                << "questioner:" << TByteReader::ErrorAt(at, QStringLiteral("a question picture does not decode"));
    }
    return in.Ok();
}

void TExerQuestionItem::Write(TByteWriter& out) const
{
    // Encoded ahead of the head, which has to state its size.
    const QByteArray picture = PictureBytes();
    // The count written and the loop below share this limit; otherwise the reader would take
    // surplus answers for the picture.
    const qsizetype answers = std::min(Answers.size(), MaxAnswers);
    out.U16(SizedTextBytes(Question));
    out.U16(uint16_t(answers));
    out.U32(uint32_t(picture.size()));
    out.U32(QuesSound);
    out.U32(AnsSound);
    WriteSizedText(out, Question);
    for (qsizetype a = 0; a < answers; ++a) {
        out.U16(SizedTextBytes(Answers[a]));
        WriteSizedText(out, Answers[a]);
    }
    out.Bytes(picture);
}

qint64 TExerQuestionItem::GetDataSize() const
{
    // Encodes the picture just to learn its size, so the call is not cheap. Without a picture, the
    // question "Who" and the answer "me" make 16 + 8 + (2 + 6) = 32 bytes.
    qint64 size = RecordHead + SizedTextBytes(Question) + PictureBytes().size();
    for (qsizetype a = 0; a < std::min(Answers.size(), MaxAnswers); ++a)
        size += 2 + SizedTextBytes(Answers[a]);
    return size;
}

TExerQuestionItem* TExerQuestionList::GetQuestion(int index) const
{
    return index >= 0 && index < Count() ? FList[size_t(index)].get() : nullptr;
}

TExerQuestionItem& TExerQuestionList::Add(std::unique_ptr<TExerQuestionItem> item)
{
    Q_ASSERT(item);
    FList.push_back(std::move(item));
    return *FList.back();
}

void TExerQuestionList::Delete(int index)
{
    if (index >= 0 && index < Count())
        FList.erase(FList.begin() + index);
}

TExerQuestionItem* TExerQuestionList::NamedQuestion(QStringView caption) const
{
    // Digits only: no sign, no blanks, as a number typed on a button.
    if (caption.isEmpty() || caption.size() > 5 ||
        !std::all_of(caption.begin(), caption.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return nullptr;
    // Five digits at most, so the conversion cannot overflow; leading zeros are accepted, and
    // "007" names question 7.
    return NumberedQuestion(caption.toInt());
}

TExerQuestionItem* TExerQuestionList::NumberedQuestion(int32_t number) const
{
    // Not GetQuestion(number - 1): the smallest number has no predecessor.
    return number >= 1 && number <= Count() ? FList[size_t(number - 1)].get() : nullptr;
}

void TExerQuestionList::ShowAnswers()
{
    for (const auto& item : FList) {
        // Must be followed by TakeBackReplies before the next call, or the solution itself would
        // be kept as the pupil's reply.
        item->KeptAnswer = item->CurrentAnswer;
        item->CurrentAnswer = item->Answers.value(0);
    }
}

void TExerQuestionList::TakeBackReplies()
{
    for (const auto& item : FList) {
        // The exchange empties the kept reply, so a second call leaves later replies alone. An
        // empty reply counts as kept and is restored too.
        if (item->KeptAnswer)
            item->CurrentAnswer = *std::exchange(item->KeptAnswer, std::nullopt);
    }
}

void TExerQuestionList::ClearReplies(const QStringList& captions)
{
    for (const QString& caption : captions) {
        if (TExerQuestionItem* item = NamedQuestion(caption))
            item->CurrentAnswer.clear();
    }
}

TQuestionerScore ScoreCaptions(const TExerQuestionList& questions, const QStringList& captions)
{
    TQuestionerScore score;
    // One entry for each caption, those naming no question included, so that the indices match the
    // buttons. With question 1 right and 2 wrong, the captions "1", "2", "x", "2" give 3 counted,
    // 1 correct and wrong marks at indices 1 and 3.
    score.Wrong.assign(size_t(captions.size()), false);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const TExerQuestionItem* item = questions.NamedQuestion(captions[i]);
        if (!item)
            continue;
        ++score.Counted;
        if (item->Check())
            ++score.Correct;
        else
            score.Wrong[size_t(i)] = true;
    }
    return score;
}

bool TExerQuestionList::LoadFromBuffer(TByteReader& in)
{
    if (!in.Require(ListHead, u"the question list head"))
        return false;
    const qint64 start = in.Pos();
    if (ReadSignature(in, SignatureSize) != "WUQ")
        return in.FailAt(start, QStringLiteral("no question list"));
    const uint16_t count = in.U16();
    in.Skip(8);
    // Tested before memory is reserved: a count of 65535 needs at least 1,048,560 bytes to follow.
    if (!in.Require(uint64_t(count) * RecordHead, QStringLiteral("%1 questions").arg(count)))
        return false;
    // Filled aside and moved in only when every record was read, so a failure halfway leaves the
    // present questions intact. Success destroys the old items, and pointers to them end there.
    std::vector<std::unique_ptr<TExerQuestionItem>> list;
    list.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TExerQuestionItem>();
        if (!item->Read(in))
            return false;
        item->ItemIndex = i + 1;
        list.push_back(std::move(item));
    }
    FList = std::move(list);
    return true;
}

void TExerQuestionList::SaveToBuffer(TByteWriter& out) const
{
    // The count field has 16 bits; questions beyond 65535 are not written, and GetDataSize applies
    // the same limit.
    const qsizetype count = std::min<qsizetype>(Count(), 0xFFFF);
    WriteSignature(out, "WUQ", SignatureSize);
    out.U16(uint16_t(count));
    out.Zeros(8);
    for (qsizetype i = 0; i < count; ++i)
        FList[size_t(i)]->Write(out);
}

QByteArray TExerQuestionList::GetBuffer() const
{
    QByteArray bytes;
    TByteWriter out(bytes);
    SaveToBuffer(out);
    return bytes;
}

bool TExerQuestionList::SetBuffer(QByteArrayView bytes)
{
    TByteReader in(bytes.data(), bytes.size());
    if (LoadFromBuffer(in))
        return true;
    qCWarning(lcExercises).noquote() << "questioner:" << in.Error();
    return false;
}

bool TExerQuestionList::SaveToFile(const QString& file) const
{
    return WriteDataFile(file, GetBuffer(), QStringLiteral("question list"));
}

bool TExerQuestionList::LoadFromFile(const QString& file)
{
    QByteArray bytes;
    if (!ReadDataFile(file, bytes))
        return false;
    // The result reports only whether the file could be read, so the caller sees bytes that are no
    // list as an empty list.
    if (!SetBuffer(bytes))
        Clear();
    return true;
}

qint64 TExerQuestionList::GetDataSize() const
{
    qint64 size = ListHead;
    for (qsizetype i = 0; i < std::min<qsizetype>(Count(), 0xFFFF); ++i)
        size += FList[size_t(i)]->GetDataSize();
    return size;
}

}  // namespace kv
