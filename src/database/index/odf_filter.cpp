/*
 * Stores a list of record positions as a small header followed by one 32-bit entry each. While
 * writing, the header holds a count of 0 until Finish puts in the real one, which the destructor
 * does at the latest. Opening and creating return an object even on failure; FState stays non-zero
 * then, and the other methods check it before they touch the device.
 */
#include "database/index/odf_filter.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QBuffer>
#include <QFile>

namespace kv {

TODFFilter::~TODFFilter()
{
    Finish();
}

std::unique_ptr<TODFFilter> TODFFilter::StartWriting(std::unique_ptr<QIODevice> device, QIODevice::OpenMode mode)
{
    std::unique_ptr<TODFFilter> filter(new TODFFilter);
    filter->FMode = 1;
    if (!device->open(mode)) {
        filter->FError = QStringLiteral("cannot be created (%1)").arg(device->errorString());
        return filter;
    }
    filter->Handle = std::move(device);
    filter->Header.ftiID = FilterMark;
    // Writing the header now reserves its bytes, so that the first entry lands behind it.
    filter->FState = filter->WriteHeader() ? 0 : -1;
    if (filter->FState != 0)
        filter->FError = QStringLiteral("byte 0: could not be written (%1)").arg(filter->Handle->errorString());
    return filter;
}

std::unique_ptr<TODFFilter> TODFFilter::Create(const QString& pathname)
{
    return StartWriting(std::make_unique<QFile>(pathname), QIODevice::ReadWrite | QIODevice::Truncate);
}

std::unique_ptr<TODFFilter> TODFFilter::CreateMemory()
{
    return StartWriting(std::make_unique<QBuffer>(), QIODevice::ReadWrite);
}

std::unique_ptr<TODFFilter> TODFFilter::Open(const QString& pathname)
{
    std::unique_ptr<TODFFilter> filter(new TODFFilter);
    auto file = std::make_unique<QFile>(pathname);
    if (!file->open(QIODevice::ReadOnly)) {
        filter->FError = QStringLiteral("cannot be opened (%1)").arg(file->errorString());
        return filter;
    }
    TByteReader in(*file);
    filter->Header.ftiID = in.U16();
    filter->Header.ftiQuantity = in.U32();
    // Computed in 64 bits so that a huge count cannot wrap round to a small size; 3 entries give 6
    // + 3 * 4 = 18 bytes.
    const uint64_t expected = HeaderSize + uint64_t(filter->Header.ftiQuantity) * 4;
    if (in.Ok() && filter->Header.ftiID != FilterMark) {
        // Going back to the start makes the message name byte 0, where the mark stands, instead of
        // the end of the header.
        in.Seek(0);
        in.Fail(QStringLiteral("not a filter file (mark 0x%1)").arg(filter->Header.ftiID, 4, 16, QChar(u'0')));
    }
    if (in.Ok() && uint64_t(in.Size()) != expected)
        in.Fail(QStringLiteral("%1 entries take %2 bytes, the file holds %3")
                    .arg(filter->Header.ftiQuantity)
                    .arg(expected)
                    .arg(in.Size()));
    if (in.Ok())
        filter->FState = 0;
    else
        filter->FError = in.Error();
    filter->Handle = std::move(file);
    return filter;
}

bool TODFFilter::WriteHeader()
{
    if (!Handle->seek(0))
        return false;
    TByteWriter out(*Handle);
    out.U16(Header.ftiID);
    out.U32(Header.ftiQuantity);
    return out.Ok();
}

void TODFFilter::Write(uint32_t position)
{
    if (FMode != 1 || FState != 0)
        return;
    // Finish and RecordAt move the position of the same device, so each entry looks for the end
    // itself.
    if (!Handle->seek(Handle->size()))
        return;
    TByteWriter out(*Handle);
    out.U32(position);
    if (out.Ok())
        ++FCount;
}

void TODFFilter::Finish()
{
    if (FMode != 1 || FState != 0)
        return;
    // Until this runs, RecordAt and Count see a quantity of 0. Calling it again after further
    // writes is fine, as it rewrites the same header with the current count.
    Header.ftiQuantity = FCount;
    WriteHeader();
}

uint32_t TODFFilter::RecordAt(uint32_t position) const
{
    if (FState != 0 || position < 1 || position > Header.ftiQuantity)
        return 0;
    // Position 3 is read at byte 6 + 2 * 4 = 14.
    if (!Handle->seek(HeaderSize + qint64(position - 1) * 4))
        return 0;
    TByteReader in(*Handle, 4);
    const uint32_t entry = in.U32();
    return in.Ok() ? entry : 0;
}

}  // namespace kv
