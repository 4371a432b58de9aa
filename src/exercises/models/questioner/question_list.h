#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;

// One question of a questions-over-a-picture exercise: its text, the
// answers accepted (the first is the one shown as the solution), the
// pupil's reply, a picture and the scene's sounds of question and answer.
struct TExerQuestionItem {
    // 1-based place in its list once read; 0 otherwise.
    int32_t ItemIndex = 0;
    QString Question;
    QStringList Answers;
    QString CurrentAnswer;
    // The pupil's reply while the solution stands in CurrentAnswer.
    std::optional<QString> KeptAnswer;
    QImage Picture;
    uint32_t QuesSound = 0;
    uint32_t AnsSound = 0;

    void AddAnswer(const QString& answer) { Answers << answer; }
    // Some accepted answer is the reply, compared leniently.
    bool Check() const;

    // The stored record: sizes of the question text and picture, the
    // answer count and the sounds, then the texts (UTF-16 with their NULs,
    // each answer after its own size) and the picture as a JPEG file.
    bool Read(TByteReader& in);
    void Write(TByteWriter& out) const;
    qint64 GetDataSize() const;

private:
    // The picture as stored, encoded once.
    QByteArray PictureBytes() const;
};

// The questions of an exercise, stored as the list "WUQ": its signature
// and a NUL, the question count (u16), 8 reserved bytes, the records.
class TExerQuestionList {
public:
    int Count() const { return int(FList.size()); }
    TExerQuestionItem* GetQuestion(int index) const;
    TExerQuestionItem& Add(std::unique_ptr<TExerQuestionItem> item);
    void Delete(int index);
    void Clear() { FList.clear(); }

    // The question numbered from 1, as its ItemIndex and a script name it;
    // nullptr for any other number, the smallest and largest included.
    TExerQuestionItem* NumberedQuestion(int32_t number) const;
    // The question a button's caption names: a decimal number n from 1 to
    // Count; nullptr for any other caption ("0", "x", too large). Several
    // buttons may name one question.
    TExerQuestionItem* NamedQuestion(QStringView caption) const;
    // The solution: every reply becomes the first accepted answer (empty
    // for a question without one), the pupil's own kept; and the pupil's
    // replies back.
    void ShowAnswers();
    void TakeBackReplies();
    // The replies of the questions the captions name emptied; others stay.
    void ClearReplies(const QStringList& captions);

    // Replaces the questions, numbered from 1; false, with nothing
    // changed, for bytes that are no list (the signature is tested before
    // anything else is trusted).
    bool LoadFromBuffer(TByteReader& in);
    void SaveToBuffer(TByteWriter& out) const;
    qint64 GetDataSize() const;
    // The list alone, a block of at least its 14-byte head; and back, false
    // with a log line and nothing changed for bytes that are no list.
    QByteArray GetBuffer() const;
    bool SetBuffer(QByteArrayView bytes);
    // The list as a file of its own at a path the host resolved ("\"
    // allowed). Loading is false only when the file cannot be opened; bytes
    // that are no list leave it empty, with a log line.
    bool SaveToFile(const QString& file) const;
    bool LoadFromFile(const QString& file);

private:
    std::vector<std::unique_ptr<TExerQuestionItem>> FList;
};

// The score of the buttons of a questions-over-a-picture exercise, by
// their captions: every button that names a question counts, once for each
// such button, and is right when its question's reply is.
struct TQuestionerScore {
    int Counted = 0;
    int Correct = 0;
    // One a caption: its question's reply is wrong.
    std::vector<bool> Wrong;

    // Correct of counted; 0 when none counts. No hints are subtracted.
    float Score() const { return Counted > 0 ? float(Correct) / float(Counted) : 0.0f; }
};

TQuestionerScore ScoreCaptions(const TExerQuestionList& questions, const QStringList& captions);

}  // namespace kv
