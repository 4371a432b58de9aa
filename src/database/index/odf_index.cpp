/*
 * Keeps an index as a header followed by 32-bit record numbers in key order; the keys themselves
 * are not stored. Create sorts a work file of keys into a new index file, while Open, OpenSub and
 * Load go through Read and ReadHeader to attach to an existing one. FOffset, the byte of the first
 * entry, ties the rest together: entries are found forward from it and the header backward from
 * it, so an index can also lie inside a larger file.
 */
#include "database/index/odf_index.h"

#include "database/index/index_sort.h"
#include "database/table/cached_file.h"
#include "database/table/stream_gap.h"
#include "graphics/text/narrow_buffer.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <algorithm>

namespace kv {

namespace {

// Entries are written in blocks of this many bytes.
constexpr qsizetype WriteBlock = 64 * 1024;

}  // namespace

TODFIndex::TODFIndex() = default;
TODFIndex::~TODFIndex() = default;

std::unique_ptr<TODFIndex> TODFIndex::Create(const QString& AField, const QString& AName, QIODevice& ATemp,
                                             uint32_t MaxRec, int RecType, bool CaseSensitive, QString* why)
{
    const auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return nullptr;
    };
    std::unique_ptr<TODFIndex> index(new TODFIndex);
    TIndexInfo& info = index->FInfo;
    info.idxVersion = Version3;
    StrToAnsiBuffer(AField, info.idxFieldName, sizeof info.idxFieldName, 10);
    // The count is known before sorting, so the header is written once, ahead of the entries.
    info.idxCount = MaxRec;
    info.idxCaseSensitive = CaseSensitive;
    info.idxAdvanced = RecType == ikTextAdvanced || RecType == ikWideAdvanced;

    auto file = std::make_unique<TCachedFile>(AName);
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate))
        return fail(QStringLiteral("cannot be created (%1)").arg(file->errorString()));
    index->idxHandle = std::move(file);
    // Must be set before WriteHeader, which finds the start of the header by going back from
    // FOffset; here that gives byte 0.
    index->FOffset = HeaderSize3;
    QIODevice& target = *index->idxHandle;
    const auto written = [&] {
        return fail(
            QStringLiteral("byte %1: could not be written (%2)").arg(target.pos()).arg(target.errorString()));
    };
    if (!index->WriteHeader())
        return written();
    QByteArray block;
    TByteWriter out(block);
    // SortKeyRecords reports only false, so this flag tells a failed write to the index from an
    // unreadable work file.
    bool writeFailed = false;
    // Entries gather in block and go out after every 65536 / 4 = 16384 of them. State is captured
    // by reference, so copies of this callable made along the way still fill the same block.
    auto deliver = [&](uint32_t record) {
        out.U32(record);
        if (block.size() < WriteBlock)
            return true;
        writeFailed = target.write(block) != block.size();
        block.clear();
        return !writeFailed;
    };
    if (!SortKeyRecords(ATemp, MaxRec, RecType, CaseSensitive, deliver))
        return writeFailed ? written() : fail(QStringLiteral("the work file of the keys cannot be read"));
    // Writes the entries left over from the last full block; with none left, 0 bytes are written
    // and the check still holds.
    if (target.write(block) != block.size())
        return written();
    return index;
}

// Always returns an object. A null device means that opening failed, and openError then becomes
// its error.
std::unique_ptr<TODFIndex> TODFIndex::Read(std::unique_ptr<QIODevice> device, const QString& openError, int64_t at,
                                           bool readOnly)
{
    std::unique_ptr<TODFIndex> index(new TODFIndex);
    // When set, this flag makes InsertAt and RemoveAt return without changing anything.
    index->MemoryIndex = readOnly;
    index->FError = openError;
    if (device) {
        index->idxHandle = std::move(device);
        if (!index->ReadHeader(at)) {
            // Without a handle RecordAt gives 0 for every position, so a half-read header is never
            // used to look up entries.
            index->idxHandle.reset();
            index->FInfo = TIndexInfo();
        }
    }
    return index;
}

std::unique_ptr<TODFIndex> TODFIndex::Open(const QString& AName)
{
    return OpenSub(AName, 0);
}

// Index files are read through the table files' cache: a key search reads
// its entries where the halving leads, often close to the last one, and an
// index written by another object of this program (IndexOn, InsertAt) tells
// every reader of that file that its bytes changed.
std::unique_ptr<TODFIndex> TODFIndex::OpenSub(const QString& AName, int64_t AtPosition)
{
    auto file = std::make_unique<TCachedFile>(AName);
    QString error;
    if (!file->open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot be opened (%1)").arg(file->errorString());
        file.reset();
    }
    return Read(std::move(file), error, AtPosition, true);
}

// Reads the whole file into a buffer that can be edited. InsertAt and RemoveAt change this copy
// only; the file on disk stays as it was.
std::unique_ptr<TODFIndex> TODFIndex::Load(const QString& AName)
{
    QFile file(AName);
    std::unique_ptr<QBuffer> copy;
    QString error;
    if (file.open(QIODevice::ReadOnly)) {
        copy = std::make_unique<QBuffer>();
        copy->setData(file.readAll());
        copy->open(QIODevice::ReadWrite);
    } else {
        error = QStringLiteral("cannot be opened (%1)").arg(file.errorString());
    }
    return Read(std::move(copy), error, 0, false);
}

bool TODFIndex::ReadHeader(int64_t at)
{
    // Byte numbers in the messages count from the start of the file.
    if (!idxHandle->seek(0)) {
        FError = QStringLiteral("cannot be read");
        return false;
    }
    TByteReader in(*idxHandle);
    in.Seek(at);
    // A look ahead: the older layout has no version number and begins with the field name, so the
    // reader goes back and takes these four bytes again in the right role.
    const uint32_t version = in.U32();
    in.Seek(at);
    if (version == Version3) {
        FInfo.idxVersion = in.U32();
        in.Read(FInfo.idxFieldName, sizeof FInfo.idxFieldName);
        FInfo.idxCount = in.U32();
        FInfo.idxCaseSensitive = in.U8() != 0;
        FInfo.idxAdvanced = in.U8() != 0;
        FInfo.idxReserved1 = in.U8();
        FInfo.idxReserved2 = in.U8();
    } else {
        // Version 2 files knew only case-sensitive plain keys.
        FInfo.idxVersion = Version2;
        in.Read(FInfo.idxFieldName, sizeof FInfo.idxFieldName);
        FInfo.idxCount = in.U32();
        FInfo.idxCaseSensitive = true;
    }
    // The name comes from the file and may fill the whole array, so its end is forced.
    FInfo.idxFieldName[sizeof FInfo.idxFieldName - 1] = 0;
    // The product is taken in 64 bits so that a large count cannot wrap and pass. Bytes after the
    // entries are accepted, as a larger file may go on behind the index.
    if (in.Ok() && !in.CanTake(uint64_t(FInfo.idxCount) * 4))
        in.Fail(QStringLiteral("%1 entries run past the end of the file").arg(FInfo.idxCount));
    if (!in.Ok()) {
        FError = in.Error();
        return false;
    }
    FOffset = uint32_t(in.Pos());
    idxIndex = 0;
    return true;
}

bool TODFIndex::WriteHeader()
{
    const bool v3 = FInfo.idxVersion == Version3;
    // Works for either layout and for an index that starts further into the file, because FOffset
    // lies just behind the header.
    if (!idxHandle->seek(qint64(FOffset) - (v3 ? HeaderSize3 : HeaderSize2)))
        return false;
    TByteWriter out(*idxHandle);
    // The order and sizes of the fields have to match what ReadHeader takes.
    if (v3)
        out.U32(FInfo.idxVersion);
    out.Bytes(FInfo.idxFieldName, sizeof FInfo.idxFieldName);
    out.U32(FInfo.idxCount);
    if (v3) {
        out.U8(FInfo.idxCaseSensitive);
        out.U8(FInfo.idxAdvanced);
        out.U8(FInfo.idxReserved1);
        out.U8(FInfo.idxReserved2);
    }
    return out.Ok();
}

// Positions are 1-based, so position 3 lies 8 bytes after FOffset. The result 0 stands for a
// position out of range or a failed read.
uint32_t TODFIndex::RecordAt(uint32_t Pos) const
{
    if (!idxHandle || Pos < 1 || Pos > FInfo.idxCount)
        return 0;
    uchar raw[4];
    if (!idxHandle->seek(FOffset + qint64(Pos - 1) * 4) || idxHandle->read(reinterpret_cast<char*>(raw), 4) != 4)
        return 0;
    return qFromLittleEndian<uint32_t>(raw);
}

uint32_t TODFIndex::Skip(int64_t Num)
{
    if (FInfo.idxCount == 0)
        return 0;
    // idxIndex is 0-based and stops at both ends: with 10 entries, index 8 and a step of 5, 13 is
    // cut to 9 and position 10 is read. A step of 0 reads the current entry again.
    idxIndex = uint32_t(std::clamp<int64_t>(int64_t(idxIndex) + Num, 0, int64_t(FInfo.idxCount) - 1));
    return RecordAt(idxIndex + 1);
}

void TODFIndex::InsertAt(uint32_t APosition, uint32_t ARecNo)
{
    // Position idxCount + 1 is allowed and appends. A count already at its maximum is refused
    // because it could not be raised.
    if (!idxHandle || MemoryIndex || APosition < 1 || APosition > FInfo.idxCount + 1 ||
        FInfo.idxCount == UINT32_MAX)
        return;
    const uint32_t at = FOffset + (APosition - 1) * 4;
    // The entry goes in before the count is raised, so a failure at this step leaves the header as
    // it was.
    if (!StreamInsertGap(*idxHandle, at, 4) || !idxHandle->seek(at))
        return;
    TByteWriter out(*idxHandle);
    out.U32(ARecNo);
    ++FInfo.idxCount;
    WriteHeader();
}

void TODFIndex::RemoveAt(uint32_t APosition)
{
    if (!idxHandle || MemoryIndex || APosition < 1 || APosition > FInfo.idxCount)
        return;
    if (!StreamDeleteGap(*idxHandle, FOffset + (APosition - 1) * 4, 4))
        return;
    // idxIndex may now lie past the last entry; the next Skip brings it back into range.
    --FInfo.idxCount;
    WriteHeader();
}

QString TODFIndex::FieldName() const
{
    return PAnsiToStr(QByteArrayView(FInfo.idxFieldName, sizeof FInfo.idxFieldName));
}

}  // namespace kv
