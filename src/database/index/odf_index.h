#pragma once

#include "database/table/record_map.h"

#include <QString>
#include <cstdint>
#include <memory>

class QIODevice;

namespace kv {

// The head of an index file (version 3 form; a version 2 head is held this
// way too, with idxVersion 0x00020000).
struct TIndexInfo {
    uint32_t idxVersion = 0;
    char idxFieldName[11] = {};  // 8-bit, NUL-terminated
    uint32_t idxCount = 0;
    bool idxCaseSensitive = false;
    bool idxAdvanced = false;
    uint8_t idxReserved1 = 0;
    uint8_t idxReserved2 = 0;
};

// The records of a table in the order of one field's key: physical record
// numbers in key order. Indexes hold no keys; searches read them from the
// records.
class TODFIndex : public TRecordIndex {
public:
    static constexpr uint32_t Version3 = 0x00030000;
    static constexpr uint32_t Version2 = 0x00020000;
    static constexpr int HeaderSize3 = 23;
    static constexpr int HeaderSize2 = 15;

    // Sorts the `MaxRec` key records of kind `RecType` in the work file and
    // writes the index file `AName` (replacing one of that name), which stays
    // open for writing. Null when the work file is short or unreadable or the
    // index file cannot be written; `why` then says which.
    static std::unique_ptr<TODFIndex> Create(const QString& AField, const QString& AName, QIODevice& ATemp,
                                             uint32_t MaxRec, int RecType, bool CaseSensitive,
                                             QString* why = nullptr);
    // Read-only views of an existing index; an index file that cannot be read,
    // or whose entries run past its end, gives an index without entries, and
    // Error() says why.
    static std::unique_ptr<TODFIndex> Open(const QString& AName);
    static std::unique_ptr<TODFIndex> OpenSub(const QString& AName, int64_t AtPosition);
    // A copy in memory: changes go to the copy only and are never saved.
    static std::unique_ptr<TODFIndex> Load(const QString& AName);
    ~TODFIndex() override;

    // The record number of entry Pos (1-based); 0 outside 1..Count.
    uint32_t RecordAt(uint32_t Pos) const override;
    // Moves the current entry by Num within the entries and gives its record.
    uint32_t Skip(int64_t Num);
    // Both do nothing on a read-only index or outside the entries.
    void InsertAt(uint32_t APosition, uint32_t ARecNo) override;
    void RemoveAt(uint32_t APosition) override;

    QString FieldName() const override;
    uint32_t Count() const override { return FInfo.idxCount; }
    bool CaseSensitive() const override { return FInfo.idxCaseSensitive; }
    bool Advanced() const override { return FInfo.idxAdvanced; }
    const TIndexInfo& Info() const { return FInfo; }
    // Why the file gave no entries: "byte 23: 40 entries run past the end
    // of the file"; empty when it was read.
    const QString& Error() const { return FError; }

private:
    TODFIndex();
    static std::unique_ptr<TODFIndex> Read(std::unique_ptr<QIODevice> device, const QString& openError, int64_t at,
                                           bool readOnly);
    bool ReadHeader(int64_t at);
    bool WriteHeader();

    TIndexInfo FInfo;
    QString FError;
    uint32_t FOffset = 0;   // where entry 1 lies in the stream
    uint32_t idxIndex = 0;  // 0-based current entry of Skip
    std::unique_ptr<QIODevice> idxHandle;
    bool MemoryIndex = false;  // true for the read-only views of Open and OpenSub
};

}  // namespace kv
