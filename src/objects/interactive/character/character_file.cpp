// Reading character files: the header and directory at once, each gesture
// record when it is first wanted.

#include "objects/interactive/character/character_file.h"

#include "graphics/image/dib_object.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"

#include <QFileInfo>

namespace kv {

namespace {

constexpr qint64 NameSize = 16;
constexpr QStringView Identifier = u"DibCharacter";
// Style byte and the two chain names: what the directory reads ahead.
constexpr qint64 RecordHeadSize = 1 + 2 * NameSize;
// Duration and movement; frames before version 3.0 add at least a DEX header.
constexpr qint64 FrameFieldsSize = 12;

// Takes exactly 16 bytes, whatever the name's length, so the reader then stands at the next field.
// The buffer starts zeroed and has defined content even if the read falls short.
QString ReadName(TByteReader& in)
{
    char field[NameSize] = {};
    in.Read(field, NameSize);
    return ArrayToStr(QByteArrayView(field, NameSize));
}

}  // namespace

// Always returns false, so that callers can store the reason and leave in one statement. Only the
// file name goes into the message, not its folder.
bool TCharFile::Fail(const QString& reason)
{
    FLastError = QFileInfo(FFile.fileName()).fileName() + QStringLiteral(": ") + reason;
    return false;
}

bool TCharFile::Open(const QString& path)
{
    // Everything from an earlier file goes first, so one object can open several files in turn and
    // a failed open leaves no old gestures behind.
    FFile.close();
    FGestures.clear();
    FHeader = {};
    FLastError.clear();
    FFile.setFileName(path);
    if (!FFile.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot be opened"));
    TByteReader in(FFile);
    if (!ReadHeader(in) || !ReadDirectory(in)) {
        // With the directory empty and the file closed, ReadGesture refuses every index after a
        // failed open.
        FGestures.clear();
        FFile.close();
        return Fail(in.Error());
    }
    return true;
}

bool TCharFile::ReadHeader(TByteReader& in)
{
    if (!in.Require(TCharFileHeader::Size, u"character header"))
        return false;
    // The raw bytes are kept for ReadGesture's later comparison, and the fields are parsed from
    // this copy. They fill it exactly: 16 + 4 + 16 + 4 + 4 + 4 + 4 + 2 = 54.
    FHeadBytes = in.Bytes(TCharFileHeader::Size);
    TByteReader head(FHeadBytes);
    char identifier[NameSize] = {};
    head.Read(identifier, NameSize);
    FHeader.cfhIdentifier = ArrayToStr(QByteArrayView(identifier, NameSize));
    FHeader.cfhVersion = head.U32();
    FHeader.cfhName = ReadName(head);
    FHeader.cfhFilesize = head.U32();
    FHeader.Width = head.I32();
    FHeader.Height = head.I32();
    FHeader.cfhOffset = head.U32();
    FHeader.cfhGesCount = head.U16();
    // The identifier is checked before version and length, so a file of another type is reported
    // as that. Errors go through the file's reader, not the copy's, because Open reports the error
    // of the former.
    if (!AnsiStrEqualStr(BeforeNul(QByteArrayView(identifier, NameSize)), Identifier))
        return in.FailAt(0,
                         QStringLiteral("identifier \"%1\" is not \"%2\"").arg(FHeader.cfhIdentifier, Identifier));
    const uint32_t v = FHeader.cfhVersion;
    if (v != TCharFileHeader::Version1 && v != TCharFileHeader::Version2 && v != TCharFileHeader::Version3)
        return in.FailAt(16,
                         QStringLiteral("version 0x%1 is none of 1.0, 2.0 and 3.0").arg(v, 8, 16, QChar(u'0')));
    // The length must match exactly, so a longer file is refused as well as a cut one. The field
    // lies at byte 36, after identifier (16), version (4) and name (16).
    if (FHeader.cfhFilesize != uint64_t(in.Size()))
        return in.FailAt(36,
                         QStringLiteral("the header gives a length of %1 bytes, the file has %2")
                             .arg(FHeader.cfhFilesize)
                             .arg(in.Size()));
    return true;
}

bool TCharFile::ReadDirectory(TByteReader& in)
{
    const uint16_t count = FHeader.cfhGesCount;
    // The whole directory must be there before the list is sized: 10 gestures need 210 bytes. A
    // count of 0 passes and leaves the list empty.
    if (!in.Require(uint64_t(count) * TGestureItem::Size, QStringLiteral("directory of %1 gestures").arg(count)))
        return false;
    FGestures.resize(count);
    for (TGestureItem& item : FGestures) {
        item.giName = ReadName(in);
        // Noted before the read, so that an error points at the address field and not behind it.
        const qint64 addressAt = in.Pos();
        item.giAddress = in.U32();
        item.giEnableReturn = in.U8() != 0;
        // The sum is taken in 64 bits, so an address near the top of uint32_t cannot wrap to a
        // small one. A record head is 33 bytes: in a file of 1000 bytes, 967 is the last address
        // accepted.
        if (uint64_t(item.giAddress) + RecordHeadSize > uint64_t(in.Size()))
            return in.FailAt(addressAt,
                             QStringLiteral("gesture \"%1\" at %2 lies past the end of the file")
                                 .arg(item.giName)
                                 .arg(item.giAddress));
    }
    // A second pass, because seeking to a record would lose the place in the directory. The range
    // check above has made sure that each of these heads lies within the file.
    for (TGestureItem& item : FGestures) {
        in.Seek(item.giAddress);
        in.Skip(1);
        item.PrevGes = ReadName(in);
        item.NextGes = ReadName(in);
    }
    // Covers the reads of both passes, which are not checked one by one.
    return in.Ok();
}

bool TCharFile::ReadGesture(int index, TGestureRecord& record)
{
    // Cleared before any check, so a refused call does not leave the caller with the previous
    // gesture.
    record = {};
    FLastError.clear();
    if (index < 0 || index >= int(FGestures.size()) || !FFile.isOpen())
        return Fail(QStringLiteral("no gesture %1").arg(index));
    const TGestureItem& item = FGestures[size_t(index)];
    const auto failGesture = [this, &item](const QString& reason) {
        return Fail(QStringLiteral("gesture \"%1\": %2").arg(item.giName, reason));
    };
    // The file may have been rewritten or cut since it was opened: what was
    // checked then holds only while its length and header are the same.
    if (FFile.size() != qint64(FHeader.cfhFilesize) || !FFile.seek(0) ||
        FFile.read(TCharFileHeader::Size) != FHeadBytes || !FFile.seek(0))
        return failGesture(QStringLiteral("the file has changed since it was opened"));
    TByteReader in(FFile);
    in.Seek(item.giAddress);
    const QString reason = ReadRecord(in, record);
    if (reason.isEmpty())
        return true;
    // Drops the frames and strip read before the failure; the caller gets a whole record or an
    // empty one.
    record = {};
    return failGesture(reason);
}

// The parts are read in stored order: style, names, the strip in version 3.0, frame count, frames,
// trailing block. Moving one read would shift all that follow.
QString TCharFile::ReadRecord(TByteReader& in, TGestureRecord& record)
{
    record.Style = in.U8();
    record.PrevGes = ReadName(in);
    record.NextGes = ReadName(in);
    const bool old = OldVersion();
    if (!old) {
        record.Strip = std::make_unique<TDibObject>(true);
        if (in.Ok() && !record.Strip->LoadFromReader(in))
            return QStringLiteral("frame strip: %1").arg(record.Strip->LastError());
    }
    const qint64 countAt = in.Pos();
    const uint16_t count = in.U16();
    // The least a frame can take, as an old frame's picture varies in size. In version 3.0 it is
    // exact: 10 frames take 120 bytes.
    const qint64 frameSize = FrameFieldsSize + (old ? TDibObject::DexHeaderSize : 0);
    if (!in.Ok())
        return in.Error();
    // Checked before the reserve and the loop, so a damaged count is refused without allocating
    // frames for it.
    if (!in.CanTake(uint64_t(count) * frameSize))
        return TByteReader::ErrorAt(countAt,
                                    QStringLiteral("%1 frames need at least %2 bytes, %3 are left")
                                        .arg(count)
                                        .arg(count * frameSize)
                                        .arg(in.Remaining()));
    // A strip may hold more frames than the count but not fewer, since the frames are numbered up
    // to count. With no frames the strip's size does not matter.
    if (!old && count > 0 && record.Strip->FrameCount() < count)
        return TByteReader::ErrorAt(
            countAt,
            QStringLiteral("%1 frames, but the strip holds %2").arg(count).arg(record.Strip->FrameCount()));
    record.Frames.reserve(count);
    for (int i = 0; i < count; ++i) {
        const uint32_t during = in.U32();
        const int32_t dx = in.I32();
        const int32_t dy = in.I32();
        // Stays null in version 3.0, where the pictures are in the strip.
        std::unique_ptr<TDibObject> picture;
        if (old) {
            picture = std::make_unique<TDibObject>(true);
            // The minimum size checked above does not cover whole pictures, so a later frame can
            // still run out of bytes. The picture is loaded only while the reader is in order.
            if (in.Ok() && !picture->LoadFromReader(in))
                return QStringLiteral("frame %1: %2").arg(i + 1).arg(picture->LastError());
        }
        // Frame numbers start at 1, and the frame takes over the picture.
        record.Frames.emplace_back(during, dx, dy, i + 1, std::move(picture));
    }
    // The block's length is tested against what is left before the skip; its content is passed
    // over unread.
    const qint64 trailingAt = in.Pos();
    const uint32_t trailing = in.U32();
    if (in.Ok() && !in.CanTake(trailing))
        return TByteReader::ErrorAt(
            trailingAt,
            QStringLiteral("trailing block of %1 bytes, %2 are left").arg(trailing).arg(in.Remaining()));
    in.Skip(trailing);
    // An empty text here is what ReadGesture takes as success.
    return in.Error();
}

}  // namespace kv
