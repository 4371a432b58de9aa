#pragma once

#include "database/memo/memo_field.h"
#include "database/table/odf_date.h"
#include "database/table/odf_header.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QIODevice;

namespace kv {

class TByteWriter;
class TCachedFile;
class TODFFile;
class TODFSearchState;
class TODFStructure;
class TRecordIndex;
class TRecordMap;
class TStructItem;

// Progress of the long table operations: the position reached and the
// number of positions.
using TODFProcessingViewProc = std::function<void(int32_t currentPos, int32_t maxPosition)>;
// A table reports what went wrong as it happens: a write that did not reach
// the file, damage met in the table, its memo file, an index or a filter.
// The message is also kept as LastError.
using TODFErrorEvent = std::function<void(TODFFile* Sender, const QString& Msg)>;

// The open mode word: access in the low bits, sharing in bits 4-7, create.
enum TODFOpenBits : uint16_t {
    odfOpenRead = 0x0000,
    odfOpenWrite = 0x0001,
    odfOpenReadWrite = 0x0002,
    odfShareExclusive = 0x0010,
    odfShareDenyWrite = 0x0020,
    odfShareDenyRead = 0x0030,
    odfShareDenyNone = 0x0040,
    odfCreate = 0xFF00,
};

// State codes of a table.
enum TODFState : int32_t {
    odfOk = 0,
    odfNoTable = -1,  // not opened or created, or not a table file; no stream
    odfNoMemo = -2,   // the table has memo fields but its memo file is missing
};

// One open table: its file in version 3, version 2 or archived form, the
// current record, and its memo file (the table's name with ".odm"). Every
// record operation refuses quietly, with a neutral result, unless State()
// is odfOk; writes refuse on a read-only table. A file that holds fewer
// whole records than its header counts opens with the records it holds.
class TODFFile {
public:
    // Opens an existing table file with an open mode word.
    TODFFile(const QString& AFile, uint16_t AMode);
    // A table stored, read-only, inside another file from AtPosition on.
    static std::unique_ptr<TODFFile> OpenInFile(const QString& AFile, int64_t AtPosition);
    // A new empty version 3 table (and its memo file when the structure has
    // a memo field); the structure must have its positions assigned.
    static std::unique_ptr<TODFFile> CreateNew(const QString& AFile, std::unique_ptr<TODFStructure> Struct);
    // Writes back the current record and the header of a usable, writable table.
    ~TODFFile();
    TODFFile(const TODFFile&) = delete;
    TODFFile& operator=(const TODFFile&) = delete;

    int32_t State() const { return odfState; }
    // What went wrong last, with the file and the byte where it was found:
    // "t.odf: byte 8: header size 127, not 126".
    QString LastError(bool ClearErrorAfterRead = false);
    // Keeps "<file name without folder>: why" as LastError and passes it to
    // OnError; the index and filter routines report the files they read
    // through it.
    void ReportError(const QString& file, const QString& why);
    // Also called while the table is freed, when its last write-back fails.
    TODFErrorEvent OnError;

    // --- the file and its fields
    const TODFHeader& Header() const { return odfHeader; }
    const TODAHeader& ArchivedHeader() const { return archivedHeader; }
    uint16_t ODFVersion() const { return odfVersion; }
    uint16_t Mode() const { return odfMode; }
    QString AliasName() const { return odfAlias; }
    // The file name without folder, cut before its first ".".
    QString ODFName() const;
    const QString& FileName() const { return odfFileName; }
    const QString& MemoFileName() const { return odfMemoFile; }
    void SetMemoFile(const QString& Path);
    QIODevice* ODFStream() const;
    qint64 FileSize() const;
    bool ReadOnly() const { return !(odfMode & odfOpenReadWrite); }
    bool Archived() const { return FArchived; }
    uint32_t Version() const { return odfHeader.hdDatabaseVersion; }
    void SetVersion(uint32_t v) { odfHeader.hdDatabaseVersion = v; }

    TODFStructure* Structure() const { return odfStructure.get(); }
    int FieldCount() const;
    TStructItem* GetStructOfName(QStringView AName) const;
    bool FieldExists(QStringView AName) const { return GetStructOfName(AName) != nullptr; }
    TStructItem* GetField(int Index) const;
    QString GetFieldName(int Index) const;
    bool GetUseField(QStringView AName) const;
    void SetUseField(QStringView AName, bool OnOff);
    bool MemoExists() const;

    // The head of the file: header, descriptors and the first record's slot.
    QByteArray GetMetaData() const;
    QByteArray GetWholeFile() const;
    std::span<const uint8_t> GetRowBuffer() const { return odfBuffer; }

    // Writes an archived copy: the used fields of the records at the
    // positions 1..Reccount (through filter and index), memos inline.
    bool CreateArchive(const QString& AFilename, const TODFProcessingViewProc& viewProcessing = {});

    // --- navigation
    // Moves to a logical position (through filter and index) after writing
    // back the current record; 0 and positions past FullReccount do nothing.
    // False, with the table where it was and the record's changes kept in
    // the buffer, when the write-back fails.
    bool Go(uint32_t Num);
    // The same, dropping changes to the current record.
    void GoWithoutUpdate(uint32_t Num);
    // Loads the record that a position maps to, with no range test and no
    // write-back; used after a filter or an index is set.
    void GoDirect(uint32_t p);
    uint32_t RecNo() const { return odfState == odfOk ? FPosition : 0; }
    void SetRecNo(uint32_t n) { Go(n); }
    uint32_t Reccount() const;
    uint32_t FullReccount() const { return odfState == odfOk ? odfHeader.hdfRecNum : 0; }
    uint32_t Position() const { return FPosition; }
    // The physical number of the record in the buffer, 0 for none.
    uint32_t CurrentRecord() const { return FCurrentRecord; }
    bool UseFilter() const { return FUseFilter; }
    void SetUseFilter(bool on) { FUseFilter = on; }
    uint32_t RecnoWithouFilter(uint32_t idx) const;

    // --- the filter and index seam
    // Writes back, takes the filter (null removes it) and loads position 1;
    // false, and nothing changed, when the write-back fails.
    bool SetFilterTo(std::unique_ptr<TRecordMap> AFilter);
    TRecordMap* Filter() const { return odfFilter.get(); }
    // Writes back, takes the index (null removes it) and loads position 1;
    // false, and nothing changed, when the write-back fails.
    bool SetIndexer(std::unique_ptr<TRecordIndex> AIndex);
    TRecordIndex* Indexer() const { return odfIndexer.get(); }
    int32_t IndexFieldType() const { return FIndexFieldType; }
    void SetIndexFieldType(int32_t type) { FIndexFieldType = type; }

    // What the key searches, the relation and the finds keep with the table
    // (search_state.h); made on first use.
    TODFSearchState& SearchState();
    TODFSearchState* SearchStateIfAny() const { return FSearch.get(); }

    // --- editing
    bool Deleted() const;
    void SetDeleted(bool on);
    // A zeroed record after the last one; it becomes the current record.
    // False, with the table as it was, when a write fails.
    bool AppendBlank();
    // A zeroed record in the current record's slot; the records from there on move up.
    bool InsertBlank();
    // Frees the current record's memos, marks it deleted, drops its index
    // entry and goes to position 1.
    void Remove();
    bool Flush();
    // The current record reaches the file when it differs from the copy as
    // read; false, with the buffer kept, when the write fails.
    bool WriteRecord();
    // The header reaches the file when it differs from what the file was
    // last read or written with, so opening and freeing a table writes nothing.
    bool WriteHeader();

    // --- field values by name (absent fields read as zero and ignore writes)
    QByteArray GetFs(QStringView AName) const;
    void SetFs(QStringView AName, QByteArrayView bytes);
    QString GetFu(QStringView AName) const;
    void SetFu(QStringView AName, QStringView text);
    uint8_t GetFc(QStringView AName) const;
    void SetFc(QStringView AName, uint8_t v);
    uint8_t GetFb(QStringView AName) const;
    void SetFb(QStringView AName, uint8_t v);
    uint16_t GetFw(QStringView AName) const;
    void SetFw(QStringView AName, uint16_t v);
    int16_t GetFi(QStringView AName) const;
    void SetFi(QStringView AName, int16_t v);
    int32_t GetFl(QStringView AName) const;
    void SetFl(QStringView AName, int32_t v);
    double GetFr(QStringView AName) const;
    bool SetFr(QStringView AName, double v);
    double GetFe(QStringView AName) const;
    void SetFe(QStringView AName, double v);
    bool GetFlog(QStringView AName) const;
    void SetFlog(QStringView AName, bool v);
    TODFDate GetFd(QStringView AName) const;
    void SetFd(QStringView AName, const TODFDate& v);
    TMemoField GetFm(QStringView AName) const;
    void SetFm(QStringView AName, const TMemoField& v);
    QVariant GetValue(QStringView AName) const;
    void SetValue(QStringView AName, const QVariant& AValue);
    QString GetStringValue(QStringView FieldName) const;
    void SetStringValue(QStringView AName, QStringView Value);

    // --- memos
    // 0 stored, -1 refused (no usable writable table, no memo field, no
    // memo file, or a damaged memo file).
    int32_t SaveToMemo(QStringView AName, QByteArrayView data, uint16_t AType);
    // The memo's data bytes; null for no memo or a damaged one. Size, when
    // given, receives the number of data bytes for a memo field.
    QByteArray ReadFromMemo(QStringView AName, uint32_t* Size = nullptr);
    // The same for a memo field of this table taken once (GetStructOfName),
    // into `data`, whose storage is used again from memo to memo: a walk
    // through many records allocates nothing. False for a damaged memo (the
    // error event says why); an empty memo is true with `data` empty.
    bool ReadMemoInto(const TStructItem& field, QByteArray& data);
    uint32_t ReadMemoToStream(QIODevice* AStream, QStringView AName);
    // Writes the memo's data bytes to a new file (replacing one of that name).
    uint32_t ReadMemoToFile(const QString& AFile, QStringView AName);
    bool DeleteMemo(QStringView AName);
    bool IsMemoContiguous(QStringView AName);
    // The file offset of the memo's first data byte (in the memo file, or
    // in the table file of an archive); -1 for none.
    int64_t MemoPositionInFile(QStringView AName);

    // --- whole-table operations
    // 0 done, -1 unusable table, -3 read-only, -4 the compacted table could
    // not be written (the table is unchanged), -5 nothing deleted.
    int32_t Compact(const TODFProcessingViewProc& viewProcessing = {});
    bool CopyStructureTo(const QString& AName);
    bool CopyTo(const QString& AFile, const TODFProcessingViewProc& viewProcessing = {});
    bool AppendFrom(TODFFile& AODF, const TODFProcessingViewProc& viewProcessing = {});

private:
    // Reads records in place, past the current-record machinery.
    friend class TRecordScan;

    TODFFile();
    void Open(const QString& AFile, uint16_t AMode, int64_t AtPosition, bool inFile);
    bool ReadHead(int64_t AtPosition, bool inFile);
    void OpenArchived();
    void Finish();
    bool Fail(int32_t state, const QString& why);
    void Report(const QString& Msg);
    QByteArray HeadBytes() const;
    void TakeWholeRecords();
    void BindBuffers();
    bool LoadRecord();
    bool ReadArchivedRecord();
    bool WriteArchivedRecord(TByteWriter& out, QByteArray& memo);
    uint32_t MapPosition(uint32_t p) const;
    bool MoveTo(uint32_t Num, bool update);
    TStructItem* MemoField(QStringView AName) const;
    TCachedFile* MemoStream(bool write);
    qint64 ArchivedMemoSize(const TMemoField& memo) const;
    bool SaveMemoOf(TStructItem& field, QByteArrayView data, uint16_t AType);
    bool DeleteMemoOf(TStructItem* field);
    qint64 CopyMemoBytes(const TMemoField& memo, QIODevice& destination);
    // This table's fields with the source's field of the same name, taken
    // once for a copy of many records.
    using TFieldPairs = std::vector<std::pair<const TStructItem*, TStructItem*>>;
    TFieldPairs FieldPairs(const TODFFile& source) const;
    void CopyFieldFrom(TODFFile& source, const TStructItem& from, TStructItem& to, QByteArray& memo);
    void CopyRecordFrom(TODFFile& source, const TFieldPairs& pairs, QByteArray& memo);

    bool FArchived = false;
    uint16_t odfVersion = 3;
    TODFHeader odfHeader;
    TODAHeader archivedHeader;
    TODFHeaderV2 odfOldHeader;
    QByteArray odfStoredHead;  // the header as the file holds it
    uint16_t odfMode = 0;
    QString odfFileName;
    QString odfMemoFile;
    std::unique_ptr<TCachedFile> odfHandle;
    std::unique_ptr<TCachedFile> memoHandle;  // opened on first use
    bool memoWritable = false;
    std::vector<uint8_t> odfBuffer;
    std::vector<uint8_t> odfTempBuffer;
    QString FLastError;
    std::unique_ptr<TRecordMap> odfFilter;
    std::unique_ptr<TRecordIndex> odfIndexer;
    QString odfAlias;
    int32_t FIndexFieldType = -1;
    int64_t FDataOffset = 0;
    uint32_t FCurrentRecord = 0;
    uint32_t FPosition = 0;
    bool FUseFilter = true;
    std::unique_ptr<TODFStructure> odfStructure;
    int32_t odfState = odfOk;
    std::unique_ptr<TODFSearchState> FSearch;
};

}  // namespace kv
