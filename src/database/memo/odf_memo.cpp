/*
 * Connects a table's memo fields to their bytes, which lie in block chains of a separate memo file
 * or, for an archive, as plain runs inside the table file itself. A field holds just a reference
 * (position, size, style), so saving stores the bytes first and then sets the reference, while
 * reading starts from it. Lookups by name go through MemoField and memo file access through one
 * kept handle, and file failures are passed to ReportError with the name of the file concerned.
 */
#include "database/memo/memo_file.h"
#include "database/table/cached_file.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "platform/commit_file.h"

#include <QSaveFile>

namespace kv {

// Null stands alike for a table that is not in order, an unknown name and a field of another type,
// so callers need one test.
TStructItem* TODFFile::MemoField(QStringView AName) const
{
    TStructItem* item = odfState == odfOk ? GetStructOfName(AName) : nullptr;
    return item && item->FieldType() == ftMemo ? item : nullptr;
}

// The memo file stays open from its first use on, so that reading memo
// after memo costs no opening; a writable table opens it for writing too.
TCachedFile* TODFFile::MemoStream(bool write)
{
    // A handle opened for reading alone serves further reads, but a write request falls through
    // and opens the file again.
    if (memoHandle && memoHandle->isOpen() && (memoWritable || !write))
        return memoHandle.get();
    // This destroys the previous handle, so a pointer from an earlier call must not be used after
    // a call that may reopen the file.
    memoHandle = std::make_unique<TCachedFile>(odfMemoFile);
    memoWritable = !ReadOnly() && memoHandle->open(QIODevice::ReadWrite);
    // When opening for writing fails, a read request still gets a read-only handle, while a write
    // request fails.
    if (memoWritable || (!write && memoHandle->open(QIODevice::ReadOnly)))
        return memoHandle.get();
    ReportError(odfMemoFile, QStringLiteral("cannot be opened (%1)").arg(memoHandle->errorString()));
    memoHandle.reset();
    return nullptr;
}

// Archives keep a memo's bytes inline; newer ones count 12 bytes more than
// the data, as the reference of a one-block memo does.
qint64 TODFFile::ArchivedMemoSize(const TMemoField& memo) const
{
    // A recorded size of 112 means 100 data bytes from version 2 on, and 112 before it. A newer
    // size below 12 turns negative and is refused by the next line.
    const qint64 n = archivedHeader.hdaVersion >= 2 ? qint64(memo.mfSize) - MemoBlockHeaderSize : memo.mfSize;
    return n >= 0 && memo.mfPosition + n <= FileSize() ? n : -1;
}

// Gives the number of data bytes copied, or -1 once the failure has been reported.
qint64 TODFFile::CopyMemoBytes(const TMemoField& memo, QIODevice& destination)
{
    QString why;
    if (!FArchived) {
        TCachedFile* memoFile = MemoStream(false);
        if (!memoFile)
            return -1;
        const qint64 n = CopyMemoToStream(*memoFile, destination, memo.mfPosition, memo.mfSize, &why);
        if (n < 0)
            ReportError(odfMemoFile, why);
        return n;
    }
    const qint64 n = ArchivedMemoSize(memo);
    if (n < 0)
        why = QStringLiteral("byte %1: a memo of %2 bytes runs past the end of the file")
                  .arg(memo.mfPosition)
                  .arg(memo.mfSize);
    // With a bad size the reason is already set and no copy is tried; otherwise CopyStreamBytes
    // supplies it.
    if (n >= 0 && CopyStreamBytes(*odfHandle, memo.mfPosition, n, destination, &why))
        return n;
    ReportError(odfFileName, why);
    return -1;
}

// A read-only table is refused without a report. The field's reference is set only after the data
// has been stored.
bool TODFFile::SaveMemoOf(TStructItem& field, QByteArrayView data, uint16_t AType)
{
    TCachedFile* memoFile = ReadOnly() ? nullptr : MemoStream(true);
    if (!memoFile)
        return false;
    TMemoField m = field.Fm();
    QString why;
    // A reference with style 0 holds no memo even if a position is left in it, so that position is
    // not freed as an old chain.
    const std::optional<TMemoPlace> place = m.mfStyle != 0 && m.mfPosition != 0
        ? ReplaceMemo(*memoFile, m.mfPosition, data, &why)
        : SaveMemo(*memoFile, data, &why);
    if (!place) {
        ReportError(odfMemoFile, why);
        return false;
    }
    m.mfPosition = place->position;
    m.mfSize = place->size;
    m.mfStyle = uint8_t(AType);
    field.SetFm(m);
    return true;
}

// Answers 0 for success and -1 for failure, unlike the bool routines around it.
int32_t TODFFile::SaveToMemo(QStringView AName, QByteArrayView data, uint16_t AType)
{
    TStructItem* field = MemoField(AName);
    return field && SaveMemoOf(*field, data, AType) ? 0 : -1;
}

// True with empty data means the field holds no memo; false means a wrong field or table state, or
// a failed read, and leaves data empty too.
bool TODFFile::ReadMemoInto(const TStructItem& field, QByteArray& data)
{
    const TMemoField m = field.Fm();
    if (odfState != odfOk || field.FieldType() != ftMemo || m.IsEmpty()) {
        data.resize(0);  // keeps the storage for the next memo
        return odfState == odfOk && field.FieldType() == ftMemo;
    }
    if (FArchived) {
        const qint64 n = ArchivedMemoSize(m);
        if (n >= 0) {
            data.resize(n);
            if (ReadStreamAt(*odfHandle, m.mfPosition, data.data(), n))
                return true;
        }
        // Reached both for a size that does not fit the file and for a read that failed after the
        // buffer had been enlarged.
        data.resize(0);
        ReportError(odfFileName,
                    QStringLiteral("byte %1: a memo of %2 bytes runs past the end of the file")
                        .arg(m.mfPosition)
                        .arg(m.mfSize));
        return false;
    }
    TCachedFile* memoFile = MemoStream(false);
    if (!memoFile) {
        data.resize(0);
        return false;
    }
    QString why;
    if (ReadMemo(*memoFile, m.mfPosition, m.mfSize, data, &why))
        return true;
    ReportError(odfMemoFile, why);
    return false;
}

// A failed read looks like an empty memo here: a null array and a Size of 0. Size is not written
// when the field is not found.
QByteArray TODFFile::ReadFromMemo(QStringView AName, uint32_t* Size)
{
    const TStructItem* field = MemoField(AName);
    if (!field)
        return {};
    QByteArray data;
    ReadMemoInto(*field, data);
    if (Size)
        *Size = uint32_t(data.size());
    return data.isEmpty() ? QByteArray() : data;  // null for no memo
}

uint32_t TODFFile::ReadMemoToStream(QIODevice* AStream, QStringView AName)
{
    const TStructItem* field = AStream ? MemoField(AName) : nullptr;
    if (!field)
        return 0;
    const TMemoField m = field->Fm();
    if (m.mfStyle == 0 || m.mfPosition == 0)
        return 0;
    // A failed copy's -1 becomes 0, the same answer as for no memo.
    return uint32_t(std::max<qint64>(CopyMemoBytes(m, *AStream), 0));
}

uint32_t TODFFile::ReadMemoToFile(const QString& AFile, QStringView AName)
{
    const TStructItem* field = MemoField(AName);
    if (!field)
        return 0;
    const TMemoField m = field->Fm();
    // QSaveFile collects the output apart from the target, so a return before the commit leaves an
    // existing file of that name as it was.
    QSaveFile file(AFile);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportError(AFile, QStringLiteral("cannot be created (%1)").arg(file.errorString()));
        return 0;
    }
    qint64 n = 0;
    // A field without a memo still produces a file, an empty one, and the answer is 0.
    if (m.mfStyle != 0 && m.mfPosition != 0)
        n = CopyMemoBytes(m, file);
    if (n < 0)
        return 0;
    if (!CommitFile(file)) {
        ReportError(AFile, QStringLiteral("could not be written (%1)").arg(file.errorString()));
        return 0;
    }
    return uint32_t(n);
}

bool TODFFile::DeleteMemoOf(TStructItem* field)
{
    TCachedFile* memoFile = ReadOnly() ? nullptr : MemoStream(true);
    if (!memoFile)
        return false;
    const TMemoField m = field->Fm();
    // A damaged chain is reported, but the reference goes all the same.
    QString why;
    const bool freed = m.mfStyle == 0 || m.mfPosition == 0 || FreeMemo(*memoFile, m.mfPosition, &why);
    if (!freed)
        ReportError(odfMemoFile, why);
    field->SetFm(TMemoField());
    // False after this point means the chain was not freed although the field is already empty.
    return freed;
}

bool TODFFile::DeleteMemo(QStringView AName)
{
    TStructItem* field = MemoField(AName);
    return field && DeleteMemoOf(field);
}

bool TODFFile::IsMemoContiguous(QStringView AName)
{
    const TStructItem* field = MemoField(AName);
    if (!field)
        return false;
    const TMemoField m = field->Fm();
    if (m.IsEmpty())
        return false;
    // An archived memo is one run of bytes without blocks, so it cannot be split.
    if (FArchived)
        return true;
    TCachedFile* memoFile = MemoStream(false);
    QString why;
    if (memoFile && MemoIsContiguous(*memoFile, m.mfPosition, m.mfSize, &why))
        return true;
    // The reason stays empty when the memo merely spans several blocks, or when MemoStream has
    // already reported its own failure.
    if (!why.isEmpty())
        ReportError(odfMemoFile, why);
    return false;
}

int64_t TODFFile::MemoPositionInFile(QStringView AName)
{
    const TStructItem* field = MemoField(AName);
    if (!field)
        return -1;
    const TMemoField m = field->Fm();
    if (m.IsEmpty())
        return -1;
    // The offset counts in the archive or in the memo file: position 58 gives 58 in an archive,
    // but 70 in a memo file, past the 12-byte block head.
    return FArchived ? int64_t(m.mfPosition) : MemoDataPosition(m.mfPosition);
}

}  // namespace kv
