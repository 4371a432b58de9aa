/*
 * Holds one link or comment and converts it between its stored record, its text form and memory.
 * The private constructor serves comments, stored records and the text form, and it sets
 * ikTextSize from the text it keeps. Write and GetSize rely on that count, so the size and the
 * bytes written agree.
 */
#include "documents/model/link_item.h"

#include "documents/model/range_shift.h"
#include "documents/model/record_io.h"
#include "graphics/text/narrow_buffer.h"
#include "graphics/text/number_text.h"

#include <QRegularExpression>
#include <algorithm>

namespace kv {

namespace {

// One less than the size of ikText, which leaves room for a closing NUL.
constexpr int MaxLinkTextLength = 255;

}  // namespace

// The order and widths here are the stored form: 4 + 4 + 2 + 2 + 256 = 268 bytes.
void THyperTextInfo::Fields(TFieldIo& io)
{
    io.I32(ikStart);
    io.I32(ikEnd);
    io.I16(ikData);
    io.U16(ikTextSize);
    io.Bytes(ikText.data(), qsizetype(ikText.size()));
}

TLinkItem::TLinkItem(const THyperTextInfo& info, QStringView comment)
    : FInfo(info), FText(comment.first(std::min(comment.size(), MaxCommentLength)).toString())
{
    // Counted afresh, whatever the record said, as the text may have been cut or ended at an early
    // NUL. "abc" gives 8 bytes; the longest comment, 32766 characters, gives 65534, which still
    // fits 16 bits.
    FInfo.ikTextSize = FText.isEmpty() ? 0 : uint16_t(2 * FText.size() + 2);
}

TLinkItem::TLinkItem(int32_t start, int32_t end, QStringView text, int32_t data)
{
    FInfo.ikStart = start;
    FInfo.ikEnd = end;
    FInfo.ikData = int16_t(data);
    StrToAnsiBuffer(text, FInfo.ikText.data(), qsizetype(FInfo.ikText.size()), MaxLinkTextLength);
}

std::unique_ptr<TLinkItem> TLinkItem::CreateAsComment(int32_t start, int32_t end, int16_t data,
                                                      QStringView comment)
{
    THyperTextInfo info;
    info.ikStart = start;
    info.ikEnd = end;
    info.ikData = data;
    return std::unique_ptr<TLinkItem>(new TLinkItem(info, comment));
}

std::unique_ptr<TLinkItem> TLinkItem::Read(TByteReader& in)
{
    THyperTextInfo info;
    if (!ReadRecord(in, info))
        return nullptr;
    // The head's count comes from the data, so it is checked against the bytes that remain before
    // they are taken.
    if (!in.Require(info.ikTextSize, u"link comment text"))
        return nullptr;
    const QString comment = WideBytesToStr(in.Bytes(info.ikTextSize));
    return std::unique_ptr<TLinkItem>(new TLinkItem(info, comment));
}

std::unique_ptr<TLinkItem> TLinkItem::CreateFromText(QStringView text)
{
    // A text that ends with its last line break still has its fourth line:
    // the empty text of a link without one.
    static const QRegularExpression LineBreak(QStringLiteral("\r\n|\r|\n"));
    const QList<QStringView> lines = text.split(LineBreak);
    THyperTextInfo info;
    if (lines.size() > 3) {
        info.ikStart = StrValueToInt(lines[0]);
        info.ikEnd = StrValueToInt(lines[1]);
        info.ikData = int16_t(StrValueToInt(lines[2]));
        StrToAnsiBuffer(lines[3], info.ikText.data(), qsizetype(info.ikText.size()), MaxLinkTextLength);
    }
    // The empty comment makes the item a hyperlink, even when too few lines left the head all
    // zero.
    return std::unique_ptr<TLinkItem>(new TLinkItem(info, QStringView()));
}

void TLinkItem::Write(TByteWriter& out) const
{
    WriteRecord(out, FInfo);
    if (FText.isEmpty())
        return;
    for (QChar c : FText)
        out.U16(c.unicode());
    out.U16(0);
}

qint64 TLinkItem::GetSize() const
{
    return RecordBytes<THyperTextInfo>() + FInfo.ikTextSize;
}

QString TLinkItem::Text() const
{
    return ArrayToStr(QByteArrayView(FInfo.ikText.data(), qsizetype(FInfo.ikText.size())));
}

// Gives the form CreateFromText reads; a comment's text is not part of it. The link text is joined
// on after the arg calls, so a "%1" inside it stays as it is.
QString TLinkItem::GetTextData() const
{
    return QStringLiteral("%1\r\n%2\r\n%3\r\n").arg(FInfo.ikStart).arg(FInfo.ikEnd).arg(FInfo.ikData) + Text();
}

bool TLinkItem::IntersectAt(int64_t start, int64_t end) const
{
    return EndWithin(FInfo.ikStart, FInfo.ikEnd, start, end);
}

bool TLinkItem::UpdateAt(int64_t index, int64_t delta)
{
    return ShiftStoredRange(FInfo.ikStart, FInfo.ikEnd, index, delta);
}

}  // namespace kv
