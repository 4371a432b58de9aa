#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>

namespace kv {

class TByteReader;
class TByteWriter;
class TFieldIo;

// The fixed head of a stored link: the range (first and last character), the
// link's number, the bytes of comment text that follow the head (UTF-16 with
// its NUL; 0 for a hyperlink) and the hyperlink's 8-bit text.
struct THyperTextInfo {
    int32_t ikStart = 0;
    int32_t ikEnd = 0;
    int16_t ikData = 0;
    uint16_t ikTextSize = 0;
    std::array<char, 256> ikText{};

    void Fields(TFieldIo& io);
};

// A hyperlink or a comment over a range of characters: a hyperlink carries a
// number and a short 8-bit text that the host gets when it is clicked, a
// comment a number and a longer text that the view shows. An item is a
// comment exactly when its comment text is not empty.
class TLinkItem {
public:
    // Longest comment text: its byte count, with the NUL, is stored in 16 bits.
    static constexpr qsizetype MaxCommentLength = (0xFFFF - 2) / 2;

    // A hyperlink; the text is cut to 255 characters of the 8-bit code page.
    TLinkItem(int32_t start, int32_t end, QStringView text, int32_t data);
    static std::unique_ptr<TLinkItem> CreateAsComment(int32_t start, int32_t end, int16_t data,
                                                      QStringView comment);
    // A stored record: the head, then the comment text of its ikTextSize
    // bytes (up to their first NUL). Nothing when the bytes run out.
    static std::unique_ptr<TLinkItem> Read(TByteReader& in);
    // The text form: start, end, number and text on four lines; a text of
    // three lines or fewer gives an all-zero link, a line that is no number 0.
    static std::unique_ptr<TLinkItem> CreateFromText(QStringView text);

    void Write(TByteWriter& out) const;
    // Bytes of the stored record.
    qint64 GetSize() const;
    QString GetTextData() const;

    const THyperTextInfo& Info() const { return FInfo; }
    QString Text() const;
    const QString& Comment() const { return FText; }
    bool IsComment() const { return !FText.isEmpty(); }

    bool InItem(int64_t index) const { return FInfo.ikStart <= index && index <= FInfo.ikEnd; }
    // Either end lies within start .. end (both inclusive).
    bool IntersectAt(int64_t start, int64_t end) const;
    // Follows an edit of the text (see ShiftRange); false when the edit took
    // out the whole range.
    bool UpdateAt(int64_t index, int64_t delta);

private:
    TLinkItem(const THyperTextInfo& info, QStringView comment);

    THyperTextInfo FInfo;
    QString FText;
};

}  // namespace kv
