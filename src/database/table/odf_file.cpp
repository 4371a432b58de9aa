/*
 * Opens or creates one table file and moves its header and current record between file and memory.
 * Open reads the head, builds the structure, binds the fields to odfBuffer and loads record 1;
 * CreateNew writes a new file and then opens it. Edits stay in odfBuffer and odfHeader until
 * WriteRecord and WriteHeader compare them with odfTempBuffer and odfStoredHead, which stand for
 * what the file holds, and write only a difference. Errors that change the table's state go
 * through Fail, the others through ReportError.
 */
#include "database/table/odf_file.h"

#include "database/memo/memo_file.h"
#include "database/search/search_state.h"
#include "database/table/cached_file.h"
#include "database/table/odf_structure.h"
#include "database/table/open_tables.h"
#include "database/table/record_map.h"
#include "database/table/struct_item.h"
#include "database/table/table_log.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kv {

namespace {

// Marks the reader bad at the byte of the field found wrong.
void FailAt(TByteReader& in, qint64 at, const QString& reason)
{
    // The seek comes first so that the failure is placed at the wrong field and not where reading
    // had got to.
    in.Seek(at);
    in.Fail(reason);
}

QString MemoNameOf(const QString& table)
{
    // Only the last suffix is replaced: "a.b.odf" gives "a.b.odm", although ODFName cuts the same
    // name to "a".
    const QFileInfo info(table);
    const QString dir = info.path() == u"." ? QString() : info.path() + u'/';
    return dir + info.completeBaseName() + QStringLiteral(".odm");
}

QIODevice::OpenMode QtModeOf(uint16_t mode)
{
    // All eight create bits must be set; a mode with only some of them opens the file without
    // truncating it.
    if ((mode & odfCreate) == odfCreate)
        return QIODevice::ReadWrite | QIODevice::Truncate;
    return (mode & 0x3) == odfOpenRead ? QIODevice::ReadOnly : QIODevice::ReadWrite;
}

}  // namespace

TODFFile::TODFFile() = default;

TODFSearchState& TODFFile::SearchState()
{
    if (!FSearch)
        FSearch = std::make_unique<TODFSearchState>(*this);
    return *FSearch;
}

TODFFile::TODFFile(const QString& AFile, uint16_t AMode)
{
    Open(AFile, AMode, 0, false);
}

std::unique_ptr<TODFFile> TODFFile::OpenInFile(const QString& AFile, int64_t AtPosition)
{
    // The default constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<TODFFile> t(new TODFFile);
    // This mode has no access bits set, so the outer file is opened for reading only.
    t->Open(AFile, odfShareDenyNone, AtPosition, true);
    return t;
}

TODFFile::~TODFFile()
{
    if (!ReadOnly() && odfState == odfOk) {
        WriteRecord();
        WriteHeader();
    }
    // The table stays listed until the write-back is over, because a failed write still passes
    // this table to OnError.
    RemoveOpenTable(this);
}

bool TODFFile::Fail(int32_t state, const QString& why)
{
    // The state is set before the report, so an error handler already sees it. Only odfNoTable
    // drops the stream and the structure; with odfNoMemo both stay. The result is false so that
    // callers can return it directly.
    odfState = state;
    ReportError(odfFileName, why);
    if (state == odfNoTable) {
        odfHandle.reset();
        odfStructure.reset();
        FArchived = false;
    }
    return false;
}

void TODFFile::ReportError(const QString& file, const QString& why)
{
    Report(QFileInfo(file).fileName() + QStringLiteral(": ") + why);
}

void TODFFile::Report(const QString& Msg)
{
    // Stored before the event, so a handler can already read it through LastError.
    FLastError = Msg;
    if (OnError)
        OnError(this, Msg);
}

QString TODFFile::LastError(bool ClearErrorAfterRead)
{
    const QString e = FLastError;
    if (ClearErrorAfterRead)
        FLastError.clear();
    return e;
}

void TODFFile::Open(const QString& AFile, uint16_t AMode, int64_t AtPosition, bool inFile)
{
    // The absolute path keeps later openings, such as the one after compaction, independent of the
    // current folder.
    odfFileName = QFileInfo(AFile).absoluteFilePath();
    odfMemoFile = MemoNameOf(odfFileName);
    // A table is read before anything else, so write-only access cannot open
    // one; the file is left alone.
    if ((AMode & 0x3) == odfOpenWrite && (AMode & odfCreate) != odfCreate) {
        Fail(odfNoTable, QStringLiteral("cannot be read when opened for writing only"));
        return;
    }
    odfHandle = std::make_unique<TCachedFile>(odfFileName);
    // Tables are always opened shared, whatever the share bits ask, so that
    // one file can be open in several tables at once.
    if (!odfHandle->open(QtModeOf(AMode))) {
        Fail(odfNoTable, QStringLiteral("cannot be opened"));
        return;
    }
    if (!ReadHead(AtPosition, inFile))
        return;
    if (FArchived) {
        OpenArchived();
        return;
    }
    // Must come before the first record is loaded, as it may lower the record count, even to 0.
    TakeWholeRecords();
    if (odfStructure->HasMemo() && !QFileInfo::exists(odfMemoFile))
        Fail(odfNoMemo, QStringLiteral("its memo file is missing"));
    // Until this point odfMode is 0 and the table counts as read-only, so a failure above leaves
    // nothing for the destructor to write. A table inside another file keeps 0 for good.
    odfMode = inFile ? 0 : AMode;
    if (odfHeader.hdfRecNum > 0) {
        FCurrentRecord = 1;
        LoadRecord();
    }
    // LoadRecord makes this copy only for writable tables, and it is not called at all for an
    // empty one.
    odfTempBuffer = odfBuffer;
    FPosition = FCurrentRecord;
    // Taken after TakeWholeRecords, so a count lowered there does not by itself look like a change
    // that must be written.
    odfStoredHead = HeadBytes();
    Finish();
}

// A file cut short (a copy that stopped, a disk that filled up) still opens
// with the records that lie wholly in it. Its header is left as it is until
// the table changes, and a record appended goes after the last whole one.
void TODFFile::TakeWholeRecords()
{
    // With records from byte 200, 50 bytes each, a file of 430 bytes has room for 230, which is 4
    // whole records; the last 30 bytes are ignored. A file that ends before its first record gives
    // 0.
    const qint64 room = std::max<qint64>(odfHandle->size() - FDataOffset, 0);
    const uint64_t whole = uint64_t(room) / odfHeader.hdfRecSize;
    if (whole >= odfHeader.hdfRecNum)
        return;
    qCWarning(lcTables).noquote()
        << QStringLiteral("%1: byte %2: the file holds %3 whole records of the %4 its header counts")
               .arg(QFileInfo(odfFileName).fileName())
               .arg(FDataOffset + qint64(whole) * odfHeader.hdfRecSize)
               .arg(whole)
               .arg(odfHeader.hdfRecNum);
    odfHeader.hdfRecNum = uint32_t(whole);
    // Keeps the deleted count from exceeding the records that are left.
    odfHeader.hdfDeleteds = std::min(odfHeader.hdfDeleteds, odfHeader.hdfRecNum);
}

void TODFFile::Finish()
{
    // The number that the list of open tables gives becomes the alias: 3 makes "A3".
    odfAlias = u'A' + QString::number(AddOpenTable(this));
}

bool TODFFile::ReadHead(int64_t AtPosition, bool inFile)
{
    // Byte numbers in the messages count from the start of the file.
    if (!odfHandle->seek(0))
        return Fail(odfNoTable, QStringLiteral("cannot be read"));
    TByteReader in(*odfHandle);
    in.Seek(AtPosition);
    // The first word only tells the two header forms apart; the reader then goes back, because
    // each form is read from its beginning.
    const uint32_t version = in.U32();
    in.Seek(AtPosition);
    if (version == TODFHeader::Version3) {
        odfHeader = TODFHeader::Read(in);
        if (in.Ok() && odfHeader.hdStructSize != TODFHeader::Size)
            FailAt(in, AtPosition + TODFHeader::StructSizeAt,
                   QStringLiteral("header size %1, not %2").arg(odfHeader.hdStructSize).arg(TODFHeader::Size));
        odfVersion = 3;
        // A table inside another file is always read as a plain table.
        FArchived = !inFile && odfHeader.hdfStyle == 1;
    } else if (in.Ok()) {
        // The old header is kept beside its version 3 form, because HeadBytes writes a version 2
        // table back in its own form.
        odfOldHeader = TODFHeaderV2::Read(in);
        if (in.Ok() && odfOldHeader.signature == TODFHeaderV2::sgNone)
            FailAt(in, AtPosition, QStringLiteral("no table header and no table signature"));
        odfHeader = odfOldHeader.ToV3();
        odfVersion = 2;
    }
    const bool v3 = odfVersion == 3;
    // This has to hold before the descriptors are counted, or the subtraction below would go
    // negative.
    if (in.Ok() && odfHeader.hdfOffset < odfHeader.hdStructSize)
        FailAt(in, AtPosition + (v3 ? TODFHeader::OffsetAt : TODFHeaderV2::OffsetAt),
               QStringLiteral("records begin at byte %1, inside the %2-byte header")
                   .arg(odfHeader.hdfOffset)
                   .arg(odfHeader.hdStructSize));
    // TakeWholeRecords divides by the record size, so 0 must not get past this point.
    if (in.Ok() && odfHeader.hdfRecSize == 0)
        FailAt(in, AtPosition + (v3 ? TODFHeader::RecSizeAt : TODFHeaderV2::RecSizeAt),
               QStringLiteral("record size 0"));
    FDataOffset = AtPosition + odfHeader.hdfOffset;

    odfStructure = std::make_unique<TODFStructure>();
    // The descriptors fill the space between header and records: with a 126-byte header and
    // records from byte 180, (180 - 126) / 18 = 3 fields. A remainder of fewer than 18 bytes is
    // ignored.
    const int fields = (odfHeader.hdfOffset - odfHeader.hdStructSize) / TODFField::Size;
    if (in.Ok() && !in.CanTake(uint64_t(fields) * TODFField::Size))
        in.Fail(QStringLiteral("%1 field descriptors run past the end of the file").arg(fields));
    for (int i = 0; i < fields && in.Ok(); ++i) {
        const qint64 at = in.Pos();
        TStructItem* item = odfStructure->AddItem(TStructItem::Read(in));
        const TODFField& f = item->FieldInfo().fiField;
        // Byte 0 of a record is its deletion mark, so fields begin at 1. In a 20-byte record a
        // field at 11 may be 9 bytes long but not 10. The 64-bit sum cannot wrap around for a huge
        // stored position.
        if (f.ofPosition < 1 || uint64_t(f.ofPosition) + f.ofLength > odfHeader.hdfRecSize)
            FailAt(in, at,
                   QStringLiteral("field %1 lies outside the %2-byte record")
                       .arg(item->Fieldname())
                       .arg(odfHeader.hdfRecSize));
    }
    // The checks above only mark the reader; the first one to fail skips the rest and is reported
    // here.
    if (!in.Ok())
        return Fail(odfNoTable, in.Error());
    BindBuffers();
    // Worked out from the fields, whatever the file's own flag says.
    odfHeader.hdfHasMemo = odfStructure->HasMemo() ? 0xFF : 0;
    return true;
}

void TODFFile::BindBuffers()
{
    odfBuffer.assign(odfHeader.hdfRecSize, 0);
    odfTempBuffer.assign(odfHeader.hdfRecSize, 0);
    // The fields point into odfBuffer from here on, so it must keep its size and storage; anything
    // that reallocates it has to bind them again.
    odfStructure->SetBuffer(odfBuffer);
}

std::unique_ptr<TODFFile> TODFFile::CreateNew(const QString& AFile, std::unique_ptr<TODFStructure> Struct)
{
    // A table object is returned even on failure, so callers must look at State() before using it.
    std::unique_ptr<TODFFile> t(new TODFFile);
    t->odfFileName = QFileInfo(AFile).absoluteFilePath();
    t->odfMemoFile = MemoNameOf(t->odfFileName);
    t->odfStructure = std::move(Struct);
    TODFHeader& h = t->odfHeader;
    // Both sizes are held in 32 bits so that they can be tested before they are cut to the
    // header's 16-bit words.
    const uint32_t recordSize = t->odfStructure->RecordSize();
    const uint32_t offset = t->odfStructure->Size() + TODFHeader::Size;
    if (recordSize > UINT16_MAX || offset > UINT16_MAX) {
        t->Fail(odfNoTable, QStringLiteral("too many fields for a table"));
        return t;
    }
    h.hdfRecSize = uint16_t(recordSize);
    h.hdfOffset = uint16_t(offset);
    h.hdfHasMemo = t->odfStructure->HasMemo() ? 0xFF : 0;
    t->FDataOffset = offset;
    t->BindBuffers();

    // QSaveFile leaves an existing file of this name alone until the commit, so a failed write
    // does not damage it.
    QSaveFile file(t->odfFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        t->Fail(odfNoTable, QStringLiteral("cannot be created (%1)").arg(file.errorString()));
        return t;
    }
    TByteWriter out(file);
    h.Write(out);
    t->odfStructure->Write(out);
    if (!out.Ok() || !CommitFile(file)) {
        t->Fail(odfNoTable, QStringLiteral("could not be written (%1)").arg(file.errorString()));
        return t;
    }
    t->odfHandle = std::make_unique<TCachedFile>(t->odfFileName);
    if (!t->odfHandle->open(QIODevice::ReadWrite)) {
        t->Fail(odfNoTable, QStringLiteral("cannot be opened (%1)").arg(t->odfHandle->errorString()));
        return t;
    }
    t->odfMode = odfOpenReadWrite;
    t->odfStoredHead = t->HeadBytes();
    // With odfNoMemo the table file exists and the table is still listed as open, but its state
    // refuses record writes.
    if (t->odfStructure->HasMemo() && !CreateMemoFile(t->odfMemoFile))
        t->Fail(odfNoMemo, QStringLiteral("its memo file cannot be created"));
    t->Finish();
    return t;
}

QByteArray TODFFile::HeadBytes() const
{
    QByteArray bytes;
    TByteWriter out(bytes);
    if (odfVersion == 2) {
        // Only the two counts are carried over; the other words of a version 2 header are written
        // back as they were read.
        TODFHeaderV2 old = odfOldHeader;
        old.hdfDeleteds = odfHeader.hdfDeleteds;
        old.hdfRecNum = odfHeader.hdfRecNum;
        old.Write(out);
    } else {
        odfHeader.Write(out);
    }
    return bytes;
}

bool TODFFile::WriteHeader()
{
    // With nothing to write, a read-only table counts as a success, as in WriteRecord.
    if (ReadOnly())
        return true;
    if (!odfHandle)
        return false;
    const QByteArray bytes = HeadBytes();
    if (bytes == odfStoredHead)
        return true;
    // One write: the file is unbuffered.
    if (!odfHandle->seek(0) || odfHandle->write(bytes) != bytes.size()) {
        ReportError(odfFileName,
                    QStringLiteral("byte 0: the header could not be written (%1)").arg(odfHandle->errorString()));
        return false;
    }
    // Set only after a full write, so a header that failed to reach the file is tried again next
    // time.
    odfStoredHead = bytes;
    return true;
}

bool TODFFile::WriteRecord()
{
    // Having nothing to write is a success: no usable writable table, no current record, or a
    // buffer equal to the copy as read.
    if (ReadOnly() || odfState != odfOk || FCurrentRecord < 1 || FCurrentRecord > odfHeader.hdfRecNum ||
        odfBuffer == odfTempBuffer)
        return true;
    // Record numbers start at 1: with records from byte 200, 50 bytes each, record 3 lies at 300.
    // Widening before the product keeps large tables from overflowing 32 bits.
    const qint64 at = FDataOffset + qint64(FCurrentRecord - 1) * odfHeader.hdfRecSize;
    const qint64 n = qint64(odfBuffer.size());
    if (!odfHandle->seek(at) || odfHandle->write(reinterpret_cast<const char*>(odfBuffer.data()), n) != n) {
        ReportError(odfFileName,
                    QStringLiteral("byte %1: record %2 could not be written (%3)")
                        .arg(at)
                        .arg(FCurrentRecord)
                        .arg(odfHandle->errorString()));
        return false;
    }
    // After a failed write the buffers still differ, so the next call tries the record again.
    odfTempBuffer = odfBuffer;
    return true;
}

bool TODFFile::LoadRecord()
{
    if (FArchived)
        return ReadArchivedRecord();
    const qint64 at = FDataOffset + qint64(FCurrentRecord - 1) * odfHeader.hdfRecSize;
    const qint64 n = qint64(odfBuffer.size());
    const bool ok = odfHandle->ReadAt(at, reinterpret_cast<char*>(odfBuffer.data()), n);
    if (!ok) {
        // Another table object of the file may have cut it short since.
        std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
        ReportError(
            odfFileName,
            QStringLiteral("byte %1: record %2 lies past the end of the file").arg(at).arg(FCurrentRecord));
    }
    // Done after a failed read too, so the zeros put in the buffer are not taken for an edit and
    // written back.
    if (!ReadOnly())
        odfTempBuffer = odfBuffer;
    return ok;
}

QString TODFFile::ODFName() const
{
    const QString name = QFileInfo(odfFileName).fileName();
    // A name without a point is kept whole, since left(-1) returns the entire string.
    return name.left(name.indexOf(u'.'));
}

void TODFFile::SetMemoFile(const QString& Path)
{
    odfMemoFile = Path;
    // Dropping the open stream makes the next memo access open the file at the new path.
    memoHandle.reset();
}

QIODevice* TODFFile::ODFStream() const
{
    return odfHandle.get();
}

qint64 TODFFile::FileSize() const
{
    return odfHandle ? odfHandle->size() : 0;
}

int TODFFile::FieldCount() const
{
    return odfStructure ? odfStructure->Count() : 0;
}

TStructItem* TODFFile::GetStructOfName(QStringView AName) const
{
    return odfStructure ? odfStructure->GetStructOfName(AName) : nullptr;
}

TStructItem* TODFFile::GetField(int Index) const
{
    return odfStructure ? odfStructure->GetItem(Index) : nullptr;
}

QString TODFFile::GetFieldName(int Index) const
{
    const TStructItem* item = GetField(Index);
    return item ? item->Fieldname() : QString();
}

bool TODFFile::GetUseField(QStringView AName) const
{
    const TStructItem* item = odfState == odfOk ? GetStructOfName(AName) : nullptr;
    return item && item->UsedField();
}

void TODFFile::SetUseField(QStringView AName, bool OnOff)
{
    if (TStructItem* item = odfState == odfOk ? GetStructOfName(AName) : nullptr)
        item->SetUsedField(OnOff);
}

bool TODFFile::MemoExists() const
{
    // Tells whether the structure has a memo field, not whether the memo file is on disk.
    return odfStructure && odfStructure->HasMemo();
}

QByteArray TODFFile::GetMetaData() const
{
    if (!odfHandle || !odfHandle->seek(0))
        return {};
    return odfHandle->read(FDataOffset + odfHeader.hdfRecSize);
}

QByteArray TODFFile::GetWholeFile() const
{
    if (!odfHandle || !odfHandle->seek(0))
        return {};
    // Gives the bytes now in the file; edits not yet written back are missing from them.
    return odfHandle->readAll();
}

}  // namespace kv
