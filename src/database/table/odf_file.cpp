#include "database/table/odf_file.h"

#include "database/table/cached_file.h"
#include "database/memo/memo_file.h"
#include "database/table/open_tables.h"
#include "database/table/odf_structure.h"
#include "database/table/record_map.h"
#include "database/search/search_state.h"
#include "database/table/struct_item.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kv {

namespace {

QString MemoNameOf(const QString& table)
{
    const QFileInfo info(table);
    const QString dir = info.path() == u"." ? QString() : info.path() + u'/';
    return dir + info.completeBaseName() + QStringLiteral(".odm");
}

QIODevice::OpenMode QtModeOf(uint16_t mode)
{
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
    std::unique_ptr<TODFFile> t(new TODFFile);
    t->Open(AFile, odfShareDenyNone, AtPosition, true);
    return t;
}

TODFFile::~TODFFile()
{
    if (!ReadOnly() && odfState == odfOk) {
        WriteRecord();
        WriteHeader();
    }
    RemoveOpenTable(this);
}

bool TODFFile::Fail(int32_t state, const QString& why)
{
    odfState = state;
    FLastError = QFileInfo(odfFileName).fileName() + QStringLiteral(": ") + why;
    if (state == odfNoTable) {
        odfHandle.reset();
        odfStructure.reset();
        FArchived = false;
    }
    return false;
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
    if (odfStructure->HasMemo() && !QFileInfo::exists(odfMemoFile))
        Fail(odfNoMemo, QStringLiteral("its memo file is missing"));
    odfMode = inFile ? 0 : AMode;
    if (odfHeader.hdfRecNum > 0) {
        FCurrentRecord = 1;
        LoadRecord();
    }
    odfTempBuffer = odfBuffer;
    FPosition = FCurrentRecord;
    Finish();
}

void TODFFile::Finish()
{
    odfAlias = u'A' + QString::number(AddOpenTable(this));
}

bool TODFFile::ReadHead(int64_t AtPosition, bool inFile)
{
    if (!odfHandle->seek(AtPosition))
        return Fail(odfNoTable, QStringLiteral("shorter than a table header"));
    TByteReader in(*odfHandle);
    const uint32_t version = in.U32();
    in.Seek(0);
    if (!in.Ok())
        return Fail(odfNoTable, QStringLiteral("shorter than a table header"));
    if (version == TODFHeader::Version3) {
        odfHeader = TODFHeader::Read(in);
        if (!in.Ok())
            return Fail(odfNoTable, QStringLiteral("table header cut short"));
        if (odfHeader.hdStructSize != TODFHeader::Size)
            return Fail(odfNoTable, QStringLiteral("not a table (header size %1)").arg(odfHeader.hdStructSize));
        odfVersion = 3;
        // A table inside another file is always read as a plain table.
        FArchived = !inFile && odfHeader.hdfStyle == 1;
    } else {
        odfOldHeader = TODFHeaderV2::Read(in);
        if (!in.Ok() || odfOldHeader.signature == TODFHeaderV2::sgNone)
            return Fail(odfNoTable, QStringLiteral("not a table file"));
        odfHeader = odfOldHeader.ToV3();
        odfVersion = 2;
    }
    FDataOffset = AtPosition + odfHeader.hdfOffset;
    if (odfHeader.hdfOffset < odfHeader.hdStructSize)
        return Fail(odfNoTable, QStringLiteral("records begin inside the header"));
    if (odfHeader.hdfRecSize == 0)
        return Fail(odfNoTable, QStringLiteral("record size 0"));

    odfStructure = std::make_unique<TODFStructure>();
    const int fields = (odfHeader.hdfOffset - odfHeader.hdStructSize) / TODFField::Size;
    if (!in.CanTake(uint64_t(fields) * TODFField::Size))
        return Fail(odfNoTable, QStringLiteral("field list cut short"));
    for (int i = 0; i < fields; ++i) {
        TStructItem* item = odfStructure->AddItem(TStructItem::Read(in));
        const TODFField& f = item->FieldInfo().fiField;
        if (f.ofPosition < 1 || uint64_t(f.ofPosition) + f.ofLength > odfHeader.hdfRecSize)
            return Fail(odfNoTable, QStringLiteral("field %1 lies outside the %2-byte record")
                                        .arg(item->Fieldname())
                                        .arg(odfHeader.hdfRecSize));
    }
    BindBuffers();
    odfHeader.hdfHasMemo = odfStructure->HasMemo() ? 0xFF : 0;
    if (FArchived)
        return true;
    const qint64 records = qint64(odfHeader.hdfRecNum) * odfHeader.hdfRecSize;
    if (FDataOffset + records > odfHandle->size())
        return Fail(odfNoTable, QStringLiteral("%1 records do not fit the file").arg(odfHeader.hdfRecNum));
    return true;
}

void TODFFile::BindBuffers()
{
    odfBuffer.assign(odfHeader.hdfRecSize, 0);
    odfTempBuffer.assign(odfHeader.hdfRecSize, 0);
    odfStructure->SetBuffer(odfBuffer);
}

std::unique_ptr<TODFFile> TODFFile::CreateNew(const QString& AFile, std::unique_ptr<TODFStructure> Struct)
{
    std::unique_ptr<TODFFile> t(new TODFFile);
    t->odfFileName = QFileInfo(AFile).absoluteFilePath();
    t->odfMemoFile = MemoNameOf(t->odfFileName);
    t->odfStructure = std::move(Struct);
    TODFHeader& h = t->odfHeader;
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

    QSaveFile file(t->odfFileName);
    if (!file.open(QIODevice::WriteOnly)) {
        t->Fail(odfNoTable, QStringLiteral("cannot be created"));
        return t;
    }
    TByteWriter out(file);
    h.Write(out);
    t->odfStructure->Write(out);
    t->odfHandle = std::make_unique<TCachedFile>(t->odfFileName);
    if (!out.Ok() || !file.commit() || !t->odfHandle->open(QIODevice::ReadWrite)) {
        t->Fail(odfNoTable, QStringLiteral("cannot be created"));
        return t;
    }
    t->odfMode = odfOpenReadWrite;
    if (t->odfStructure->HasMemo() && !CreateMemoFile(t->odfMemoFile))
        t->Fail(odfNoMemo, QStringLiteral("its memo file cannot be created"));
    t->Finish();
    return t;
}

void TODFFile::WriteHeader()
{
    if (ReadOnly() || !odfHandle)
        return;
    QByteArray bytes;
    TByteWriter out(bytes);
    if (odfVersion == 2) {
        odfOldHeader.hdfDeleteds = odfHeader.hdfDeleteds;
        odfOldHeader.hdfRecNum = odfHeader.hdfRecNum;
        odfOldHeader.Write(out);
    } else {
        odfHeader.Write(out);
    }
    // One write: the file is unbuffered.
    if (!odfHandle->seek(0) || odfHandle->write(bytes) != bytes.size())
        FLastError = QStringLiteral("the table header could not be written");
}

void TODFFile::WriteRecord()
{
    if (ReadOnly() || odfState != odfOk || FCurrentRecord < 1 || FCurrentRecord > odfHeader.hdfRecNum ||
        odfBuffer == odfTempBuffer)
        return;
    const qint64 at = FDataOffset + qint64(FCurrentRecord - 1) * odfHeader.hdfRecSize;
    const qint64 n = qint64(odfBuffer.size());
    if (!odfHandle->seek(at) || odfHandle->write(reinterpret_cast<const char*>(odfBuffer.data()), n) != n) {
        FLastError = QStringLiteral("record %1 could not be written").arg(FCurrentRecord);
        return;
    }
    odfTempBuffer = odfBuffer;
}

bool TODFFile::LoadRecord()
{
    if (FArchived)
        return ReadArchivedRecord();
    const qint64 at = FDataOffset + qint64(FCurrentRecord - 1) * odfHeader.hdfRecSize;
    const qint64 n = qint64(odfBuffer.size());
    const bool ok = odfHandle->ReadAt(at, reinterpret_cast<char*>(odfBuffer.data()), n);
    if (!ok)
        std::fill(odfBuffer.begin(), odfBuffer.end(), 0);
    if (!ReadOnly())
        odfTempBuffer = odfBuffer;
    return ok;
}

QString TODFFile::ODFName() const
{
    const QString name = QFileInfo(odfFileName).fileName();
    return name.left(name.indexOf(u'.'));
}

void TODFFile::SetMemoFile(const QString& Path)
{
    odfMemoFile = Path;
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
    return odfHandle->readAll();
}

}  // namespace kv
